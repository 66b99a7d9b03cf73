/*
 * Goes through the whole program from its start: F3 opens the GET/SAVE menu, F2 reads the
 * simulated radio, F10 goes back and F4 opens the change/view menu, which must show the codeplug
 * just read.
 */
#include "support/app_fixture.h"
#include "support/config_file.h"
#include "tools/radiosim/radio_core.h"
#include "tools/radiosim/radio_on_line.h"

namespace orvk20::shell {
namespace {

class MainMenuTransfers : public orvk20::testing::AppFixture {};

TEST_F(MainMenuTransfers, F3ReadsTheRadioAndChangeViewOpensOnIt) {
  orvk20::testing::write_config(platform);
  radiosim::RadioCore core(radiosim::builtin_image(), {});
  radiosim::RadioOnLine device(core);
  platform.serial_ports().line(1).attach(&device);
  platform.keyboard().type('x');
  keys({3, 2, 10, 4});
  const std::string screen = run_until_script_ends();
  EXPECT_NE(screen.find("CHANGE/VIEW CODEPLUG MENU"), std::string::npos) << screen;
  EXPECT_EQ(text(3, 17, 23), "Model: ");
  // Twelve blanks would mean that the menu opened without the model from the radio.
  EXPECT_NE(text(3, 24, 35), std::string(12, ' '));
}

}  // namespace
}  // namespace orvk20::shell
