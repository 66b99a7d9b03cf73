// F1 and Shift-F1 of every menu open help on the menu's own topic, over the
// menu's own key set.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <vector>

#include "platform/test_platform.h"
#include "shell/get_save_menu.h"
#include "shell/main_menu.h"
#include "shell/sub_menus.h"
#include "support/cases.h"
#include "support/config_file.h"
#include "support/keys.h"
#include "tools/radiosim/radio_core.h"
#include "tools/radiosim/radio_on_line.h"

namespace orvk20::shell {
namespace {

struct HelpCase {
  const char* name;
  std::function<void(App&)> open;
  int topic;
  int key_set;
  // Has a plain key typed ahead of F1, to get past the title page; of the cases below, the main
  // menu alone needs it.
  bool after_title_page = false;
};

class MenuHelp : public ::testing::TestWithParam<HelpCase> {
 protected:
  MenuHelp() {
    orvk20::testing::write_config(platform);
    app.session = std::make_unique<codeplug::CodeplugSession>();
    app.session->codeplug_state = codeplug::CP_LOADED;
    app.ui.labels.p_lines();
    // Records the request in place of opening help. The key code is dropped, so F1 and Shift-F1
    // leave equal entries when they ask for the same thing.
    app.ui.hooks.help = [this](ui::KeyCode, int topic, int key_set) { asked.push_back({topic, key_set}); };
  }

  platform::TestPlatform platform;
  // Built from platform, so it has to stay declared after it.
  App app{platform};
  std::vector<std::pair<int, int>> asked;
};

TEST_P(MenuHelp, F1AndShiftF1AskForTheMenusTopic) {
  const HelpCase& c = GetParam();
  if (c.after_title_page) platform.keyboard().type('x');
  orvk20::testing::fkey(platform.keyboard(), 1);
  orvk20::testing::shift_fkey(platform.keyboard(), 1);
  // The script holds no key that leaves the menu. The menu handles both help keys, waits for
  // another and ends in this exception.
  EXPECT_THROW(c.open(app), platform::ScriptExhausted);
  const std::vector<std::pair<int, int>> expected = {{c.topic, c.key_set}, {c.topic, c.key_set}};
  EXPECT_EQ(asked, expected);
  // A refused key would beep, so zero shows that both keys were accepted.
  EXPECT_EQ(platform.beeps(), 0);
}

// Wraps the menu to fit HelpCase::open. The context is built from *app.session, so the session
// must exist before this is called.
void get_save(App& app) {
  radio::TransferContext ctx{app.platform, app.ui, *app.session, app.radio.bus, 1};
  get_save_menu(ctx, app.config, {}, 3);
}

INSTANTIATE_TEST_SUITE_P(Menus, MenuHelp,
                         ::testing::Values(HelpCase{"main", [](App& a) { mainmenu(a); }, 1000, 3, true},
                                           HelpCase{"change_view", [](App& a) { editmenu(a, 3); }, 4000, 5},
                                           HelpCase{"print", [](App& a) { prntmenu(a, 3); }, 5000, 26},
                                           HelpCase{"setup", [](App& a) { other(a, 3); }, 9000, 2},
                                           HelpCase{"get_save", get_save, 3000, 2}),
                         orvk20::testing::case_name);

// SETUP gets the bus test from the shell, on the configured port.
TEST(SetupBusTest, ReportsTheBusStatusOfTheConfiguredPort) {
  platform::TestPlatform platform;
  App app(platform);
  app.config.com_port = 1;
  // Asked before a device is on the line, to show that the zero further down comes from the
  // radio's answer.
  EXPECT_NE(app.bus_test(), 0) << "nothing answers on COM1";
  radiosim::RadioCore core(radiosim::builtin_image(), {});
  radiosim::RadioOnLine device(core);
  platform.serial_ports().line(1).attach(&device);
  EXPECT_EQ(app.bus_test(), 0);
}

}  // namespace
}  // namespace orvk20::shell
