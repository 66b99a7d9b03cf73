/*
 * Drives the whole channel configuration screen with keys and checks the text drawn, the session
 * data and the beeps. Keys are queued first; run() then opens the screen and plays them until it
 * is left or waits for more. The session lasts from one run to the next within a test, so later
 * runs start from what earlier ones stored, with the cursor back on channel 1's receive frequency.
 * When a channel receives with NCG, F10 leads to a further dialogue, and a second F10 is needed to
 * leave.
 */
#include "screens/channel_screen.h"

#include "screen_fixture.h"
#include "support/cases.h"

namespace orvk20::screens {
namespace {

using codeplug::kSquelchAcg;
using codeplug::kSquelchCsq;
using codeplug::kSquelchNcg;

// Screen rows and columns: the work window starts at column 2, row 7.
class ChannelTest : public testing::ScreenFixture {
 protected:
  // The band is 136.0 to 174.0 MHz. Channel 1 has a frequency, ACG codes and dual-page; channel 2
  // has no frequency entered, receives with NCG 023 and transmits with CSQ, which hides its TX
  // CODE field. The tab counts in the tests depend on this: six fields on channel 1, then five on
  // channel 2.
  ChannelTest() {
    session.header.model_number = "V33RZA7120_Z";
    codeplug::radio_data& d = session.data;
    d.band_lower_limit = 1360;
    d.band_upper_limit = 1740;
    d.rx_squelch_type = {kSquelchAcg, kSquelchNcg};
    d.tx_squelch_type = {kSquelchAcg, kSquelchCsq};
    d.rx_tone = {1928, 0};
    d.tx_tone = {1928, 0};
    d.rx_code = {0, 23};
    d.dual_page_enabled = true;
    d.call_mask = {3, 0};
    session.header.rx_frequency = {151812.5f, 0.0f};
    d.rx_freq_changed = {true, false};
  }
  // True means the screen is still open and waiting for a key, false that it was left.
  bool run() {
    return stops_waiting([&] { p_mode(ui, session, 5); });
  }
  void tabs(int n) {
    while (n-- > 0) tab();
  }
};

TEST_F(ChannelTest, Layout) {
  tab();  // off channel 1's RX FREQ, so that it is drawn as it stays
  EXPECT_TRUE(run());
  const std::string line(1, static_cast<char>(196));
  const auto lines = [&](int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += line;
    return s;
  };
  EXPECT_EQ(text(8, 30, 50), "CHANNEL CONFIGURATION");
  EXPECT_EQ(text(9, 30, 50), lines(21));
  EXPECT_EQ(text(11, 5, 76), "CHANNEL  RX FREQ   RX SQUELCH  RX CODE   TX SQUELCH  TX CODE   DUAL-PAGE");
  EXPECT_EQ(text(12, 5, 76), lines(7) + "  " + lines(2) + " " + lines(4) + "   " + lines(2) + " " + lines(7) + "  " +
                                 lines(2) + " " + lines(4) + "   " + lines(10) + "  " + lines(7) + "   " + lines(9));
  EXPECT_EQ(text(14, 8, 75),
            "1     151.8125    ACG" + std::string(7, ' ') + "192.8 7A     ACG      192.8 7A  .Enabled");
  EXPECT_EQ(text(16, 8, 75),
            "2     .Blank      NCG" + std::string(7, ' ') + "023          CSQ" + std::string(16, ' ') + "Disabled");
  EXPECT_EQ(prompt_text(), "Use UP / DOWN Arrows To Select.");
}

TEST_F(ChannelTest, AdvancedPagingHasNoDualPageColumn) {
  // The fixture still has dual-page enabled, so the column is missing because of this option
  // alone.
  session.data.opt_advanced_paging = true;
  EXPECT_TRUE(run());
  EXPECT_EQ(text(11, 68, 76), std::string(9, ' '));
  EXPECT_EQ(text(14, 68, 75), std::string(8, ' '));
}

TEST_F(ChannelTest, ReceiveFrequencyPromptFollowsTheBand) {
  EXPECT_TRUE(run());
  EXPECT_EQ(prompt_text(), "Enter Frequency In MHz.  Ex:  159.4200");
  session.header.model_number = "V41RZA7110_Z";
  session.data.band_lower_limit = 300;
  session.data.band_upper_limit = 500;
  EXPECT_TRUE(run());
  EXPECT_EQ(prompt_text(), "Enter Frequency In MHz.  Ex:  48.2000");
  EXPECT_EQ(text(14, 14, 21), " 30.0000") << "out of band: the lower edge, with a leading blank";
  // Only the model number changes here. The limits stay at 30.0 to 50.0 MHz, so the new prompt
  // comes from the model.
  session.header.model_number = "V34RZA7120_Z";
  EXPECT_TRUE(run());
  EXPECT_EQ(prompt_text(), "Enter Frequency In MHz.  Ex:  451.6500");
}

// The steps are played before the typed text, so a case can move off the stored frequency first.
struct FrequencyCase {
  const char* name;
  bool blank_at_opening;
  std::vector<int> steps;  // +1 UP, -1 DOWN
  const char* typed;       // then Enter
  const char* status;
  float khz;  // channel 1 afterwards
};

class FrequencyTest : public ChannelTest, public ::testing::WithParamInterface<FrequencyCase> {};

TEST_P(FrequencyTest, EntryAndStepping) {
  const FrequencyCase& c = GetParam();
  // Clearing this flag makes the field open as Blank, although the header still holds a frequency.
  if (c.blank_at_opening) session.data.rx_freq_changed[0] = false;
  for (int s : c.steps) s > 0 ? up() : down();
  // Without typed text Enter is left out too, so the cursor stays on the field.
  if (*c.typed) {
    type(c.typed);
    enter();
  }
  EXPECT_TRUE(run());
  EXPECT_EQ(status_text(), c.status);
  EXPECT_EQ(session.header.rx_frequency[0], c.khz);
  // A refusal beeps once, and a case without a status text must not beep.
  EXPECT_EQ(platform.beeps(), *c.status ? 1 : 0);
}

// From blank, UP enters at the lower edge and DOWN at the upper one. From there one more step
// outwards is refused and the edge stays. A step is 0.1 kHz, so two from 151812.5 give 151812.7. B
// and 0 ask for a blank field, which has its own refusal text and leaves the frequency alone.
INSTANTIATE_TEST_SUITE_P(
    Channel1, FrequencyTest,
    ::testing::Values(
        FrequencyCase{"up_on_blank", true, {1}, "", "", 136000.0f},
        FrequencyCase{"down_on_blank", true, {-1}, "", "", 174000.0f},
        FrequencyCase{"up_on_the_upper_edge", true, {-1, 1}, "", "Blank RECEIVE Frequencies Not Allowed.", 174000.0f},
        FrequencyCase{"down_on_the_lower_edge", true, {1, -1}, "", "Blank RECEIVE Frequencies Not Allowed.", 136000.0f},
        FrequencyCase{"step_up", false, {1, 1}, "", "", 151812.7f},
        FrequencyCase{"typed_b", false, {}, "B", "Blank RECEIVE Frequencies Not Allowed.", 151812.5f},
        FrequencyCase{"typed_0", false, {}, "0", "Blank RECEIVE Frequencies Not Allowed.", 151812.5f},
        FrequencyCase{"outside_the_band", false, {}, "180     ", "Not A Valid Entry.", 151812.5f},
        FrequencyCase{"not_a_number", false, {}, "15x.8   ", "Not A Valid Entry.", 151812.5f},
        FrequencyCase{"typed", false, {}, "151.8   ", "", 151800.0f},
        FrequencyCase{"typed_over_blank", true, {}, "160", "", 160000.0f}),
    orvk20::testing::case_name);

TEST_F(ChannelTest, LowBandAndBlankBoardFrequenciesAreNotTakenForBlanks) {
  session.header.model_number = "V41RZA7110_Z";
  session.data.band_lower_limit = 300;
  session.data.band_upper_limit = 500;
  type("48.2");
  enter();
  EXPECT_TRUE(run());
  // Leading blanks are drawn as dots once the cursor has left the field.
  EXPECT_EQ(text(14, 14, 21), ".48.2000");
  EXPECT_EQ(session.header.rx_frequency[0], 48200.0f);
  // The band holds for the frequency as typed, which rounds to an edge.
  for (const char* outside : {"29.99996", "50.00004"}) {
    type(outside);
    enter();
    EXPECT_TRUE(run());
    EXPECT_EQ(status_text(), "Not A Valid Entry.") << outside;
    EXPECT_EQ(session.header.rx_frequency[0], 48200.0f) << outside;
  }

  // With both limits at 0 the band holds a single frequency, 0. Stepping up from blank must enter
  // it and set the flag, so the field shows 0.0000 and not Blank: the flag decides, not the
  // number.
  session.data.band_lower_limit = session.data.band_upper_limit = 0;
  session.data.rx_freq_changed[0] = false;
  up();  // the blank board's only frequency
  tab();
  EXPECT_TRUE(run());
  EXPECT_EQ(text(14, 14, 21), "..0.0000");
  EXPECT_TRUE(session.data.rx_freq_changed[0]);
  EXPECT_EQ(status_text(), "");
}

TEST_F(ChannelTest, TypedFrequencyIsShownWithFourDecimals) {
  type("151.8   ");
  enter();
  EXPECT_TRUE(run());
  EXPECT_EQ(text(14, 14, 21), "151.8000");
  EXPECT_TRUE(session.data.rx_freq_changed[0]);
  EXPECT_EQ(session.codeplug_state, codeplug::CP_CHANGED);
}

TEST_F(ChannelTest, OutOfBandFrequencyOpensAtTheLowerEdgeOrBlank) {
  // Both frequencies lie above the band, but only channel 1 is flagged as entered. Both are moved
  // to 136.0 MHz in the header, while channel 2 goes on showing Blank.
  session.header.rx_frequency = {450000.0f, 450000.0f};
  EXPECT_TRUE(run());
  EXPECT_EQ(text(14, 14, 21), "136.0000");
  EXPECT_EQ(text(16, 14, 21), ".Blank  ") << "never entered";
  EXPECT_EQ(session.header.rx_frequency[1], 136000.0f);
  // Moving a frequency into the band at opening does not count as a change by the user.
  EXPECT_EQ(session.codeplug_state, codeplug::CP_LOADED);
}

TEST_F(ChannelTest, TypedSquelchLetterChoosesTheTypeAndShowsItsCode) {
  session.data.rx_squelch_type[0] = kSquelchCsq;
  // The code is kept while CSQ hides it, so changing the type to NCG brings 025 back.
  session.data.rx_code[0] = 25;
  tab();
  type("n");
  enter();
  EXPECT_TRUE(run());
  EXPECT_EQ(session.data.rx_squelch_type[0], kSquelchNcg);
  EXPECT_EQ(text(14, 26, 43), "NCG       025     ");
  EXPECT_EQ(prompt_text(), "Enter NCG Code.  Ex:  031") << "on the code field now";

  tab();
  type("C");
  enter();
  EXPECT_TRUE(run());
  EXPECT_EQ(session.data.rx_squelch_type[0], kSquelchCsq);
  EXPECT_EQ(text(14, 26, 43), "CSQ" + std::string(15, ' '));
  // The letter x names no squelch type, so the entry is refused.
  tab();
  type("x");
  enter();
  EXPECT_TRUE(run());
  EXPECT_EQ(status_text(), "Not A Valid Entry.");
}

TEST_F(ChannelTest, CodesReachTheRadioDataWhenTheScreenCloses) {
  tab();
  tab();  // channel 1 RX CODE
  // The code name alone is enough: M1 selects 203.5 Hz, stored below as 2035.
  type("M1");
  enter();
  tab();  // TX CODE
  type("100.5   ");
  enter();
  tabs(3);  // past DUAL-PAGE to channel 2's RX CODE, 023
  up();     // 025
  // Channel 2 receives with NCG, so this key opens the dialogue and the next one leaves the
  // screen.
  fkey(10);
  fkey(10);  // the oscillator dialogue
  EXPECT_FALSE(run());
  EXPECT_EQ(session.data.rx_tone[0], 2035);
  EXPECT_EQ(session.data.tx_tone[0], 1005);
  EXPECT_EQ(session.data.rx_code[1], 25);
}

TEST_F(ChannelTest, BlankCodeKeepsTheWorkValue) {
  tab();
  tab();
  type("B");
  enter();
  EXPECT_TRUE(run());
  EXPECT_EQ(text(14, 36, 43), "Blank   ");
  tab();
  tab();
  // The screen was opened afresh, so the field has to be blanked again before leaving.
  type("B");
  enter();
  fkey(10);
  fkey(10);
  EXPECT_FALSE(run());
  EXPECT_EQ(session.data.rx_tone[0], 1928) << "shown again at the next opening";
}

TEST_F(ChannelTest, DualPageDisabledAtOpeningIsViewOnly) {
  // Set before the screen opens, which makes the field view only: the arrow key beeps and Disabled
  // stays.
  session.data.dual_page_enabled = false;
  for (int i = 0; i < 5; ++i) tab();  // channel 1 DUAL-PAGE
  up();
  EXPECT_TRUE(run());
  EXPECT_EQ(text(14, 68, 75), "Disabled");
  EXPECT_EQ(prompt_text(), "View Only. Field May NOT Be Changed.");
  EXPECT_EQ(platform.beeps(), 1);
}

TEST_F(ChannelTest, BothChannelsDisabledClearsDualPage) {
  for (int i = 0; i < 5; ++i) tab();
  // Channel 2's mask is already 0, so this leaves no channel with dual-page. The common flag is
  // cleared as well, and the next opening finds the field view only.
  up();  // channel 1: Enabled -> Disabled
  EXPECT_TRUE(run());
  EXPECT_FALSE(session.data.dual_page_enabled);
  EXPECT_EQ(session.data.call_mask[0], 0);
  tabs(5);
  up();  // refused now
  EXPECT_TRUE(run());
  EXPECT_EQ(platform.beeps(), 1);
}

TEST_F(ChannelTest, EnablingSetsTheMaskByToneC) {
  session.data.paging_tone = {3305, 10924, 6009};
  tabs(10);  // channel 2 DUAL-PAGE, past the hidden TX CODE
  down();
  EXPECT_TRUE(run());
  // 10 is 0x02 and 0x08, the AB and C bits, since tone C is set.
  EXPECT_EQ(session.data.call_mask[1], 10);
  EXPECT_EQ(text(16, 68, 75), " Enabled");
}

TEST_F(ChannelTest, LeavingWithoutReceiveNcg) {
  session.data.rx_squelch_type = {kSquelchAcg, kSquelchCsq};
  // Neither channel receives with NCG, so a single F10 leaves without the dialogue.
  fkey(10);
  EXPECT_FALSE(run());
  EXPECT_FALSE(session.data.rx_code_normal) << "nothing entered: the radio's polarity stays";
  EXPECT_EQ(session.codeplug_state, codeplug::CP_LOADED);

  tabs(1);
  // An entry was made this time, so leaving sets the polarity to normal.
  entry("C");  // channel 1 receives with CSQ now
  fkey(10);
  EXPECT_FALSE(run());
  EXPECT_TRUE(session.data.rx_code_normal);
}

TEST_F(ChannelTest, BlankModelWithReceiveNcgWarns) {
  // This family brings up a warning where the oscillator dialogue would come; F2 goes back to the
  // screen and F10 leaves.
  session.data.model_family = 5;
  fkey(10);
  EXPECT_TRUE(run());
  EXPECT_EQ(text(13, 21, 60), " WARNING: Model Number Is Blank - Cannot");
  fkey(10);
  fkey(2);  // stay
  EXPECT_TRUE(run());
  EXPECT_EQ(text(13, 21, 60).find("WARNING"), std::string::npos);
  fkey(10);
  fkey(10);  // leave
  EXPECT_FALSE(run());
  EXPECT_FALSE(session.data.rx_code_normal);
}

// The first value is the one the dialogue offers after a frequency entry, the second the one UP
// changes to. The flag is the polarity stored when the first is accepted; the second stores its
// opposite.
struct OscillatorCase {
  const char* name;
  float khz;
  const char* first;
  const char* second;
  bool normal_if_first;
};

class OscillatorTest : public ChannelTest, public ::testing::WithParamInterface<OscillatorCase> {};

TEST_P(OscillatorTest, Dialogue) {
  const OscillatorCase& c = GetParam();
  session.header.rx_frequency[0] = c.khz;
  session.data.band_upper_limit = 5120;  // every frequency of the table opens as it is
  // Channel 1's receive frequency entered again, on every visit below.
  const auto frequency_entered = [&] {
    // The two steps cancel out, so the frequency stays as it was but counts as entered.
    up();
    down();
  };
  frequency_entered();
  fkey(10);
  EXPECT_TRUE(run());
  EXPECT_EQ(text(8, 18, 64), "       !!!!!!!!!! WARNING !!!!!!!!!            ");
  EXPECT_EQ(text(10, 18, 64), "SINCE A NCG RX CODE HAS BEEN  ENTERED, THE  2nd");
  EXPECT_EQ(text(12, 18, 65), "ORDER TO INSURE THE NCG CODE(S) WILL BE DECODED.");
  EXPECT_EQ(text(16, 35, 45), std::string(c.first) + "  Mhz");
  EXPECT_EQ(text(25, 1, 80), "                               PRT SCREEN                                  EXIT ");

  // The second run accepts the first value as offered.
  frequency_entered();
  fkey(10);
  fkey(10);
  EXPECT_FALSE(run());
  EXPECT_EQ(session.data.rx_code_normal, c.normal_if_first);
  EXPECT_EQ(ui.labels.line2(5).substr(0, 4), "    ") << "key set 5 has its own lines back";

  // The third run stops with the second value on show, and the fourth repeats the keys and accepts
  // it.
  frequency_entered();
  fkey(10);
  up();
  EXPECT_TRUE(run());
  EXPECT_EQ(text(16, 35, 40), c.second);
  frequency_entered();
  fkey(10);
  up();
  fkey(10);
  EXPECT_FALSE(run());
  EXPECT_EQ(session.data.rx_code_normal, !c.normal_if_first);

  // Nothing entered: the dialogue opens at the radio's own choice, kept by F10.
  session.codeplug_state = codeplug::CP_LOADED;
  // The fourth run stored the polarity of the second value, so the dialogue must now open there
  // and not at the first.
  fkey(10);
  EXPECT_TRUE(run());
  EXPECT_EQ(text(16, 35, 40), c.second);
  fkey(10);
  fkey(10);
  EXPECT_FALSE(run());
  EXPECT_EQ(session.data.rx_code_normal, !c.normal_if_first);
  EXPECT_EQ(session.codeplug_state, codeplug::CP_LOADED);
}

// The pair offered depends on the receive frequency, and its two values lie 0.910 MHz apart. The
// polarity can differ within one pair: 17.445 goes with normal at 140.0 and 150.8 MHz but not at
// 155.0.
INSTANTIATE_TEST_SUITE_P(Channel1, OscillatorTest,
                         ::testing::Values(OscillatorCase{"vhf_high", 155000.0f, "17.445", "18.355", false},
                                           OscillatorCase{"vhf_low", 140000.0f, "17.445", "18.355", true},
                                           OscillatorCase{"vhf_150_8", 150800.0f, "17.445", "18.355", true},
                                           OscillatorCase{"uhf_gap", 430000.0f, "14.120", "15.030", false},
                                           OscillatorCase{"uhf", 451000.0f, "44.545", "45.455", false}),
                         orvk20::testing::case_name);

}  // namespace
}  // namespace orvk20::screens
