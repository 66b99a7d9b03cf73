/*
 * Plays keys into the PTT encoding screen and checks the text shown, the radio data stored and the
 * entries refused. The fixture fills a session with known tones, times and channel settings; a
 * test queues its keys, and open() then runs the screen until they run out. Keys must therefore be
 * queued before open(), and the checks come after it. A later open() starts again on tone 1, while
 * the session and the beep count carry over.
 */
#include "screens/ptt_encoding_screen.h"

#include <vector>

#include "screens/screen_fixture.h"

namespace orvk20::screens {
namespace {

using namespace codeplug;

class PttEncodingScreenTest : public testing::ScreenFixture {
 protected:
  PttEncodingScreenTest() {
    radio_data& d = session.data;
    d.opt_ptt_encoding = true;
    // Tones are held in tenths of a hertz, so 10500 is shown as 1050.0, and 0 stands for a blank
    // tone.
    d.five_tone_freq = {10500, 15000, 2885, 14729, 9500};
    d.five_tone_ms = {100, 100, 100, 100, 200};
    d.five_tone_gap_ms = 0;
    d.dtmf_digits = {'1', '2', '3', '4', '5', 255, 255, 255, 255, 255};
    d.dtmf_digit_ms = 100;
    d.dtmf_gap_ms = 50;
    d.repeater_delay_ms = 350;
    d.ptt_dtmf = {false, true};
    d.ptt_five_tone = {true, false};
  }
  // True when the screen was left, false when it waits for a key.
  bool open() {
    return !stops_waiting([&] { pttenc(ui, session, 5); });
  }
  // Tone i (from 1) and its duration as shown.
  std::string tone_row(int i) const { return text(13 + i, 16, 21) + "|" + text(13 + i, 27, 31); }
};

// A value too wide for its field fills it with asterisks, since cutting off digits would show a
// different, believable number. 486000.0 needs eight places where the tone field has six.
TEST_F(PttEncodingScreenTest, AToneTooWideForItsFieldIsNotShownAsAnother) {
  session.data.five_tone_freq[1] = 4860000;  // 486000.0 Hz, as a damaged word can decode
  session.data.dtmf_digit_ms = 123456;
  EXPECT_FALSE(open());
  EXPECT_EQ(tone_row(2), "******|100  ");
  EXPECT_EQ(text(13, 74, 77), "****");
}

TEST_F(PttEncodingScreenTest, AsOpened) {
  EXPECT_FALSE(open());
  EXPECT_EQ(text(8, 30, 41), "PTT ENCODING");
  EXPECT_EQ(text(9, 30, 41), std::string(12, '\xC4'));
  EXPECT_EQ(text(10, 5, 18), "5 TONE ENCODER");
  EXPECT_EQ(text(10, 43, 50), "DTMF ANI");
  EXPECT_EQ(text(12, 14, 22), "FREQUENCY");
  EXPECT_EQ(text(12, 25, 32), "DURATION");
  EXPECT_EQ(text(16, 43, 49), "GENERAL");
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(text(13 + i, 6, 11), "TONE " + std::to_string(i));
  EXPECT_EQ(tone_row(1), "1050.0|100  ");
  EXPECT_EQ(tone_row(2), "1500.0|100  ");
  EXPECT_EQ(tone_row(3), "288.5 |100  ");
  EXPECT_EQ(tone_row(4), "1472.9|100  ");
  EXPECT_EQ(tone_row(5), "950.0 |200  ");
  EXPECT_EQ(text(20, 6, 30), "INTER-TONE DELAY........0");
  EXPECT_EQ(text(12, 44, 77), "DIGIT SEQUENCE..........12345     ");
  EXPECT_EQ(text(13, 44, 77), "DIGIT DURATION.................100");
  EXPECT_EQ(text(14, 44, 77), "INTER-TONE DELAY................50");
  EXPECT_EQ(text(17, 44, 77), "REPEATER ACCESS DELAY..........350");
  EXPECT_EQ(text(19, 44, 77), "CHANNEL 1 ENABLE............5 Tone");
  EXPECT_EQ(text(20, 44, 77), "CHANNEL 2 ENABLE..........DTMF ANI");
  // attr() takes the column before the row, the reverse of text(); 0x70 is black on light grey,
  // the colour of the field being edited.
  EXPECT_EQ(attr(16, 14), 0x70) << "tone 1 is the first field";
  EXPECT_EQ(prompt_text(), "Enter Frequency In Hz.");
}

TEST_F(PttEncodingScreenTest, MillisecondPromptInTheMessageLines) {
  enter_times(5);  // duration of tone 1
  EXPECT_FALSE(open());
  EXPECT_EQ(prompt_text(), "Enter Value In Milliseconds Or");
  EXPECT_EQ(text(3, 42, 72), "Use UP / DOWN Arrows To Select.");

  // The fields run through five tones, five durations and the inter-tone delay, so eleven Enters
  // from tone 1 reach the digit sequence.
  enter_times(11);  // digit sequence
  EXPECT_FALSE(open());
  EXPECT_EQ(prompt_text(), "Enter Value.");
  EXPECT_EQ(text(3, 42, 72), std::string(31, ' '));
}

TEST_F(PttEncodingScreenTest, TonesFillFromToneOneUp) {
  session.data.five_tone_freq = {0, 0, 0, 0, 0};
  enter();
  // A tone is taken only when the one before it is set, so the entry is refused and tone 2 stays
  // 0.
  entry("1000.0");  // tone 2 while tone 1 is blank
  EXPECT_FALSE(open());
  EXPECT_EQ(status_text(), "Not A Valid Entry.");
  EXPECT_EQ(text(15, 16, 21), "Blank ") << "the old value back in the editor";
  EXPECT_EQ(text(14, 27, 31), "     ") << "no duration beside a blank tone";
  EXPECT_EQ(session.data.five_tone_freq[1], 0);

  up();  // on blank tone 1
  EXPECT_FALSE(open());
  EXPECT_EQ(tone_row(1), "850.0 |100  ") << "the stepped tone in its display form, its duration shown";
  EXPECT_EQ(session.data.five_tone_freq[0], 8500);
  EXPECT_EQ(session.codeplug_state, CP_CHANGED);

  enter();
  entry("1006.9");  // a paging table tone
  entry("1025.0");  // tone 3: neither on the 50 Hz steps nor in the table
  entry("2100.0");
  home();
  entry("B");  // tone 1 while tone 2 is set
  EXPECT_FALSE(open());
  EXPECT_EQ(session.data.five_tone_freq, (std::array<std::int32_t, 5>{8500, 10069, 0, 0, 0}));
  EXPECT_EQ(tone_row(2), "1006.9|100  ");
  EXPECT_EQ(text(16, 16, 21), "Blank ");
  // The first 1000.0, then 1025.0, 2100.0 and B are the four refusals; the count runs through the
  // whole test.
  EXPECT_EQ(platform.beeps(), 4);

  enter();
  entry("0");  // tone 2 is the last one set
  EXPECT_FALSE(open());
  EXPECT_EQ(tone_row(2), "Blank |     ") << "its duration goes with it";
  EXPECT_EQ(session.data.five_tone_freq[1], 0);
}

TEST_F(PttEncodingScreenTest, DurationsAndDelaysAtTheirLimits) {
  enter_times(5);
  entry("75   ");
  EXPECT_FALSE(open());
  EXPECT_EQ(status_text(), "Not A Valid Entry.");
  EXPECT_EQ(session.data.five_tone_ms[0], 100);

  enter_times(5);
  entry("4200");
  key(platform::scan::kShiftTab);
  up();
  EXPECT_FALSE(open());
  EXPECT_EQ(session.data.five_tone_ms[0], 4200);
  EXPECT_EQ(text(14, 27, 31), "4200 ") << "UP on 4200 stays";

  enter_times(10);  // inter-tone delay of the 5-tone sequence, at 0
  down();
  enter_times(2);  // digit duration
  // 1050 is refused here although a tone duration takes 4200: the two kinds of duration have
  // different limits.
  entry("1050");
  EXPECT_FALSE(open());
  EXPECT_EQ(session.data.five_tone_gap_ms, 0) << "DOWN on 0 stays";
  EXPECT_EQ(session.data.dtmf_digit_ms, 100);
  EXPECT_EQ(status_text(), "Not A Valid Entry.");
}

TEST_F(PttEncodingScreenTest, DigitSequenceAndChannels) {
  enter_times(11);
  entry("12 34");
  EXPECT_FALSE(open());
  EXPECT_EQ(text(12, 68, 77), "12        ");
  // The entry ends at its first space: 34 is dropped, and the free places are filled with 32, the
  // character code of a space, not with 255.
  EXPECT_EQ(session.data.dtmf_digits, (std::array<std::int32_t, 10>{'1', '2', 32, 32, 32, 32, 32, 32, 32, 32}));

  enter_times(11);
  entry("12E");
  EXPECT_FALSE(open());
  EXPECT_EQ(status_text(), "Not A Valid Entry.");

  enter_times(15);
  entry("d");  // channel 1, typed in lower case
  up();        // channel 2: DTMF ANI to 5 Tone
  EXPECT_FALSE(open());
  EXPECT_EQ(text(19, 70, 77), "DTMF ANI");
  // Each channel has a flag in both arrays, so a switch has to clear the old flag as well as set
  // the new one.
  EXPECT_EQ(session.data.ptt_dtmf, (std::array<bool, 2>{true, false}));
  EXPECT_EQ(session.data.ptt_five_tone, (std::array<bool, 2>{false, true}));
}

TEST_F(PttEncodingScreenTest, HelpOnEveryField) {
  std::vector<int> topics;
  ui.hooks.help = [&](ui::KeyCode, int topic, int key_set) {
    topics.push_back(topic);
    EXPECT_EQ(key_set, 24);
  };
  // Each of the 17 fields gets F1 and then Enter; the tones share topic 7001, their durations 7002
  // and the two channels 7008.
  for (int n = 0; n < 17; ++n) {
    fkey(1);
    enter();
  }
  EXPECT_FALSE(open());
  EXPECT_EQ(topics, (std::vector<int>{7001, 7001, 7001, 7001, 7001, 7002, 7002, 7002, 7002, 7002, 7003, 7004, 7005,
                                      7006, 7007, 7008, 7008}));
}

}  // namespace
}  // namespace orvk20::screens
