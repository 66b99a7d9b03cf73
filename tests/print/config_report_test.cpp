/*
 * Checks the text of the configuration summary line by line, and that it keeps its pages when
 * turned into a PDF. The report tests set fields of `data` and `header`, write the summary through
 * a PrinterLayer into a recording printer, and compare the recorded lines with literal text. Two
 * further tests send the same recording through the program's own PDF writer and through the CUPS
 * text filter, and skip themselves where the tools are not installed. The last checks the rounding
 * of frequencies alone.
 */
#include "print/pages/config_report.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/host_printer_pdf.h"
#include "print/recording_printer.h"
#include "support/pdf_reader.h"

namespace orvk20::print {
namespace {

const std::string kDashes(77, '-');

// A line with each text placed at its 1-based column, blanks between.
std::string columns(std::initializer_list<std::pair<int, std::string>> items) {
  std::string line;
  for (const auto& [column, text] : items) {
    // Pads up to the column, but would also cut a line that already reaches past it, so the items
    // must come in rising order without overlap. {3, "CHANNEL"} fills columns 3 to 9, then two
    // blanks lead up to column 12.
    line.resize(column - 1, ' ');
    line += text;
  }
  return line;
}

// A test changes `data` and `header` first and then calls report(), which reads them at that
// moment. The two helpers compare a run of lines and the rest of a one-page sheet.
struct ReportTest : ::testing::Test {
  std::vector<std::string> report(const CustomerLines& customer = {}) {
    testing::RecordingPrinter port;
    PrinterLayer printer(port);
    // Built from the current fields on each call, so a model number changed by the test reaches
    // the page heading too. Date and time are fixed, which keeps the output the same on any day.
    const HeaderFacts facts{"R02.00.00", header.model_number, data.opt_dtmf_keypad, header.serial_number, ""};
    write_configuration(printer, facts, {2024, 1, 1, 9, 0, 0, 0}, data, header, customer);
    return testing::printed_lines(port.current);
  }
  // The lines from `first`, as many as `expected` has.
  static void expect_lines(const std::vector<std::string>& lines, std::size_t first,
                           const std::vector<std::string>& expected) {
    // Checked first because the loop indexes without a test of its own; too short a report ends
    // the helper here.
    ASSERT_GE(lines.size(), first + expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[first + i], expected[i]) << "line " << first + i;
  }
  static void expect_footer_after(const std::vector<std::string>& lines, std::size_t last_text_line) {
    ASSERT_EQ(lines.size(), 62u);
    // From the line after the text up to 59 all must be blank, so a stray line below the expected
    // text is caught as well.
    for (std::size_t i = last_text_line + 1; i < 60; ++i) EXPECT_EQ(lines[i], "") << "line " << i;
    EXPECT_EQ(lines[60], "  KAVENTRA, Inc." + std::string(50, ' ') + "Page 1 of 1");
    EXPECT_EQ(lines[61], "\f");
  }

  codeplug::radio_data data;
  codeplug::radio_header header{"2731234567", "V33RZA7120_Z", {}};
};

TEST_F(ReportTest, ConventionalRadioWithoutOptions) {
  data.good_radio_alert = true;
  data.timer_seconds = {0, 30, 30, 0};
  // Frequencies are in kHz. Channel 2 has one, but its rx_freq_changed is false, so it prints as
  // Blank.
  header.rx_frequency = {151806.25f, 155000.0f};
  data.rx_freq_changed = {true, false};
  data.rx_squelch_type = {codeplug::kSquelchAcg, codeplug::kSquelchCsq};
  // Tones are in tenths of a hertz: 1928 prints as 192.8 and is followed by its code, 7A.
  data.rx_tone = {1928, 0};
  data.tx_squelch_type = {codeplug::kSquelchNcg, codeplug::kSquelchAcg};
  // Codes are filled up to three digits, so 23 prints as 023.
  data.tx_code = {23, 0};
  data.tx_tone = {0, 1010};
  data.call_mask = {codeplug::kMaskAB, 0};
  // Customer lines that are empty or just blanks are left out, so "Unit 12" follows "ACME RADIO"
  // directly.
  const auto lines = report({"ACME RADIO", "   ", "", "Unit 12"});
  EXPECT_EQ(lines[9], std::string(55, ' ') + "CONFIGURATION SUMMARY");
  expect_lines(
      lines, 11,
      {"  ACME RADIO", "  Unit 12", "  " + kDashes, "", "  GOOD RADIO ALERT    : Enabled",
       "  TIME OUT TIMER      : 30 Seconds", "  DUAL-PAGE II A,B    :  Disabled", "  DUAL-PAGE II C      :  Blank", "",
       columns({{3, "CHANNEL"},
                {12, "RX FREQ"},
                {24, "RX SQUELCH"},
                {36, "RX CODE"},
                {48, "TX SQUELCH"},
                {60, "TX CODE"},
                {69, "DUAL-PAGE"}}),
       columns({{3, "-------"},
                {12, "-------"},
                {24, "----------"},
                {36, "-------"},
                {48, "----------"},
                {60, "-------"},
                {69, "----------"}}),
       "",
       // 151806.25 kHz is 151.80625 MHz: the half rounds up.
       columns({{4, "1"}, {12, "151.8063"}, {26, "ACG"}, {36, "192.8 7A"}, {50, "NCG"}, {60, "023"}, {69, "Enabled"}}),
       "",
       // Not entered since the codeplug was loaded: blank; a tone off the table: its value.
       columns({{4, "2"}, {12, " Blank  "}, {26, "CSQ"}, {36, ""}, {50, "ACG"}, {60, "101.0"}, {69, "Disabled"}}), ""});
  // Sixteen expected lines from 11 on end at 26.
  expect_footer_after(lines, 26);
}

TEST_F(ReportTest, TalkBackRadioPrintsTheShortForm) {
  header.model_number = "V34WEF7110_Z";
  data.busy_tone_radio = true;
  data.timer_seconds = {0, 45, 45, 0};
  // Two tones share a line as 288.5 - 1433.4 Hz; the 0 behind them prints as Blank.
  data.paging_tone = {2885, 14334, 0};
  header.rx_frequency = {451650.0f, 0};
  data.rx_freq_changed = {true, false};
  data.tx_squelch_type = {codeplug::kSquelchNcg, codeplug::kSquelchCsq};
  data.tx_code = {754, 0};
  const auto lines = report();
  // No customer lines are given, so the dashes move up to 11. The short form has no channel table,
  // just labelled lines with the values of the first channel.
  expect_lines(lines, 11,
               {"  " + kDashes, "", "  GOOD RADIO ALERT    : Disabled", "  CONVERSATION TIMER  : 45 Seconds",
                "  DUAL-PAGE II A,B    :  288.5 - 1433.4 Hz", "  DUAL-PAGE II C      :  Blank",
                "  Rx Frequency        : 451.6500", "  Tx SQUELCH          : NCG", "  Tx CODE             : 754"});
  expect_footer_after(lines, 19);
}

TEST_F(ReportTest, AdvancedPagingAndPttEncodingSections) {
  // These two options bring in the sections: the first replaces the two short DUAL-PAGE II lines
  // with a table, the second adds PTT ENCODING below it.
  data.opt_advanced_paging = true;
  data.opt_ptt_encoding = true;
  data.paging_tone = {2885, 0, 14334};
  // The mask is a set of bits: channel 1 joins two and shows AB and C as Enabled, channel 2 has
  // just CA.
  data.call_mask = {codeplug::kMaskAB | codeplug::kMaskC, codeplug::kMaskCA};
  // In the order of the table's columns: 5 to 8 print as names, while 0 and 9 leave their places
  // under AC and C blank.
  data.call_alert = {5, 0, 6, 7, 8, 9};
  // Prints as 41*7: the 'E' is left out and the first 0 ends the sequence, so the '9' behind it
  // does not appear.
  data.dtmf_digits = {'4', '1', 'E', '*', '7', 0, '9', 0, 0, 0};
  data.dtmf_digit_ms = 100;
  data.dtmf_gap_ms = 50;
  data.repeater_delay_ms = 250;
  // Tenths of a hertz again, 12500 being 1250.0. A tone of 0 prints as Blank and takes its
  // duration with it: tone 2 has 100 ms here and none on the page.
  data.five_tone_freq = {12500, 0, 8500, 20500, 0};
  data.five_tone_ms = {200, 100, 50, 4200, 0};
  // Channel 1 has both kinds switched on and prints 5 Tone, so that one wins; channel 2 has DTMF
  // alone.
  data.ptt_five_tone = {true, false};
  data.ptt_dtmf = {true, true};
  const auto lines = report();
  const std::string six(6, ' ');
  // Starts at 14 because the dashes, a blank and the alert line take 11 to 13.
  expect_lines(lines, 14,
               {"  TIME OUT TIMER      : Disabled",
                "",
                "  DUAL-PAGE II",
                "    Tone A :  288.5 Hz",
                "    Tone B : Blank",
                "    Tone C : 1433.4 Hz",
                "    CHANNEL     AB        AC        CB        CA        B         C   ",
                "    -------  -------   -------   -------   -------   -------   -------",
                "      1     Enabled   Disabled  Disabled  Disabled  Disabled  Enabled   ",
                "      2     Disabled  Disabled  Disabled  Enabled   Disabled  Disabled  ",
                "    ALERT   1KHz Cont           2KHz Cont Fast Int  Slow Int            ",
                "",
                "  PTT ENCODING",
                "    5 TONE ENCODER                     DTMF ANI",
                "          FREQUENCY  DURATION           DIGIT SEQUENCE        : 41*7",
                "                                        DIGIT DURATION        : 100 ms",
                "   TONE 1    1250.0" + six + "200  " + "         INTER-TONE DELAY      : 50 ms",
                "   TONE 2    Blank " + six + "  ",
                "   TONE 3     850.0" + six + "50  " + "        GENERAL",
                "   TONE 4    2050.0" + six + "4200  " + "         REPEATER ACCESS DELAY : 250 ms",
                "   TONE 5    Blank " + six + "  ",
                "                                        CHANNEL 1 ENABLE      :  5 Tone",
                "   INTER-TONE DELAY  : 0 ms             CHANNEL 2 ENABLE      :  DTMF ANI",
                "",
                columns({{3, "CHANNEL"},
                         {12, "RX FREQ"},
                         {24, "RX SQUELCH"},
                         {36, "RX CODE"},
                         {48, "TX SQUELCH"},
                         {60, "TX CODE"},
                         {69, "DUAL-PAGE"}})});
}

// Two summaries on one printer are two sheets: as a PDF, two pages whose
// text is the printed text.
TEST_F(ReportTest, TwoSummariesAreTwoPdfPagesOfThePrintedText) {
  if (!testing::pdf_tools_installed()) GTEST_SKIP() << "poppler-utils is not installed";
  testing::RecordingPrinter port;
  PrinterLayer printer(port);
  const HeaderFacts facts{"R02.00.00", header.model_number, false, header.serial_number, ""};
  write_configuration(printer, facts, {2024, 1, 1, 9, 0, 0, 0}, data, header, {"ACME RADIO", "", "Unit 12", ""});
  // Makes the second summary differ from the first, so a page printed twice or in the wrong order
  // would show.
  data.opt_advanced_paging = true;
  data.opt_ptt_encoding = true;
  write_configuration(printer, facts, {2024, 1, 1, 9, 1, 0, 0}, data, header, {});
  const std::string path =
      (std::filesystem::temp_directory_path() / ("orvk20-two-summaries-" + std::to_string(::getpid()) + ".pdf"))
          .string();
  // The stream is a temporary and closes at the end of this statement, so the file is complete
  // before it is read back.
  std::ofstream(path, std::ios::binary) << platform::pdf_document(port.current);
  const testing::PdfContent pdf = testing::read_pdf(path);
  std::filesystem::remove(path);
  EXPECT_EQ(pdf.pages, 2);
  const auto printed = testing::page_words(port.current);
  ASSERT_EQ(printed.size(), 2u);
  // The first summary was written at 09:00 and the second at 09:01, so this also fixes their
  // order.
  EXPECT_EQ(printed[0][1], "Orvane K20+ Portable 09:00");
  EXPECT_EQ(testing::page_words(pdf.text), printed);
}

// The lp options of the CUPS example in docs/printing.md, as the text
// filter gets them: "name=value" words, one blank apart.
std::string documented_lp_options() {
  std::ifstream doc(ORVK20_PRINTING_DOC);
  std::string line;
  while (std::getline(doc, line)) {
    // The first line with this text decides, and the search ends there.
    if (line.find("ORVK20_LPT1='|lp -d ") == std::string::npos) continue;
    // Cuts off the closing quote, which would otherwise stick to the last option. The text found
    // above holds a quote itself, so rfind() cannot come back empty-handed.
    std::istringstream words(line.substr(0, line.rfind('\'')));
    std::string word;
    std::string options;
    while (words >> word) {
      // Takes the word after a separate -o: "-o media=A4 -o cpi=12" becomes "media=A4 cpi=12".
      // Other words, such as -d and the queue name, are passed over.
      if (word == "-o" && words >> word) options += (options.empty() ? "" : " ") + word;
    }
    return options;
  }
  // With no example in the document the options are empty, and the test stops at its check for
  // media=A4.
  return {};
}

// Through CUPS's text filter as a queue would run it, without a server: one
// summary page in, one sheet out, on A4 and on Letter.
TEST_F(ReportTest, TheDocumentedCupsOptionsPrintOnePageOnOneSheet) {
  const std::string filter = "/usr/lib/cups/filter/texttopdf";
  const std::string ppd = "/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd";
  if (!std::filesystem::exists(filter) || !std::filesystem::exists(ppd)) {
    GTEST_SKIP() << "cups-filters is not installed";
  }
  if (!testing::pdf_tools_installed()) GTEST_SKIP() << "poppler-utils is not installed";
  const std::string options = documented_lp_options();
  // The loop below replaces this very word, and replace() would throw if it were not there.
  ASSERT_NE(options.find("media=A4"), std::string::npos) << options;
  testing::RecordingPrinter port;
  PrinterLayer printer(port);
  data.opt_advanced_paging = true;
  data.opt_ptt_encoding = true;
  const HeaderFacts facts{"R02.00.00", header.model_number, false, header.serial_number, ""};
  write_configuration(printer, facts, {2024, 1, 1, 9, 0, 0, 0}, data, header, {"ACME RADIO", "", "", ""});
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("orvk20-cups-" + std::to_string(::getpid()));
  std::filesystem::create_directory(dir);
  std::ofstream((dir / "job.prn").string(), std::ios::binary) << port.current;
  for (const std::string media : {"A4", "Letter"}) {
    SCOPED_TRACE(media);
    std::string media_options = options;
    // Works on a copy, so the second round still finds media=A4; 8 is the length of that word.
    media_options.replace(media_options.find("media=A4"), 8, "media=" + media);
    const std::string pdf_path = (dir / (media + ".pdf")).string();
    // CUPS runs a filter with job, user, title, copies, options and file, takes the result from
    // standard output and names the printer description in PPD. This builds the same call by hand.
    const std::string command = "PPD='" + ppd + "' " + filter + " 1 orvk20 report 1 '" + media_options + "' '" +
                                (dir / "job.prn").string() + "' > '" + pdf_path + "' 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const testing::PdfContent pdf = testing::read_pdf(pdf_path);
    EXPECT_EQ(pdf.pages, 1);
    // One page alone could still have lost lines at an edge, so the words are compared with the
    // recording as well.
    EXPECT_EQ(testing::page_words(pdf.text), testing::page_words(port.current));
  }
  std::filesystem::remove_all(dir);
}

TEST(MhzText, RoundsTheStoredValueExactlyHalvesUp) {
  // Four decimals of a MHz are steps of 0.1 kHz. 151806.25 is exact in a float, so it is a true
  // half and goes up to 151.8063. 151806.24 is stored as 151806.234375, below the half, and goes
  // down. 173999.95 is stored a little above the half and carries through to 174.0000.
  const std::pair<float, const char*> cases[] = {
      {151806.25f, "151.8063"}, {151806.24f, "151.8062"}, {48200.0f, "48.2000"},
      {451650.0f, "451.6500"},  {173999.95f, "174.0000"}, {30000.05f, "30.0001"},
  };
  for (const auto& [khz, text] : cases) EXPECT_EQ(mhz_text(khz), text) << khz;
}

}  // namespace
}  // namespace orvk20::print
