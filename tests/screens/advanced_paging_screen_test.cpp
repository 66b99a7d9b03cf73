#include "screens/advanced_paging_screen.h"

#include <vector>

#include "screens/screen_fixture.h"

namespace orvk20::screens {
namespace {

using namespace codeplug;

const std::string kLines7(7, '\xC4');

class AdvancedPagingScreenTest : public testing::ScreenFixture {
 protected:
  AdvancedPagingScreenTest() {
    radio_data& d = session.data;
    d.opt_advanced_paging = true;
    d.dual_page_enabled = true;
    // All three tones are set, so all six call types are offered. No channel decodes CB, B or C,
    // which gives the tests columns with channels but no alert; B and C still store a 6 that
    // closing must clear.
    d.paging_tone = {3490, 5539, 10069};  // 349.0, 553.9, 1006.9 Hz
    d.call_mask = {kMaskAC | kMaskAB, kMaskAC | kMaskCA};
    d.call_alert = {7, 5, 0, 8, 6, 6};  // AB AC CB CA B C
  }
  // True when the screen was left, false when it waits for a key.
  bool open() {
    // Running out of keys is what ends most of these runs, so false is the usual answer and no
    // failure.
    return !stops_waiting([&] { advdp2(ui, session, 5); });
  }
  bool screen_has(std::string_view s) const { return screen().find(s) != std::string::npos; }
  // The three rows of a call type's column: channel 1, channel 2, alert.
  std::string column(int c) const {
    // Left edges in CallType order. Each cell is 9 columns wide, so "Enabled" is compared with its
    // two trailing blanks, which also catches remains of a longer word.
    static const int kColumns[] = {14, 25, 36, 47, 58, 69};
    const int from = kColumns[c];
    return text(16, from, from + 8) + "|" + text(18, from, from + 8) + "|" + text(20, from, from + 8);
  }
};

TEST_F(AdvancedPagingScreenTest, AsOpened) {
  EXPECT_FALSE(open());
  EXPECT_EQ(text(8, 29, 49), "ADVANCED DUAL-PAGE II");
  EXPECT_EQ(text(9, 29, 49), std::string(21, '\xC4'));
  EXPECT_EQ(text(10, 5, 20), "Tone A.....349.0");
  EXPECT_EQ(text(11, 5, 20), "Tone B.... 553.9") << "under the editor: no dot fill";
  EXPECT_EQ(text(12, 5, 20), "Tone C....1006.9");
  EXPECT_EQ(text(12, 39, 51), "TONE SEQUENCE");
  EXPECT_EQ(text(14, 5, 72), "CHANNEL     AB         AC         CB         CA         B          C");
  for (int c : {5, 14, 25, 36, 47, 58, 69}) EXPECT_EQ(text(15, c, c + 6), kLines7) << c;
  EXPECT_EQ(text(16, 7, 7), "1");
  EXPECT_EQ(text(18, 7, 7), "2");
  EXPECT_EQ(text(20, 6, 10), "ALERT");
  EXPECT_EQ(column(0), "Enabled  |Disabled |Fast Int ");
  EXPECT_EQ(column(1), "Enabled  |Enabled  |1KHz Cont");
  EXPECT_EQ(column(2), "Disabled |Disabled |         ") << "no alert where no channel decodes";
  EXPECT_EQ(session.data.call_alert, (std::array<std::int16_t, 6>{7, 5, 0, 8, 6, 6})) << "a visit changes nothing";
  EXPECT_EQ(column(3), "Disabled |Enabled  |Slow Int ");
  EXPECT_EQ(column(4), "Disabled |Disabled |         ");
  EXPECT_EQ(column(5), "Disabled |Disabled |         ");
  EXPECT_EQ(attr(15, 11), 0x70) << "Tone B is the first field";
  EXPECT_EQ(text(2, 42, 63), "Enter Frequency In Hz.");
  EXPECT_EQ(ui.menu_path, ":ADVANCED DUAL-PAGE");
}

// Tone A or C typed while tone B is blank: the pop-ups in their order, then the refusal.
TEST_F(AdvancedPagingScreenTest, ToneBComesFirst) {
  session.data.paging_tone = {0, 0, 0};
  session.data.call_mask = {0, 0};
  const radio_data before = session.data;
  home();
  entry("330.0");
  EXPECT_FALSE(open());
  EXPECT_TRUE(screen_has("PLEASE NOTE:"));
  EXPECT_TRUE(screen_has("Tone B Must Be Entered Before"));
  EXPECT_TRUE(screen_has("Tone A Or Tone C Can Be Entered."));
  EXPECT_EQ(text(4, 42, 59), std::string(18, ' ')) << "the pop-up comes before the refusal";

  // The first run stopped inside the pop-up. The same entry is played again with F2 to close it,
  // and only then does the refusal show.
  home();
  entry("330.0");
  fkey(2);
  EXPECT_FALSE(open());
  EXPECT_EQ(text(4, 42, 59), "Not A Valid Entry.");
  EXPECT_EQ(text(10, 15, 20), " Blank");
  EXPECT_EQ(attr(15, 10), 0x70) << "the cursor stays on Tone A";
  // One beep in all: the earlier run never got as far as refusing.
  EXPECT_EQ(platform.beeps(), 1);

  home();
  entry("2000.0");
  EXPECT_FALSE(open());
  EXPECT_TRUE(screen_has("The Frequency Entered Is An Invalid")) << "the invalid-frequency warning first";
  EXPECT_TRUE(screen_has("1199.0-1201.0 Hz and 1993.5-2006.6 Hz."));
  home();
  entry("2000.0");
  fkey(2);
  EXPECT_FALSE(open());
  EXPECT_TRUE(screen_has("PLEASE NOTE:")) << "then the tone-B note";
  // Comparing the whole record shows that refused entries change nothing, and the state still says
  // loaded rather than changed.
  EXPECT_EQ(session.data, before);
  EXPECT_EQ(session.codeplug_state, CP_LOADED);
}

// Tones 2043.8 Hz (B) and 349.0 Hz (A), with 192.8 Hz refused on tone C: only AB and B.
TEST_F(AdvancedPagingScreenTest, TwoTonesOfferAbAndB) {
  session.data.paging_tone = {0, 0, 0};
  // Channel 2 keeps its AB bit although no tone is set. The bit stays hidden while AB is not
  // offered and shows as Enabled once A joins B.
  session.data.call_mask = {0, kMaskAB};
  entry("2043.8");
  EXPECT_FALSE(open());
  EXPECT_EQ(text(11, 5, 20), "Tone B....2043.8");
  EXPECT_EQ(column(4), "Disabled |Disabled |         ") << "B alone";
  // The stored AB bit alone does not bring the column up; tone A is still blank.
  EXPECT_EQ(column(0), "         |         |         ");
  EXPECT_EQ(session.data.paging_tone[1], 20438);
  EXPECT_EQ(session.codeplug_state, CP_CHANGED);

  entry("192.8");  // tone C now; below the paging range
  home();
  entry("349");
  EXPECT_FALSE(open());
  EXPECT_EQ(text(12, 5, 20), "Tone C.....Blank");
  EXPECT_EQ(text(10, 5, 20), "Tone A.....349.0");
  EXPECT_EQ(session.data.paging_tone, (std::array<std::int16_t, 3>{3490, 20438, 0}));
  EXPECT_EQ(column(0), "Disabled |Enabled  |Fast Int ") << "AB, with its alert: channel 2 decodes it";
  EXPECT_EQ(column(4), "Disabled |Disabled |         ");
  for (int c : {1, 2, 3, 5}) EXPECT_EQ(column(c), "         |         |         ") << c;
  EXPECT_EQ(platform.beeps(), 1) << "192.8 Hz refused";
}

TEST_F(AdvancedPagingScreenTest, BlankingTones) {
  home();
  enter();
  entry("B");  // tone B while A and C are set: refused
  EXPECT_FALSE(open());
  EXPECT_EQ(text(4, 42, 59), "Not A Valid Entry.");
  EXPECT_EQ(session.data.paging_tone[1], 5539);

  home();
  // Typing 0 blanks a tone just as B does. It is allowed for tone A because B stays set, and it
  // takes away AB, AC and CA, the types that use A.
  entry("0");  // tone A while B and C are set
  EXPECT_FALSE(open());
  EXPECT_EQ(text(10, 5, 20), "Tone A.....Blank");
  EXPECT_EQ(session.data.paging_tone[0], 0);
  EXPECT_EQ(column(0), "         |         |         ");
  EXPECT_EQ(column(1), "         |         |         ");
  EXPECT_EQ(column(3), "         |         |         ");
  EXPECT_EQ(column(2), "Disabled |Disabled |         ");
  EXPECT_EQ(column(4), "Disabled |Disabled |         ");
  EXPECT_EQ(column(5), "Disabled |Disabled |         ");
  EXPECT_EQ(text(14, 5, 72), "CHANNEL     AB         AC         CB         CA         B          C")
      << "the headings stay";
}

TEST_F(AdvancedPagingScreenTest, TonesStepThroughThePagingTable) {
  // Up and down replace the tone by its table neighbour and store it at once, so one run can step
  // two fields.
  session.data.paging_tone[0] = 2885;  // the first table tone
  up();                                // Tone B, 553.9 Hz
  home();
  down();
  EXPECT_FALSE(open());
  EXPECT_EQ(session.data.paging_tone, (std::array<std::int16_t, 3>{28400, 5691, 10069}))
      << "569.1 Hz follows 553.9 Hz; down from 288.5 Hz wraps to 2840.0 Hz";
  EXPECT_EQ(text(11, 5, 20), "Tone B.....569.1");
  EXPECT_EQ(text(10, 15, 20), "2840.0");
}

// Channel fields bring alerts in and out; closing settles masks and alerts.
TEST_F(AdvancedPagingScreenTest, AShorterToneTypedOverALongerOneIsTheToneStored) {
  entry("600.0");  // over " 553.9": the old value's last 9 is not read
  EXPECT_FALSE(open());
  EXPECT_EQ(session.data.paging_tone[1], 6000);
  EXPECT_EQ(text(11, 5, 20), "Tone B.....600.0");
}

TEST_F(AdvancedPagingScreenTest, ChannelsAndAlertsAtClosing) {
  enter_times(8);  // from Tone B to CB on channel 1
  up();
  EXPECT_FALSE(open());
  EXPECT_EQ(column(2), "Enabled  |Disabled |1KHz Cont") << "CB's alert, stored as 0, appears";
  EXPECT_EQ(session.data.call_mask[0], kMaskAC | kMaskAB | kMaskCB);
  EXPECT_EQ(session.data.call_alert[kCallCB], 0) << "settled only at closing";

  enter_times(2);  // AB on channel 1
  down();
  EXPECT_FALSE(open());
  EXPECT_EQ(column(0), "Disabled |Disabled |         ") << "AB decoded by neither channel: no alert";
  EXPECT_EQ(session.data.call_mask[0], kMaskAC | kMaskCB);
  EXPECT_EQ(session.data.call_alert[kCallAB], 7);

  // Closing settles them after a visit with an entry: CB on channel 1 off and on again.
  enter_times(7);  // AB's alert is hidden now
  down();
  up();
  fkey(10);
  EXPECT_TRUE(open());
  EXPECT_EQ(session.data.call_mask[0], kMaskAC | kMaskCB);
  EXPECT_EQ(session.data.call_mask[1], kMaskAC | kMaskCA);
  EXPECT_EQ(session.data.call_alert, (std::array<std::int16_t, 6>{0, 5, 5, 8, 0, 0}));
}

TEST_F(AdvancedPagingScreenTest, HelpOnEveryField) {
  std::vector<int> topics;
  ui.hooks.help = [&](ui::KeyCode, int topic, int key_set) {
    topics.push_back(topic);
    EXPECT_EQ(key_set, 24);
  };
  home();
  for (int n = 0; n < 18; ++n) {  // the shown fields, from Tone A
    fkey(1);
    enter();
  }
  EXPECT_FALSE(open());
  EXPECT_EQ(topics, (std::vector<int>{6001, 6001, 6001, 6002, 6002, 6003, 6002, 6002, 6003, 6002, 6002, 6002, 6002,
                                      6003, 6002, 6002, 6002, 6002}));
}

}  // namespace
}  // namespace orvk20::screens
