/*
 * Checks that show_help() and print_screen() pass their arguments to the functions stored in
 * ui.hooks, and that an empty hook gives a beep and the status for an undefined key instead.
 */
#include "ui/hooks.h"

#include "support/ui_fixture.h"

namespace orvk20::ui {
namespace {

class HooksTest : public orvk20::testing::UiFixture {};

TEST_F(HooksTest, UnfilledHooksAnswerAsKeysNotDefined) {
  show_help(ui, KEY_F1, 1000, 3);
  EXPECT_EQ(text(4, 42, 74), "Key Not Defined.  See Menu Below.");
  EXPECT_EQ(platform.beeps(), 1);
  print_screen(ui, true, 4);
  EXPECT_EQ(platform.beeps(), 2);
}

TEST_F(HooksTest, FilledHooksGetTheirArgumentsAndNothingElseHappens) {
  int topic = 0, help_keys = 0, print_keys = 0;
  KeyCode help_key = KEY_NONE;
  bool radio_lines = false;
  // The variables start with values unlike the expected ones, so a hook that is not called fails
  // the checks.
  ui.hooks.help = [&](KeyCode key, int t, int k) { help_key = key, topic = t, help_keys = k; };
  ui.hooks.print_screen = [&](bool r, int k) { radio_lines = r, print_keys = k; };
  show_help(ui, KEY_SHIFT_F1, 4201, 5);
  print_screen(ui, true, 4);
  EXPECT_EQ(help_key, KEY_SHIFT_F1);
  EXPECT_EQ(topic, 4201);
  EXPECT_EQ(help_keys, 5);
  EXPECT_TRUE(radio_lines);
  EXPECT_EQ(print_keys, 4);
  EXPECT_EQ(platform.beeps(), 0);
  EXPECT_EQ(text(4, 42, 74), std::string(33, ' '));
}

}  // namespace
}  // namespace orvk20::ui
