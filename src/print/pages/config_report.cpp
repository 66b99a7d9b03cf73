/*
 * Formats the codeplug in memory as one printed page. write_configuration prints the header and
 * customer lines, then takes one of two paths: a talkback radio gets a single short section, any
 * other radio the timer, one of two paging sections, the PTT section if that option is on, and the
 * channel table. The section writers share the printer layer's line and column, so the order of
 * the calls is the order on the page. The small text helpers only turn stored values into strings.
 */
#include "print/pages/config_report.h"

#include <cmath>
#include <string_view>

#include "codeplug/acg.h"
#include "codeplug/ncg.h"
#include "codeplug/text.h"

namespace orvk20::print {

namespace {
using codeplug::radio_data;

constexpr int kRuleLength = 77;

std::string tone6(std::int32_t tenths) {
  return codeplug::tenths_text(tenths, 6, ' ');
}

// Tenths of Hz with one decimal and no leading blanks.
std::string tone_plain(std::int32_t tenths) {
  // For example, 1000 gives "100.0" and 1234 gives "123.4".
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

// A type that is neither ACG nor NCG prints as CSQ, unknown values included.
std::string_view squelch_name(std::int16_t type) {
  switch (type) {
    case codeplug::kSquelchAcg:
      return "ACG";
    case codeplug::kSquelchNcg:
      return "NCG";
    default:
      return "CSQ";
  }
}

// The type decides which value counts: NCG reads the code, ACG the tone. Any other type gives an
// empty text, which leaves the column blank.
std::string code_text(std::int16_t type, std::int16_t tone, std::int16_t code) {
  if (type == codeplug::kSquelchNcg) return codeplug::ncg_text(code);
  if (type != codeplug::kSquelchAcg) return {};
  std::string text = codeplug::acg_text(tone);
  // When acg_text answers with its blank text, the tone is printed as a number instead.
  return text == " Blank  " ? tone_plain(tone) : text;
}

std::string frequency_text(const codeplug::radio_header& header, const radio_data& d, int channel) {
  const float khz = header.rx_frequency[channel];
  // A frequency in the header is shown only if the channel's changed flag is set as well; without
  // it even a nonzero value prints as blank.
  if (khz == 0 || !d.rx_freq_changed[channel]) return " Blank  ";
  return mhz_text(khz);
}

std::string tone_c_text(const radio_data& d) {
  return d.paging_tone[2] == 0 ? " Blank" : tone6(d.paging_tone[2]) + " Hz";
}

std::string enable_text(const radio_data& d, int channel) {
  // 5 Tone is tested first, so it is what prints when both encoders are set for a channel.
  if (d.ptt_five_tone[channel]) return " 5 Tone";
  return d.ptt_dtmf[channel] ? " DTMF ANI" : " None";
}

void line(PrinterLayer& p, std::string_view text) {
  p.print_text(text);
  p.print_newline(1);
}

// Reads channel 1 alone, index 0 of the arrays. timer_seconds[1] is printed here as the
// conversation timer, while for other radios the same entry is the time out timer.
void talkback_section(PrinterLayer& p, const radio_data& d, const codeplug::radio_header& header) {
  line(p, "CONVERSATION TIMER  : " + std::to_string(d.timer_seconds[1]) + " Seconds");
  line(p, "DUAL-PAGE II A,B    : " + tone6(d.paging_tone[0]) + " - " + tone6(d.paging_tone[1]) + " Hz");
  line(p, "DUAL-PAGE II C      : " + tone_c_text(d));
  line(p, "Rx Frequency        : " + frequency_text(header, d, 0));
  line(p, "Tx SQUELCH          : " + std::string(squelch_name(d.tx_squelch_type[0])));
  line(p, "Tx CODE             : " + code_text(d.tx_squelch_type[0], d.tx_tone[0], d.tx_code[0]));
}

// The switch covers tones A and B only; tone C prints in either case.
void paging_section(PrinterLayer& p, const radio_data& d) {
  if (d.dual_page_enabled) {
    line(p, "DUAL-PAGE II A,B    :  " + tone6(d.paging_tone[0]) + " - " + tone6(d.paging_tone[1]) + " Hz");
  } else {
    line(p, "DUAL-PAGE II A,B    :  Disabled");
  }
  line(p, "DUAL-PAGE II C      : " + tone_c_text(d));
}

void advanced_paging_section(PrinterLayer& p, const radio_data& d) {
  p.print_newline(1);
  line(p, "DUAL-PAGE II");
  constexpr std::string_view kToneNames[] = {"A", "B", "C"};
  for (int i = 0; i < 3; ++i) {
    const std::string value = d.paging_tone[i] == 0 ? "Blank" : tone6(d.paging_tone[i]) + " Hz";
    line(p, "  Tone " + std::string(kToneNames[i]) + " : " + value);
  }
  line(p, "  CHANNEL     AB        AC        CB        CA        B         C   ");
  line(p, "  -------  -------   -------   -------   -------   -------   -------");
  // AB, AC, CB, CA, B, C: the order of the columns and of call_alert.
  constexpr std::int16_t kColumnMasks[] = {codeplug::kMaskAB, codeplug::kMaskAC, codeplug::kMaskCB,
                                           codeplug::kMaskCA, codeplug::kMaskB,  codeplug::kMaskC};
  for (int channel = 0; channel < 2; ++channel) {
    std::string row = "    " + std::to_string(channel + 1) + "     ";
    // Both words are padded to ten characters, so the columns stay in line whichever bits are set.
    for (std::int16_t mask : kColumnMasks) row += (d.call_mask[channel] & mask) ? "Enabled   " : "Disabled  ";
    line(p, row);
  }
  constexpr std::string_view kAlerts[] = {"1KHz Cont ", "2KHz Cont ", "Fast Int  ", "Slow Int  "};
  std::string row = "  ALERT   ";
  // Alert codes 5 to 8 pick entries 0 to 3, so 6 prints "2KHz Cont ". Any other code prints ten
  // blanks, which keeps the alerts after it under their own columns.
  for (std::int16_t alert : d.call_alert) row += alert >= 5 && alert <= 8 ? kAlerts[alert - 5] : "          ";
  line(p, row);
}

// The first zero ends the sequence, and values that are not DTMF digits are left out without
// ending it: '1', 7, 'A', 0, '5' gives "1A".
std::string dtmf_sequence(const radio_data& d) {
  std::string digits;
  for (std::int32_t c : d.dtmf_digits) {
    if (c == 0) break;
    const bool valid = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'D') || c == '*' || c == '#';
    if (valid) digits += static_cast<char>(c);
  }
  return digits;
}

// Here i counts from 0 and is printed from 1. A tone of 0 prints as Blank, and its duration is
// left out.
std::string five_tone_row(const radio_data& d, int i) {
  std::string row = " TONE " + std::to_string(i + 1) + "    ";
  const std::int32_t tone = d.five_tone_freq[i];
  row += tone == 0 ? "Blank " : tone6(tone);
  row += "      ";
  if (tone != 0) row += std::to_string(d.five_tone_ms[i]);
  return row + "  ";
}

// Two blocks stand side by side, the five tones on the left, the DTMF and general settings on the
// right. Each line call carries a piece of both, so moving one also changes what stands beside it.
void ptt_section(PrinterLayer& p, const radio_data& d) {
  p.print_newline(1);
  line(p, "PTT ENCODING");
  line(p, "  5 TONE ENCODER                     DTMF ANI");
  line(p, "        FREQUENCY  DURATION           DIGIT SEQUENCE        : " + dtmf_sequence(d));
  line(p, "                                      DIGIT DURATION        : " + std::to_string(d.dtmf_digit_ms) + " ms");
  line(p, five_tone_row(d, 0) + "         INTER-TONE DELAY      : " + std::to_string(d.dtmf_gap_ms) + " ms");
  line(p, five_tone_row(d, 1));
  line(p, five_tone_row(d, 2) + "        GENERAL");
  line(p, five_tone_row(d, 3) + "         REPEATER ACCESS DELAY : " + std::to_string(d.repeater_delay_ms) + " ms");
  line(p, five_tone_row(d, 4));
  line(p, "                                      CHANNEL 1 ENABLE      : " + enable_text(d, 0));
  line(p, " INTER-TONE DELAY  : " + std::to_string(d.five_tone_gap_ms) + " ms" +
              "             CHANNEL 2 ENABLE      : " + enable_text(d, 1));
}

// If the line has already reached the column, print_tab adds nothing and the text follows
// directly.
void at(PrinterLayer& p, int column, std::string_view text) {
  p.print_tab(column);
  p.print_text(text);
}

void channel_table(PrinterLayer& p, const radio_data& d, const codeplug::radio_header& header) {
  struct Heading {
    int column;
    std::string_view text;
    int dashes;
  };
  constexpr Heading kHeadings[] = {{3, "CHANNEL", 7},    {12, "RX FREQ", 7},     {24, "RX SQUELCH", 10},
                                   {36, "RX CODE", 7},   {48, "TX SQUELCH", 10}, {60, "TX CODE", 7},
                                   {69, "DUAL-PAGE", 10}};
  p.print_newline(1);
  // One table drives both passes, so the dashes start in the same column as their heading.
  for (const Heading& h : kHeadings) at(p, h.column, h.text);
  p.print_newline(1);
  for (const Heading& h : kHeadings) {
    p.print_tab(h.column);
    p.print_repeat(h.dashes, '-');
  }
  p.print_newline(2);
  for (int c = 0; c < 2; ++c) {
    at(p, 4, std::to_string(c + 1));
    at(p, 12, frequency_text(header, d, c));
    // Squelch names are three letters, set two columns in from their ten-character headings.
    at(p, 26, squelch_name(d.rx_squelch_type[c]));
    at(p, 36, code_text(d.rx_squelch_type[c], d.rx_tone[c], d.rx_code[c]));
    at(p, 50, squelch_name(d.tx_squelch_type[c]));
    at(p, 60, code_text(d.tx_squelch_type[c], d.tx_tone[c], d.tx_code[c]));
    // One call bit of any kind is enough for Enabled.
    at(p, 69, d.call_mask[c] != 0 ? "Enabled" : "Disabled");
    p.print_newline(2);
  }
}
}  // namespace

std::string mhz_text(float khz) {
  // A float times ten is exact in a double, and so is adding the half.
  const auto tenths = static_cast<long long>(std::floor(static_cast<double>(khz) * 10.0 + 0.5));
  // A negative value prints as "0.0000".
  const long long v = tenths < 0 ? 0 : tenths;
  std::string decimals = std::to_string(v % 10000);
  // The remainder loses its leading zeros and gets them back here: 151006.25 gives 1510063 tenths,
  // remainder 63, padded to "0063", so "151.0063".
  decimals.insert(0, 4 - decimals.size(), '0');
  return std::to_string(v / 10000) + "." + decimals;
}

void write_configuration(PrinterLayer& p, const HeaderFacts& facts, const platform::DateTime& now, const radio_data& d,
                         const codeplug::radio_header& header, const CustomerLines& customer) {
  p.print_header(facts, now, true, "", "CONFIGURATION SUMMARY");
  for (const std::string& text : customer) {
    // Empty and all-blank customer lines take up no row on the page.
    if (text.find_first_not_of(' ') != std::string::npos) line(p, text);
  }
  p.print_repeat(kRuleLength, '-');
  p.print_newline(2);
  line(p, std::string("GOOD RADIO ALERT    : ") + (d.good_radio_alert ? "Enabled" : "Disabled"));
  const bool talkback = codeplug::talkback_radio(d);
  if (talkback) {
    talkback_section(p, d, header);
  } else {
    const std::int16_t timer = d.timer_seconds[1];
    // A timer of 0 is printed as Disabled here, while talkback_section prints its seconds as they
    // are.
    line(p, "TIME OUT TIMER      : " + (timer == 0 ? std::string("Disabled") : std::to_string(timer) + " Seconds"));
    if (d.opt_advanced_paging) {
      advanced_paging_section(p, d);
    } else {
      paging_section(p, d);
    }
    if (d.opt_ptt_encoding) ptt_section(p, d);
    channel_table(p, d, header);
  }
  // The summary counts as page 1 of 1, whichever sections were printed.
  p.print_page_end(1, 1);
}

}  // namespace orvk20::print
