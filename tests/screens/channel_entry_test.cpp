/*
 * Checks how single fields of the channel screen take typed text and arrow steps. A buffer goes in
 * as typed and, when the entry is accepted, comes back as the field shows it, together with a
 * verdict. Squelch codes go through a work record with one value for ACG and one for NCG; receive
 * frequencies are held against the band limits, in tenths of a megahertz, and stored in kHz.
 */
#include "screens/channel_entry.h"

#include <gtest/gtest.h>

namespace orvk20::screens {
namespace {

using codeplug::kSquelchAcg;
using codeplug::kSquelchNcg;

struct CodeCase {
  std::int16_t type;
  const char* typed;
  const char* shown;   // the field before the edit
  const char* result;  // nullptr: refused
  std::int32_t work;   // the side's work value afterwards
};

TEST(CodeEntry, AcgAndNcgEntries) {
  // Digits without a point may be read as hertz or as tenths: 67 gives 67.0, but 1928 gives 192.8.
  // A 0 blanks an ACG field yet is refused for NCG. The text 23ank is what typing 23 over Blank
  // leaves, and it is not taken for 23.
  const CodeCase cases[] = {
      {kSquelchAcg, "192.8   ", "Blank   ", "192.8 7A", 1928}, {kSquelchAcg, "7A      ", "Blank   ", "192.8 7A", 1928},
      {kSquelchAcg, "192.83  ", "Blank   ", "192.8 7A", 1928}, {kSquelchAcg, "1928    ", "Blank   ", "192.8 7A", 1928},
      {kSquelchAcg, "1000    ", "Blank   ", "100.0 1Z", 1000}, {kSquelchAcg, "67      ", "Blank   ", " 67.0 XZ", 670},
      {kSquelchAcg, "192.8 M1", "192.8 7A", "203.5 M1", 2035},  // only the code part changed
      {kSquelchAcg, "100.5   ", "Blank   ", "100.5   ", 1005},  // off the table, in range
      {kSquelchAcg, "100.45  ", "Blank   ", "100.4   ", 1004},  // halves to even
      {kSquelchAcg, " 66.96  ", "Blank   ", nullptr, 1862},     // below 67.0 as typed
      {kSquelchAcg, " 66.9   ", "Blank   ", nullptr, 1862},    {kSquelchAcg, "225.8   ", "Blank   ", nullptr, 1862},
      {kSquelchAcg, "7Q      ", "Blank   ", nullptr, 1862},    {kSquelchAcg, "0       ", "192.8 7A", "Blank   ", 1862},
      {kSquelchAcg, "B       ", "192.8 7A", "Blank   ", 1862}, {kSquelchNcg, "23      ", "Blank   ", "023     ", 23},
      {kSquelchNcg, "23ank   ", "Blank   ", nullptr, 754},     {kSquelchNcg, "023     ", "Blank   ", "023     ", 23},
      {kSquelchNcg, "24      ", "Blank   ", nullptr, 754},     {kSquelchNcg, "0       ", "Blank   ", nullptr, 754},
      {kSquelchNcg, "B       ", "754     ", "Blank   ", 754},
  };
  for (const CodeCase& c : cases) {
    // These starting values show whether the work record was touched: a refused or blanked entry
    // must leave 1862 or 754 in place.
    CodeWork work = code_work(1862, 754);
    std::string buffer = c.typed;
    const Verdict v = accept_code(work, c.type, buffer, c.shown);
    EXPECT_EQ(v.accepted, c.result != nullptr) << c.typed;
    if (c.result) {
      EXPECT_EQ(buffer, c.result) << c.typed;
    }
    EXPECT_EQ(c.type == kSquelchAcg ? work.acg_tone : work.ncg_code, c.work) << c.typed;
  }
}

TEST(CodeEntry, SteppingThroughTheTables) {
  std::string buffer;
  // The buffer is still empty here, so the step starts from the work value: 192.8 goes to 203.5.
  EXPECT_TRUE(step_code(code_work(1928, 0), kSquelchAcg, buffer, true).accepted);
  EXPECT_EQ(buffer, "203.5 M1");
  EXPECT_TRUE(step_code(code_work(670, 0), kSquelchAcg, buffer, false).accepted);
  EXPECT_EQ(buffer, "225.7 M4") << "wraps below the first";
  EXPECT_TRUE(step_code(code_work(0, 754), kSquelchNcg, buffer, true).accepted);
  EXPECT_EQ(buffer, "023     ") << "wraps past the last";
  buffer = "100.5   ";
  EXPECT_FALSE(step_code(code_work(1005, 0), kSquelchAcg, buffer, true).accepted) << "a tone off the table";
  EXPECT_EQ(buffer, "100.5   ");
}

TEST(ReceiveFrequency, OscillatorPromptsAndStepsByBand) {
  EXPECT_EQ(rx_frequency_prompt("V41RZA7110_Z"), 20);
  EXPECT_EQ(rx_frequency_prompt("V33RZA7120_Z"), 21);
  EXPECT_EQ(rx_frequency_prompt("V44RZA7120_Z"), 22);
  // A model of no known band gets the same prompt as the V44 one.
  EXPECT_EQ(rx_frequency_prompt("VXXRZA7120_Z"), 22);

  codeplug::radio_data d;
  d.band_lower_limit = 300;
  d.band_upper_limit = 500;
  std::string buffer = " Blank  ";
  // From blank, a step down enters the band at its upper edge.
  EXPECT_TRUE(step_rx_frequency(d, buffer, false, " 30.0000", " 50.0000").accepted);
  EXPECT_EQ(buffer, " 50.0000");
  const Verdict past = step_rx_frequency(d, buffer, true, " 30.0000", " 50.0000");
  EXPECT_FALSE(past.accepted);
  EXPECT_EQ(past.status, ui::kStatusBlankRxFrequency);
  EXPECT_TRUE(step_rx_frequency(d, buffer, false, " 30.0000", " 50.0000").accepted);
  // This also shows that the refused step left 50.0000 in the buffer, since a step down from blank
  // would have given 50.0000 again.
  EXPECT_EQ(buffer, " 49.9999");
}

TEST(ReceiveFrequency, TypedIsKeptAsTyped) {
  struct Case {
    const char* typed;
    float khz;          // exactly representable: the number as typed
    const char* shown;  // to 100 Hz, halves up
  };
  // The fractions are quarters of a kHz, which a float holds exactly, so the stored values can be
  // compared for equality.
  const Case cases[] = {
      {"35.00625", 35006.25f, " 35.0063"},
      {"49.99375", 49993.75f, " 49.9938"},
      {"30", 30000.0f, " 30.0000"},
      {"48.2   ", 48200.0f, " 48.2000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    codeplug::radio_data d;
    d.band_lower_limit = 300;
    d.band_upper_limit = 500;
    codeplug::radio_header h;
    std::string buffer = c.typed;
    buffer.resize(8, ' ');
    EXPECT_TRUE(accept_rx_frequency(d, h, 1, buffer, false, ui::kStatusBlankRxFrequency).accepted);
    // The stored number keeps more than the field shows: 35006.25 kHz, not the 35006.3 of the
    // display.
    EXPECT_EQ(h.rx_frequency[1], c.khz);
    EXPECT_EQ(buffer, c.shown);
    EXPECT_TRUE(d.rx_freq_changed[1]);
    EXPECT_EQ(open_rx_frequency(d, h, 1), c.shown) << "the next opening shows the same";
  }
}

}  // namespace
}  // namespace orvk20::screens
