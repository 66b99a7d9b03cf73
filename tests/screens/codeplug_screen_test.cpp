/*
 * Runs a four-field screen, derived from CodeplugScreen, on queued keys and checks what it leaves
 * on the display, in the session, in the beep count and in the status and prompt lines. A test
 * queues its keys first and then calls run(), which is true while the screen still wants a key
 * after the last one, and false once the screen has returned by itself. The operator new replaced
 * here lets one test fail a single allocation. The last test calls the drawing helpers directly,
 * without a screen.
 */
#include "screens/codeplug_screen.h"

#include <cstdlib>
#include <new>

#include "screen_fixture.h"
#include "ui/furniture.h"

// Refuses one allocation of a chosen size, to take the screens' memory
// failure path.
namespace {
// Zero refuses nothing. A test sets a size in bytes, and the first allocation of exactly that size
// fails.
std::size_t refused_size = 0;
}
// The replacement pair is malloc and free throughout.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  // Disarmed before the throw, so that later requests of the same size succeed, even those made
  // while the failure is being handled.
  if (n != 0 && n == refused_size) {
    refused_size = 0;
    throw std::bad_alloc();
  }
  // malloc(0) may return null, but operator new must return a usable pointer, so an empty request
  // asks for one byte.
  if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace orvk20::screens {
namespace {

// Two editable fields, a view-only and a hidden one, on the framework alone.
class SmallScreen : public CodeplugScreen {
 public:
  // The 4 is the number of fields, on which the refused allocation size in a later test depends;
  // 4201 is the topic the help hook receives.
  SmallScreen(ui::Ui& ui, codeplug::CodeplugSession& s)
      : CodeplugScreen(ui, s, {":SMALL", 4, 2, false, ui::kPromptUpDownSelect, 4201}) {}
  int leave_checks = 0;
  bool let_leave = true;

 protected:
  // Fields count from 1. The returned number is the field the cursor starts on, here the timer.
  int open() override {
    // The position in this list is the stored meaning: accept() takes the second entry as true.
    // The leading blank keeps both texts eight wide.
    selection_list() = {"Disabled", " Enabled"};
    field(1) = {
        .label = "ALERT.......", .column = 5, .row = 3, .value = data().good_radio_alert ? " Enabled" : "Disabled"};
    field(1).upper_case = true;
    field(1).typing_allowed = false;
    field(1).select_first = 1;
    field(1).select_last = 2;
    field(1).prompt_no = ui::kPromptUpDownSelect;
    field(2).label = " TIMER.....";
    field(2).column = 5;
    field(2).row = 4;
    // Right-aligned in three columns, so 30 becomes " 30"; the leading blank is what is dotted
    // when the field is not being edited.
    field(2).value = ui::encint(static_cast<unsigned>(data().timer_seconds[1]), 3, ' ');
    field(2).typing_allowed = true;
    field(2).prompt_no = 12;
    field(3).label = "VIEW";
    field(3).column = 5;
    field(3).row = 5;
    field(3).value = "X";
    field(3).access = ui::kAccessViewOnly;
    field(4).label = "HIDDEN";
    field(4).access = ui::kAccessHidden;
    return 2;
  }
  int home_field() const override { return 1; }
  // Field 1 steps through its list. Elsewhere an arrow is refused without a status text, which
  // leaves just the beep.
  Verdict step(int n, bool up, std::string& buffer) override {
    if (n == 1) return step_selection(n, up, buffer);
    return refused(kNoStatus);
  }
  // Checks come before the store, so a refused entry leaves the radio data as it was.
  Verdict accept(int n, std::string& buffer) override {
    if (n == 1) {
      const int at = match_selection(n, buffer);
      if (at == 0) return refused(ui::kStatusNotValidEntry);
      data().good_radio_alert = at == 2;
      return kAccepted;
    }
    const auto v = read_whole_number(buffer);
    // Both ends are allowed: 5 and 254 pass, 4 and 255 do not. The range also fits the 16-bit
    // store below.
    if (!v || *v < 5 || *v > 254) return refused(ui::kStatusNotValidEntry);
    data().timer_seconds[1] = static_cast<std::int16_t>(*v);
    // Puts the entry back in the field's own form: "45 " as typed becomes " 45".
    buffer = ui::encint(static_cast<unsigned>(*v), 3, ' ');
    return kAccepted;
  }
  bool may_leave() override {
    ++leave_checks;
    return let_leave;
  }
};

class FrameworkTest : public testing::ScreenFixture {
 protected:
  // The timer is set before the screen runs, because open() reads it into field 2.
  FrameworkTest() {
    session.data.timer_seconds[1] = 30;
    screen.emplace(ui, session);
  }
  // The assignment happens when the screen returns, so look at left after a false result.
  bool run() {
    return stops_waiting([&] { left = screen->run(5); });
  }
  ui::Leave left = ui::Leave::stay;
  std::optional<SmallScreen> screen;
};

// A field's window position lands six rows and one column further on the display: row 3, column 5
// is read at row 9, column 6.
TEST_F(FrameworkTest, OpensOnItsFirstFieldWithTheLevelAndKeySet24) {
  EXPECT_TRUE(run());
  EXPECT_EQ(text(9, 6, 25), "ALERT.......Disabled");
  EXPECT_EQ(text(10, 6, 19), " TIMER..... 30") << "being edited";
  EXPECT_EQ(text(11, 6, 10), "VIEWX");
  EXPECT_EQ(text(24, 34, 38), "PRINT");
  EXPECT_EQ(text(5, 2, 7), ":SMALL");
  EXPECT_EQ(prompt_text(), "Enter Frequency In Hz.") << "field 2's prompt";
}

TEST_F(FrameworkTest, AcceptedEntryIsStoredAndMarksTheCodeplug) {
  type("45 ");
  enter();
  EXPECT_TRUE(run());
  EXPECT_EQ(session.data.timer_seconds[1], 45);
  EXPECT_EQ(session.codeplug_state, codeplug::CP_CHANGED);
  EXPECT_EQ(text(10, 6, 19), " TIMER......45") << "redrawn with its leading blank dotted";
  EXPECT_EQ(prompt_text(), "Use UP / DOWN Arrows To Select.") << "Enter went on past the view-only field to field 1";
}

TEST_F(FrameworkTest, RejectedEntryKeepsTheOldValueAndTheCursor) {
  type("4  ");
  enter();
  EXPECT_TRUE(run());
  EXPECT_EQ(session.data.timer_seconds[1], 30);
  EXPECT_EQ(session.codeplug_state, codeplug::CP_LOADED);
  EXPECT_EQ(status_text(), "Not A Valid Entry.");
  EXPECT_EQ(platform.beeps(), 1);
  EXPECT_EQ(text(10, 17, 19), " 30") << "the old value, being edited again";
  EXPECT_EQ(prompt_text(), "Enter Frequency In Hz.") << "still on field 2";
}

// The refusal puts " 30" back under edit, and typing two digits over it must give 45, not 450 with
// the old last digit.
TEST_F(FrameworkTest, AcceptedEntryClearsAnEarlierRefusal) {
  type("4  ");
  enter();  // refused: status 20
  type("45");
  enter();
  EXPECT_TRUE(run());
  EXPECT_EQ(session.data.timer_seconds[1], 45);
  EXPECT_EQ(status_text(), "");
}

// With the old value back in the field, Enter finds nothing to accept: the codeplug is not marked,
// yet the cursor still moves to field 1.
TEST_F(FrameworkTest, UnchangedFieldIsNotAcceptedAndClearsTheStatus) {
  type("4  ");
  enter();  // refused: status 20
  enter();  // unchanged: status cleared, moves on
  EXPECT_TRUE(run());
  EXPECT_EQ(status_text(), "");
  EXPECT_EQ(session.codeplug_state, codeplug::CP_LOADED);
  EXPECT_EQ(prompt_text(), "Use UP / DOWN Arrows To Select.");
}

// No Enter follows the arrow, so the step alone must store the new choice and mark the codeplug.
TEST_F(FrameworkTest, SelectionFieldStepsWithArrowsAndRefusesTyping) {
  backtab();  // from 2 back to 1
  type("x");  // beeps in the editor
  up();
  EXPECT_TRUE(run());
  EXPECT_EQ(platform.beeps(), 1);
  EXPECT_TRUE(session.data.good_radio_alert);
  EXPECT_EQ(text(9, 18, 25), " Enabled");
  EXPECT_EQ(session.codeplug_state, codeplug::CP_CHANGED);
}

// 99 is within the timer's range and would be stored if the arrow accepted it, so the unchanged "
// 30" shows that the typing was discarded.
TEST_F(FrameworkTest, TypingBeforeAnArrowIsDropped) {
  type("99 ");
  down();  // field 2 does not step: beep, value stays
  EXPECT_TRUE(run());
  EXPECT_EQ(text(10, 17, 19), " 30");
  EXPECT_EQ(session.codeplug_state, codeplug::CP_LOADED);
  EXPECT_EQ(platform.beeps(), 1);
}

// Home goes to home_field() silently; the two beeps belong to PgUp and the pad key.
TEST_F(FrameworkTest, HomeTabAndKeysTheScreenDoesNotUse) {
  home();
  key(platform::scan::kPgUp);
  platform.keyboard().type('8');  // KEY_PAD8 on a selection field
  EXPECT_TRUE(run());
  EXPECT_EQ(prompt_text(), "Use UP / DOWN Arrows To Select.");
  EXPECT_EQ(platform.beeps(), 2);
  EXPECT_EQ(status_text(), "");
}

TEST_F(FrameworkTest, ThePromptComesBackAfterHelpHasDrawnOverIt) {
  ui.hooks.help = [&](ui::KeyCode, int, int) { ui::message(ui, 0); };  // as a level left clears it
  fkey(1);
  EXPECT_TRUE(run());
  EXPECT_EQ(prompt_text(), "Enter Frequency In Hz.");
}

TEST_F(FrameworkTest, HelpOnTheFieldAndPrintScreenGoThroughTheHooks) {
  std::vector<std::pair<int, int>> helped;
  std::vector<std::pair<bool, int>> printed;
  ui.hooks.help = [&](ui::KeyCode, int topic, int key_set) { helped.emplace_back(topic, key_set); };
  ui.hooks.print_screen = [&](bool radio_lines, int key_set) { printed.emplace_back(radio_lines, key_set); };
  fkey(1);
  fkey(5);
  EXPECT_TRUE(run());
  EXPECT_EQ(helped, (std::vector<std::pair<int, int>>{{4201, 24}}));
  EXPECT_EQ(printed, (std::vector<std::pair<bool, int>>{{true, 24}}));

  // With the hooks emptied, the same F1 takes the undefined-key path. A beep count of one also
  // shows that the hooked keys before it made no sound.
  ui.hooks = {};
  fkey(1);
  EXPECT_TRUE(run());
  EXPECT_EQ(status_text(), "Key Not Defined.  See Menu Below.") << "until help is there";
  EXPECT_EQ(platform.beeps(), 1);
}

// F10 is held back by may_leave(), so the first run is still waiting; the second run opens the
// screen again and Esc ends it.
TEST_F(FrameworkTest, LeavingAsksTheScreenAndEscapeGoesOnUp) {
  screen->let_leave = false;
  fkey(10);
  EXPECT_TRUE(run());
  EXPECT_EQ(screen->leave_checks, 1);
  screen->let_leave = true;
  esc();
  EXPECT_FALSE(run());
  EXPECT_EQ(left, ui::Leave::every_level) << "Esc leaves the menu above too";
  EXPECT_EQ(text(24, 34, 38), "     ") << "the caller's key set is back";
}

TEST_F(FrameworkTest, FieldTableNotObtainedLeavesAtOnceWithABeep) {
  // Must match the field count given to the constructor. It is armed after the fixture has built
  // the screen, so the allocation that fails is one made while running.
  refused_size = 4 * sizeof(ui::form_field);
  EXPECT_FALSE(run()) << "no key is read";
  EXPECT_EQ(platform.beeps(), 1);
  EXPECT_EQ(text(9, 6, 10), "     ") << "nothing drawn";
  EXPECT_EQ(session.codeplug_state, codeplug::CP_LOADED);
}

// "A..." followed by "  7" reads "A.....7" once the leading blanks are dotted. The underlined
// layout takes three rows, namely label, rule and centred value, and erasing a hidden field must
// blank all three.
TEST_F(FrameworkTest, DotFillAndEraseHidden) {
  ui.screen.window(9);
  std::vector<ui::form_field> fields(2);
  fields[0] = {.label = "A...", .column = 3, .row = 2, .value = "  7"};
  fields[1] = {.label = "HEAD", .column = 10, .row = 4, .value = "xx", .layout = ui::kLayoutUnderlined};
  ui::dispform(ui, fields, 1, 2, false);
  dot_fill_values(ui, fields, 1, 2);
  EXPECT_EQ(text(8, 4, 10), "A.....7");
  EXPECT_EQ(text(11, 11, 14), std::string(4, static_cast<char>(196)));
  EXPECT_EQ(text(12, 11, 14), " xx ");
  fields[1].access = ui::kAccessHidden;
  erase_hidden(ui, fields, 1, 2);
  EXPECT_EQ(text(10, 11, 14), "    ");
  EXPECT_EQ(text(11, 11, 14), "    ");
  EXPECT_EQ(text(12, 11, 14), "    ");
  EXPECT_EQ(text(8, 4, 10), "A.....7") << "shown fields stay";
}

}  // namespace
}  // namespace orvk20::screens
