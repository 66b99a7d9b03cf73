/*
 * Plays keys into the radio-wide configuration screen and checks its layouts, its editing rules
 * and what is stored in the session. RadioWideTest starts with a conventional VHF radio;
 * talkback() and blank_board() turn the session into other kinds of radio, which must happen
 * before run(), because the screen chooses its fields from that data. run() returns true when the
 * keys ran out and false when the screen was left. Each run starts on the first field again with
 * the session as the last one left it, so a test can check halfway and continue.
 */
#include "screens/radio_wide_screen.h"

#include "screen_fixture.h"
#include "support/cases.h"

namespace orvk20::screens {
namespace {

// Screen rows and columns: the work window starts at column 2, row 7.
class RadioWideTest : public testing::ScreenFixture {
 protected:
  // Band limits are in tenths of a megahertz (1360 is 136.0) and tones in tenths of a hertz (3305
  // is 330.5); tone C is blank at 0. The middle two timer places hold the same value.
  RadioWideTest() {
    session.header.model_number = "V33RZA7120_Z";
    session.header.serial_number = "2731234567";
    codeplug::radio_data& d = session.data;
    d.band_lower_limit = 1360;
    d.band_upper_limit = 1740;
    d.timer_seconds = {0, 30, 30, 0};
    d.dual_page_enabled = true;
    d.paging_tone = {3305, 10924, 0};
    d.call_mask = {2, 2};
    d.good_radio_alert = true;
  }
  // Makes a talkback radio. busy chooses which of the two tone flags is set, and with it whether
  // the right-hand column shows the system tones or the TX squelch and code. The receive frequency
  // is in kilohertz, 151812.5 for 151.8125 MHz, and its changed flag must be set or the field
  // counts as blank.
  void talkback(bool busy) {
    session.header.model_number = "V33WEF7110_Z";
    codeplug::radio_data& d = session.data;
    d.model_variant = 4;
    (busy ? d.busy_tone_radio : d.free_tone_radio) = true;
    d.timer_seconds = {0, 120, 120, 0};
    d.dual_page_enabled = false;
    session.header.rx_frequency[0] = 151812.5f;
    d.rx_freq_changed[0] = true;
  }
  // A board without a model: family 5, a model number that is not in the list and a band of 0 to
  // 0. The screen then lets the model number be edited and shows a warning before it is left.
  void blank_board() {
    session.header.model_number = "VXXRZA7120_Z";
    session.data.model_family = 5;
    session.data.band_lower_limit = session.data.band_upper_limit = 0;
    session.header.serial_number = "2740000000";
  }
  // Runs the screen; true when it is still waiting for a key.
  bool run() {
    return stops_waiting([&] { p_config(ui, session, 5); });
  }
};

const std::string kLine(24, static_cast<char>(196));

TEST_F(RadioWideTest, ConventionalLayout) {
  tab();  // off the timer, so that it is drawn with its dots
  EXPECT_TRUE(run());
  EXPECT_EQ(text(8, 29, 52), "RADIO-WIDE CONFIGURATION");
  EXPECT_EQ(text(9, 29, 52), kLine);
  EXPECT_EQ(text(11, 5, 21), "MODEL INFORMATION");
  EXPECT_EQ(text(11, 46, 50), "OTHER");
  EXPECT_EQ(text(12, 6, 38), "V33RZA7120_Z..................2 W");
  EXPECT_EQ(text(12, 47, 74), "GOOD RADIO ALERT.....Enabled");
  EXPECT_EQ(text(13, 6, 40), "VHF...............136.0 - 174.0 MHz");
  EXPECT_EQ(text(14, 5, 40), " SERIAL NUMBER............2731234567");
  EXPECT_EQ(text(14, 47, 74), "PTT MONITOR.........Disabled");
  EXPECT_EQ(text(16, 5, 11), "OPTIONS");
  EXPECT_EQ(text(17, 5, 35), " TIME OUT TIMER..........30 sec");
  EXPECT_EQ(text(18, 5, 35), " DUAL-PAGE II.................Y");
  EXPECT_EQ(text(19, 8, 33), "Tone A...............330.5");
  EXPECT_EQ(text(20, 8, 33), "Tone B..............1092.4");
  EXPECT_EQ(text(21, 8, 33), "Tone C...............Blank");
  EXPECT_EQ(text(13, 47, 79), std::string(33, ' ')) << "no receive frequency";
  EXPECT_EQ(text(5, 2, 7), ":RADIO");
  EXPECT_EQ(prompt_text(), "Use UP / DOWN Arrows To Select.");
}

// With advanced paging the alert and the PTT monitor move from OTHER to the rows below the timer,
// and the paging tones are not offered.
TEST_F(RadioWideTest, AdvancedPagingLayout) {
  session.data.opt_advanced_paging = true;
  EXPECT_TRUE(run());
  EXPECT_EQ(text(17, 5, 32), " TIME OUT TIMER.............");
  // The field being edited stands without leading dots, which is why other tests tab away before
  // they compare a whole row.
  EXPECT_EQ(text(17, 33, 40), "  30 sec") << "being edited";
  EXPECT_EQ(text(18, 6, 40), "GOOD RADIO ALERT............Enabled");
  EXPECT_EQ(text(19, 6, 40), "PTT MONITOR................Disabled");
  EXPECT_EQ(text(11, 46, 50), "     ") << "no OTHER";
  EXPECT_EQ(text(12, 47, 79), std::string(33, ' '));
  EXPECT_EQ(text(20, 8, 33), std::string(26, ' ')) << "no tones";
}

TEST_F(RadioWideTest, BusyToneTalkbackLayout) {
  talkback(true);
  tab();
  tab();  // past GOOD RADIO ALERT
  EXPECT_TRUE(run());
  EXPECT_EQ(text(12, 6, 17), "V33WEF7110_Z");
  EXPECT_EQ(text(17, 5, 35), " CONVERSATION TIMER.........120");
  EXPECT_EQ(text(18, 5, 35), " DUAL-PAGE II                  ") << "the fixed text alone";
  EXPECT_EQ(text(19, 8, 33), std::string(26, ' '));
  EXPECT_EQ(text(12, 47, 74), "GOOD RADIO ALERT.....Enabled");
  EXPECT_EQ(text(13, 47, 74), "RECEIVE FREQUENCY...151.8125");
  EXPECT_EQ(text(14, 47, 72), "SYSTEM FREE TONE.....192.8");
  EXPECT_EQ(text(15, 47, 72), "SYSTEM BUSY TONE....2043.8");
  EXPECT_EQ(text(14, 73, 79), "       ") << "PTT MONITOR is not shown";
}

TEST_F(RadioWideTest, FreeToneTalkbackLayout) {
  talkback(false);
  session.data.tx_squelch_type[0] = codeplug::kSquelchAcg;
  session.data.tx_tone[0] = 1928;
  EXPECT_TRUE(run());
  EXPECT_EQ(text(14, 47, 74), "TX SQUELCH...............ACG");
  EXPECT_EQ(text(15, 47, 77), "TX CODE................192.8 7A");
  EXPECT_EQ(text(13, 47, 74), "RECEIVE FREQUENCY...151.8125");
}

TEST_F(RadioWideTest, BlankBoardLayoutAndModelEntry) {
  blank_board();
  EXPECT_TRUE(run());
  EXPECT_EQ(text(12, 6, 17), "VXXRZA7120_Z") << "editable, the first field";
  EXPECT_EQ(text(12, 34, 38), "..? W");
  EXPECT_EQ(text(13, 6, 40), "BAND..............00.0 - 00.0   MHz");
  EXPECT_EQ(text(14, 5, 40), " SERIAL NUMBER............2740000000");

  // The first Up gives V33RZA7120_Z and the second V34RZA7120_Z. Band limits and serial prefix
  // follow the model at once, so 2740000000 is cut to 273 for the new band.
  up();  // a model not in the list becomes the first one offered
  up();
  EXPECT_TRUE(run());
  EXPECT_EQ(text(12, 6, 38), "V34RZA7120_Z..................2 W");
  EXPECT_EQ(text(13, 6, 40), "UHF...............403.0 - 512.0 MHz");
  EXPECT_EQ(text(14, 5, 33), " SERIAL NUMBER............273");
  EXPECT_EQ(session.data.band_lower_limit, 4030);
  EXPECT_EQ(session.data.model_family, 5) << "the family is set on leaving";
  EXPECT_EQ(session.codeplug_state, codeplug::CP_CHANGED);
}

TEST_F(RadioWideTest, BlankBoardModelLowBandRangeIsShorter) {
  blank_board();
  for (int i = 0; i < 5; ++i) up();  // V41RZA7120_Z
  EXPECT_TRUE(run());
  EXPECT_EQ(text(12, 6, 38), "V41RZA7120_Z" + std::string(16, '.') + "5.5 W");
  EXPECT_EQ(text(13, 6, 40), "LOW BAND..........30.0 - 50.0   MHz");
  EXPECT_EQ(text(14, 5, 33), " SERIAL NUMBER............272");
}

TEST_F(RadioWideTest, BlankBoardLeavingWarnsThenTakesTheModelAndSerial) {
  blank_board();
  up();  // V33RZA7120_Z
  tab();
  type("9876543");
  enter();
  // F10 opens the warning first; with no further key the run ends inside it, so the family must
  // still be 5.
  fkey(10);
  EXPECT_TRUE(run());
  EXPECT_EQ(text(13, 21, 60), "  Verify Model Number And Serial Number ");
  EXPECT_EQ(text(16, 21, 60), "     During The Next SAVE Operation.    ");
  EXPECT_EQ(session.header.serial_number, "2739876543") << "entered under the prefix of the band chosen";
  EXPECT_EQ(session.data.model_family, 5);

  // The prefix is set to 274 on purpose: leaving must put 273, which belongs to the model chosen,
  // in its place and keep the last seven digits.
  session.header.serial_number = "2749876543";
  up();
  fkey(2);  // stay
  fkey(10);
  // The first F10 brings the warning back after F2, the second confirms it; only then are family
  // and variant set.
  fkey(10);  // leave
  EXPECT_FALSE(run());
  EXPECT_EQ(session.data.model_family, 0);
  EXPECT_EQ(session.data.model_variant, 0);
  EXPECT_EQ(session.data.band_upper_limit, 1740);
  EXPECT_EQ(session.header.model_number, "V33RZA7120_Z");
  EXPECT_EQ(session.header.serial_number, "2739876543");
  EXPECT_EQ(text(3, 17, 35), "Model: V33RZA7120_Z") << "the title block";
}

// A value that is changed and changed back still marks the codeplug as changed, while moving
// through the fields with Tab and Shift-Tab does not. The comparison with the copies at the end
// covers both runs.
TEST_F(RadioWideTest, LeavingWithoutChangesChangesNothing) {
  const codeplug::radio_data before = session.data;
  const codeplug::radio_header header_before = session.header;
  tab();
  enter();
  up();
  down();  // back where it was, but accepted twice
  fkey(10);
  EXPECT_FALSE(run());
  EXPECT_EQ(session.codeplug_state, codeplug::CP_CHANGED);

  session.codeplug_state = codeplug::CP_LOADED;
  tab();
  tab();
  backtab();
  fkey(10);
  EXPECT_FALSE(run());
  EXPECT_EQ(session.data, before);
  EXPECT_EQ(session.header, header_before);
  EXPECT_EQ(session.codeplug_state, codeplug::CP_LOADED);
}

// One typed tone. For a refused one, stored is the old value; warning tells that the refusal opens
// a window, which needs a key before the screen goes on.
struct ToneCase {
  const char* name;
  int tabs;  // from the timer: 2 is tone A, 4 tone C
  const char* typed;
  bool accepted;
  std::int16_t stored;  // the tone afterwards
  bool warning;
};

class ToneEntryTest : public RadioWideTest, public ::testing::WithParamInterface<ToneCase> {};

TEST_P(ToneEntryTest, Accepts) {
  const ToneCase& c = GetParam();
  for (int i = 0; i < c.tabs; ++i) tab();
  type(c.typed);
  enter();
  if (c.warning) fkey(2);
  EXPECT_TRUE(run());
  const int tone = c.tabs - 2;
  EXPECT_EQ(session.data.paging_tone[tone], c.stored);
  EXPECT_EQ(status_text(), c.accepted ? "" : "Not A Valid Entry.");
  EXPECT_EQ(session.codeplug_state, c.accepted ? codeplug::CP_CHANGED : codeplug::CP_LOADED);
  EXPECT_EQ(platform.beeps(), c.accepted ? 0 : 1);
}

// Covers the ends of the range 288.5 to 2840.0 and the forbidden bands. 288.46 would round up to
// the allowed 288.5 and is still refused, while 856.06 is refused for the 856.1 it rounds to. A
// refused zero on tone A and a refused B on tone B show that these two cannot be blanked.
INSTANTIATE_TEST_SUITE_P(Tones, ToneEntryTest,
                         ::testing::Values(ToneCase{"forbidden_2006_5", 2, "2006.5", false, 3305, true},
                                           ToneCase{"allowed_2006_6", 2, "2006.6", true, 20066, false},
                                           ToneCase{"forbidden_856_1", 2, " 856.1", false, 3305, true},
                                           ToneCase{"forbidden_858_1", 2, " 858.1", false, 3305, true},
                                           ToneCase{"forbidden_1199_0", 2, "1199.0", false, 3305, true},
                                           ToneCase{"forbidden_1201_0", 2, "1201  ", false, 3305, true},
                                           ToneCase{"too_low_288_4", 2, " 288.4", false, 3305, false},
                                           ToneCase{"lowest_288_5", 2, " 288.5", true, 2885, false},
                                           ToneCase{"highest_2840", 2, "2840.0", true, 28400, false},
                                           ToneCase{"too_high_2840_1", 2, "2840.1", false, 3305, false},
                                           ToneCase{"halves_to_even", 2, "288.45", false, 3305, false},
                                           // The range holds for the tone as typed, before it is rounded;
                                           // what would be kept must not be undecodable.
                                           ToneCase{"below_288_5_as_typed", 2, "288.46", false, 3305, false},
                                           ToneCase{"rounds_into_856_1", 2, "856.06", false, 3305, true},
                                           ToneCase{"rounds_into_858_1", 2, "858.14", false, 3305, true},
                                           ToneCase{"zero_on_tone_a", 2, "0     ", false, 3305, false},
                                           ToneCase{"b_on_tone_b", 3, "B     ", false, 10924, false},
                                           ToneCase{"c_tone_set", 4, " 600.9", true, 6009, false}),
                         orvk20::testing::case_name);

TEST_F(RadioWideTest, ForbiddenToneWarning) {
  tab();
  tab();
  type("2006.5");
  enter();
  EXPECT_TRUE(run());
  EXPECT_EQ(text(13, 21, 60), "   The Frequency Entered Is An Invalid  ");
  EXPECT_EQ(text(16, 21, 60), " 1199.0-1201.0 Hz and 1993.5-2006.6 Hz. ");
  EXPECT_EQ(text(19, 21, 60).find("CONTINUE"), 16u);
}

TEST_F(RadioWideTest, ToneCBlankAndCallMasks) {
  session.data.paging_tone[2] = 6009;
  for (int i = 0; i < 4; ++i) tab();
  type("B");
  enter();
  EXPECT_TRUE(run());
  EXPECT_EQ(session.data.paging_tone[2], 0);
  // 2 is the mask of a radio without tone C; a set tone C makes it 10.
  EXPECT_EQ(session.data.call_mask, (std::array<std::int16_t, 2>{2, 2}));
  EXPECT_EQ(text(21, 8, 33), "Tone C...............Blank");
}

TEST_F(RadioWideTest, DualPageOffHidesTheTonesAndOnBringsThemBack) {
  session.data.paging_tone[2] = 6009;
  tab();
  down();  // Y -> N
  EXPECT_TRUE(run());
  EXPECT_FALSE(session.data.dual_page_enabled);
  EXPECT_EQ(text(19, 8, 33), std::string(26, ' '));
  EXPECT_EQ(text(21, 8, 33), std::string(26, ' '));
  // Cleared so that only switching DUAL-PAGE II on again can bring the masks back: 2, plus 8 for
  // the stored tone C.
  session.data.call_mask = {0, 0};
  tab();
  up();  // N -> Y, and tab on to tone A
  tab();
  EXPECT_TRUE(run());
  EXPECT_TRUE(session.data.dual_page_enabled);
  EXPECT_EQ(text(21, 8, 33), "Tone C...............600.9");
  EXPECT_EQ(session.data.call_mask, (std::array<std::int16_t, 2>{10, 10})) << "tone C is set";
}

TEST_F(RadioWideTest, TimerSelectionStoresBothTimers) {
  up();
  up();  // 30 -> 45 -> 60
  tab();
  EXPECT_TRUE(run());
  EXPECT_EQ(session.data.timer_seconds, (std::array<std::int16_t, 4>{0, 60, 60, 0}));
  EXPECT_EQ(text(17, 28, 35), "..60 sec");
}

TEST_F(RadioWideTest, TimerTheListDoesNotOfferIsShownAsItIs) {
  // 90 is not among the choices; passing the field with Tab must neither change it nor show
  // another value.
  session.data.timer_seconds = {0, 90, 90, 0};
  tab();
  EXPECT_TRUE(run());
  EXPECT_EQ(text(17, 28, 35), "..90 sec");
  EXPECT_EQ(session.data.timer_seconds[1], 90);
}

TEST_F(RadioWideTest, ConversationTimerRangeAndWrap) {
  talkback(true);
  type("4  ");
  enter();
  EXPECT_TRUE(run());
  EXPECT_EQ(status_text(), "Not A Valid Entry.");
  type("255");
  enter();
  EXPECT_TRUE(run());
  EXPECT_EQ(session.data.timer_seconds[1], 120);
  // 254 is the top of the range and 5 the bottom, so Up wraps from one to the other; 4 and 255
  // were refused and left 120 in place.
  type("254");
  enter();
  home();
  up();
  tab();
  EXPECT_TRUE(run());
  EXPECT_EQ(session.data.timer_seconds, (std::array<std::int16_t, 4>{0, 5, 5, 0}));
  EXPECT_EQ(text(17, 33, 35), "..5");
}

TEST_F(RadioWideTest, TalkbackReceiveFrequency) {
  talkback(true);
  // With the flag off the field is blank although a frequency is stored; the first Up puts in the
  // lower edge, 1360 or 136000 kHz, and sets the flag.
  session.data.rx_freq_changed[0] = false;
  tab();
  tab();  // timer, alert, receive frequency
  up();   // blank: the lower band edge
  EXPECT_TRUE(run());
  EXPECT_EQ(session.header.rx_frequency[0], 136000.0f);
  EXPECT_TRUE(session.data.rx_freq_changed[0]);

  tab();
  tab();
  type("173.9999");
  enter();
  backtab();
  up();
  up();  // refused at the upper edge
  EXPECT_TRUE(run());
  EXPECT_EQ(session.header.rx_frequency[0], 174000.0f);
  EXPECT_EQ(status_text(), "Blank RECEIVE Frequencies Not Allowed.");
  EXPECT_EQ(text(13, 67, 74), "174.0000");

  tab();
  tab();
  type("B");
  enter();
  EXPECT_TRUE(run());
  EXPECT_EQ(status_text(), "Not A Valid Entry.");
  EXPECT_EQ(session.header.rx_frequency[0], 174000.0f);
  tab();
  tab();
  type("180     ");
  enter();
  EXPECT_TRUE(run());
  EXPECT_EQ(status_text(), "Not A Valid Entry.");
  EXPECT_EQ(session.header.rx_frequency[0], 174000.0f);
}

// 450 MHz is outside 136.0 to 174.0. The screen replaces it in the session on opening, yet the
// codeplug stays CP_LOADED, because the user changed nothing.
TEST_F(RadioWideTest, OutOfBandFrequencyOpensAtTheLowerEdgeUnmarked) {
  talkback(true);
  session.header.rx_frequency[0] = 450000.0f;
  EXPECT_TRUE(run());
  EXPECT_EQ(session.header.rx_frequency[0], 136000.0f);
  EXPECT_EQ(text(13, 67, 74), "136.0000");
  EXPECT_EQ(session.codeplug_state, codeplug::CP_LOADED);
}

TEST_F(RadioWideTest, SystemTonesOpenAtTheirDefaultsEveryTime) {
  talkback(true);
  tab();
  tab();
  tab();  // system free tone
  type("100   ");
  enter();
  fkey(10);
  // The tone was accepted, but leaving does not keep it for the next opening, which shows 192.8
  // again.
  EXPECT_FALSE(run());
  EXPECT_TRUE(run());
  EXPECT_EQ(text(14, 67, 72), ".192.8");
  EXPECT_EQ(text(15, 67, 72), "2043.8");
}

TEST_F(RadioWideTest, SystemFreeToneMustBeAnAcgTone) {
  talkback(true);
  for (int i = 0; i < 3; ++i) tab();
  // 100.5 Hz is a tone that TX CODE accepts for ACG, but the system free tone has to be in the
  // table, as 100.0 is.
  type("100.5 ");
  enter();
  EXPECT_TRUE(run());
  EXPECT_EQ(status_text(), "Not A Valid Entry.");
  for (int i = 0; i < 3; ++i) tab();
  type("100   ");
  enter();
  EXPECT_TRUE(run());
  EXPECT_EQ(text(14, 67, 72), ".100.0");
}

// One typed TX code. tone and code are the values after leaving; the one that does not belong to
// the squelch type, or both after a refused or blank entry, must be as before.
struct TxCodeCase {
  const char* name;
  std::int16_t type;
  const char* typed;
  const char* shown;        // nullptr: refused
  std::int16_t tone, code;  // stored at closing
};

class TxCodeTest : public RadioWideTest, public ::testing::WithParamInterface<TxCodeCase> {};

TEST_P(TxCodeTest, EntryAndClosing) {
  const TxCodeCase& c = GetParam();
  talkback(false);
  session.data.tx_squelch_type[0] = c.type;
  session.data.tx_tone[0] = 1928;
  session.data.tx_code[0] = 25;
  // Entered once to see the display and again before F10 to see what leaving stores, because the
  // first run ends without leaving.
  const auto enter_code = [&] {
    for (int i = 0; i < 4; ++i) tab();  // timer, alert, frequency, squelch, code
    type(c.typed);
    enter();
  };
  enter_code();
  EXPECT_TRUE(run());
  if (c.shown) {
    EXPECT_EQ(text(15, 70, 77), c.shown);
  } else {
    EXPECT_EQ(status_text(), "Not A Valid Entry.");
  }
  enter_code();
  fkey(10);
  EXPECT_FALSE(run());
  EXPECT_EQ(session.data.tx_tone[0], c.tone);
  EXPECT_EQ(session.data.tx_code[0], c.code);
  EXPECT_EQ(session.data.tx_squelch_type[0], c.type);
}

// NCG entries change only the code, ACG entries only the tone. M1 is looked up as 203.5 and 67
// gets its code XZ, while 100.5 is accepted without one. A zero blanks an ACG entry; a blanked
// entry is shown as Blank but leaves the stored value.
INSTANTIATE_TEST_SUITE_P(
    Codes, TxCodeTest,
    ::testing::Values(TxCodeCase{"ncg_23", codeplug::kSquelchNcg, "23      ", "023     ", 1928, 23},
                      TxCodeCase{"ncg_not_a_code", codeplug::kSquelchNcg, "24      ", nullptr, 1928, 25},
                      TxCodeCase{"ncg_blank", codeplug::kSquelchNcg, "B", "Blank   ", 1928, 25},
                      TxCodeCase{"acg_code", codeplug::kSquelchAcg, "M1      ", "203.5 M1", 2035, 25},
                      TxCodeCase{"acg_tone", codeplug::kSquelchAcg, " 67     ", ".67.0 XZ", 670, 25},
                      TxCodeCase{"acg_off_table", codeplug::kSquelchAcg, "100.5   ", "100.5   ", 1005, 25},
                      TxCodeCase{"acg_66_9", codeplug::kSquelchAcg, " 66.9   ", nullptr, 1928, 25},
                      TxCodeCase{"acg_225_8", codeplug::kSquelchAcg, "225.8   ", nullptr, 1928, 25},
                      TxCodeCase{"acg_blank_zero", codeplug::kSquelchAcg, "0", "Blank   ", 1928, 25}),
    orvk20::testing::case_name);

TEST_F(RadioWideTest, TxSquelchShowsAndHidesTheCode) {
  talkback(false);
  session.data.tx_code[0] = 25;
  for (int i = 0; i < 3; ++i) tab();
  down();  // CSQ -> NCG
  EXPECT_TRUE(run());
  EXPECT_EQ(session.data.tx_squelch_type[0], codeplug::kSquelchNcg);
  EXPECT_EQ(text(15, 47, 77), "TX CODE................025     ");
  for (int i = 0; i < 4; ++i) tab();
  up();  // the next code of the table
  EXPECT_TRUE(run());
  EXPECT_EQ(text(15, 70, 77), "026     ");
  for (int i = 0; i < 3; ++i) tab();
  // Up wraps from NCG to CSQ, which has no code, so the whole TX CODE row is cleared.
  up();  // NCG -> CSQ
  EXPECT_TRUE(run());
  EXPECT_EQ(text(15, 47, 77), std::string(31, ' '));
}

}  // namespace
}  // namespace orvk20::screens
