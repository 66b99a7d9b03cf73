#pragma once
// A codeplug in memory and the keys of the CHANGE/VIEW screens.
#include <string_view>

#include "codeplug/session.h"
#include "platform/keyboard.h"
#include "support/ui_fixture.h"

namespace orvk20::testing {

class ScreenFixture : public UiFixture {
 protected:
  ScreenFixture() {
    session.codeplug_state = codeplug::CP_LOADED;
    ui.labels.p_lines();
    // The title block shows the session's model number, as the shell wires it.
    ui.model_number = &session.header.model_number;
  }
  void type(std::string_view text) { platform.keyboard().type_text(text); }
  void enter() { platform.keyboard().type(13); }
  void enter_times(int n) {
    while (n-- > 0) enter();
  }
  // Types into the current field and leaves it with Enter.
  void entry(std::string_view typed) {
    type(typed);
    enter();
  }
  void tab() { platform.keyboard().type(9); }
  void esc() { platform.keyboard().type(27); }
  void up() { key(platform::scan::kUp); }
  void down() { key(platform::scan::kDown); }
  void home() { key(platform::scan::kHome); }
  void backtab() { key(platform::scan::kShiftTab); }
  // The status and message areas' first lines, as far as they are written.
  std::string status_text() const { return trimmed(text(4, 42, 79)); }
  std::string prompt_text() const { return trimmed(text(2, 42, 79)); }
  static std::string trimmed(std::string s) {
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
  }
  // Runs a screen until the keys run out; false when it returned first.
  template <typename Run>
  bool stops_waiting(Run run) {
    try {
      run();
    } catch (const platform::ScriptExhausted&) {
      return true;
    }
    return false;
  }

  codeplug::CodeplugSession session;
};

}  // namespace orvk20::testing
