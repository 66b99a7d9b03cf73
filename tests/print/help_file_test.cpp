/*
 * Checks the reader of the indexed help file with small files built in memory, with randomly
 * damaged copies, and with the file the build makes. A topic number goes through find_help_topic,
 * which gives a start, an end and a line count, and that result goes to help_pages, which cuts the
 * range into window pages. help_file_whole answers separately whether the file is complete.
 * Records hold offsets from the start of the file, so a change to a text or to the number of
 * records in a hand-built file shifts the offsets after it.
 */
#include "print/pages/help_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace orvk20::print {
namespace {

// Copies character by character, CR, LF and zero bytes included, so the reader gets exactly the
// bytes of the string.
std::vector<std::uint8_t> bytes(const std::string& text) {
  return {text.begin(), text.end()};
}

// Pads with zeros on the left: digits(44, 6) gives 000044. The number must fit the width, because
// otherwise width - text.size() wraps round and the string constructor throws.
std::string digits(std::size_t value, std::size_t width) {
  const std::string text = std::to_string(value);
  return std::string(width - text.size(), '0') + text;
}

// One index record: topic (5 digits), offset (6), lines (2).
std::string record(int topic, std::size_t offset, int lines) {
  // A record carries no end: a text ends where the next record's offset begins, which is why the
  // index needs a closing record after the last topic.
  return digits(topic, 5) + digits(offset, 6) + digits(lines, 2);
}

// Topics 1000 (3 lines) and 1001 (2 lines) after an index of three records ending at 44.
const std::string kGood =
    "00044" + record(1000, 44, 3) + record(1001, 57, 2) + record(0, 67, 0) + "One\r\n.\r\nTwo\r\n" + "Three\r\n.\r\n";

// The index end 44 is 5 header digits plus three records of 13. The text of topic 1000 has 5 + 3 +
// 5 = 13 bytes and so ends at 57, where topic 1001 starts. Its count of 3 includes the dot line,
// which separates the pages and is not shown.
TEST(HelpFile, FindsATopicAndItsPages) {
  const auto file = bytes(kGood);
  const HelpTopic topic = find_help_topic(file, 1000);
  ASSERT_EQ(topic.lookup, HelpLookup::found);
  EXPECT_EQ(topic.start, 44u);
  EXPECT_EQ(topic.end, 57u);
  EXPECT_EQ(topic.lines, 3);
  EXPECT_EQ(help_pages(file, topic), (std::vector<HelpPage>{{"One"}, {"Two"}}));
  EXPECT_EQ(help_pages(file, find_help_topic(file, 1001)), (std::vector<HelpPage>{{"Three"}}));
}

// One file in which topic 1000 cannot be found, with the answer expected for it.
struct BadFile {
  const char* name;
  std::string file;
  HelpLookup lookup;
  bool whole = false;  // a file without the topic is not damaged
};

// A header with fewer than five characters or with a letter gives unreadable_header; a bad index
// or text range gives no_topic, the same answer as for a topic that is not listed. In the
// hand-made headers 31 is the header plus two records and 18 the header plus one. In the backwards
// case 40 and 35 both lie inside the 44-byte file, so it is their order that rules the topic out.
TEST(HelpFile, NeverTrustsTheFile) {
  const std::string two_pages = "One\r\n.\r\nTwo\r\n";
  // replace(8, 1, "A") hits the offset field, which is characters 5 to 10 of a record, and
  // kGood.substr(18) goes on after the header and the first record.
  const BadFile cases[] = {
      {"empty file", "", HelpLookup::unreadable_header},
      {"short header", "004", HelpLookup::unreadable_header},
      {"header not digits", "00A44" + kGood.substr(5), HelpLookup::unreadable_header},
      {"topic not in the index", "00031" + record(1001, 31, 3) + record(0, 44, 0) + two_pages, HelpLookup::no_topic,
       true},
      {"record with a letter", "00044" + record(1000, 44, 3).replace(8, 1, "A") + kGood.substr(18),
       HelpLookup::no_topic},
      {"index end past the file", "99999" + record(1000, 44, 3), HelpLookup::no_topic},
      {"no record after the topic", "00018" + record(1000, 18, 3) + "One\r\n", HelpLookup::no_topic},
      {"closing record beyond the index end", "00018" + record(1000, 18, 3) + record(0, 36, 0) + "One\r\n",
       HelpLookup::no_topic},
      {"text inside the index", "00031" + record(1000, 5, 3) + record(0, 31, 0), HelpLookup::no_topic},
      {"offsets going backwards", "00031" + record(1000, 40, 3) + record(0, 35, 0) + two_pages, HelpLookup::no_topic},
      {"text end past the file", "00031" + record(1000, 31, 3) + record(0, 9999, 0) + "One\r\n", HelpLookup::no_topic},
  };
  for (const BadFile& c : cases) {
    const auto file = bytes(c.file);
    const HelpTopic topic = find_help_topic(file, 1000);
    EXPECT_EQ(topic.lookup, c.lookup) << c.name;
    // The result of a failed lookup may be handed to help_pages as it is; no pages come back.
    if (topic.lookup != HelpLookup::found) EXPECT_TRUE(help_pages(file, topic).empty()) << c.name;
    EXPECT_EQ(help_file_whole(file), c.whole) << c.name;
  }
}

// The closing record puts the end at 67, so a file of 66 bytes is already too short. The cut at 30
// falls inside the index, which ends at 44.
TEST(HelpFile, AFileCutShortIsNotWhole) {
  EXPECT_TRUE(help_file_whole(bytes(kGood)));
  EXPECT_FALSE(help_file_whole(bytes(kGood.substr(0, kGood.size() - 1))));
  EXPECT_FALSE(help_file_whole(bytes(kGood.substr(0, 30))));
}

// The line count goes into the topic's record as given and may disagree with the text, while the
// closing record gets the text's real length.
struct PagesCase {
  const char* name;
  std::string text;
  int lines;
  std::vector<HelpPage> pages;
};

TEST(HelpFile, PagesStopAtTheTextOrTheLineCountWhicheverComesFirst) {
  std::string sixteen;
  HelpPage first_fifteen;
  // Sixteen lines are one more than a page holds; the first fifteen are also kept, without CR LF,
  // as the expected full page.
  for (int i = 1; i <= 16; ++i) {
    sixteen += "L" + std::to_string(i) + "\r\n";
    if (i <= 15) first_fifteen.push_back("L" + std::to_string(i));
  }
  // Dot lines count as lines: fifteen lines, a dot and X make 17. Cutting at the position of L16
  // leaves exactly fifteen lines. The literal with control characters is split before B, because a
  // B right after \x0C would be read as part of the hex escape.
  const PagesCase cases[] = {
      {"last page without a break is still a page", "A\r\nB\r\n", 2, {{"A", "B"}}},
      {"line count larger than the text", "A\r\nB\r\n", 99, {{"A", "B"}}},
      {"line count shorter than the text", "A\r\nB\r\nC\r\n", 2, {{"A", "B"}}},
      {"line count zero shows nothing", "A\r\n", 0, {}},
      {"fifteen lines fill a page", sixteen, 16, {first_fifteen, {"L16"}}},
      {"a break right after a full page adds no empty page",
       sixteen.substr(0, sixteen.find("L16")) + ".\r\nX\r\n",
       17,
       {first_fifteen, {"X"}}},
      {"breaks in a row add no empty page", ".\r\n.\r\nA\r\n", 3, {{"A"}}},
      {"a last line without CR LF", "A\r\nB", 5, {{"A", "B"}}},
      {"control characters show as blanks",
       std::string("A\x07\x0C"
                   "B\r\n"),
       1,
       {{"A  B"}}},
      {"a line longer than the window is cut",
       std::string(300, 'x') + "\r\nB\r\n",
       2,
       {{std::string(kHelpLineChars, 'x'), "B"}}},
  };
  for (const PagesCase& c : cases) {
    // The text starts at 31 = 5 + 2 * 13. The count has two digits in the record, so a case cannot
    // use more than 99 lines.
    const std::string head = "00031" + record(1000, 31, c.lines) + record(0, 31 + c.text.size(), 0);
    const auto file = bytes(head + c.text);
    EXPECT_EQ(help_pages(file, find_help_topic(file, 1000)), c.pages) << c.name;
  }
}

// Random damage to a good file: whatever the reader makes of it stays inside
// the file and the topic, and shows as clean window lines.
TEST(HelpFile, SurvivesRandomDamage) {
  // The fixed seed repeats the same rounds, so the round number in a failure message leads back to
  // the damaged text.
  std::mt19937 random(13);
  // The added line lies behind 67, where the closing record ends the last text, so even before the
  // damage there are bytes that belong to no topic.
  const std::string good = kGood + "Four\r\n";
  for (int round = 0; round < 20000; ++round) {
    std::string text = good;
    const int edits = 1 + static_cast<int>(random() % 4);
    for (int e = 0; e < edits; ++e) {
      const std::size_t at = random() % text.size();
      // A digit written over a digit keeps the field readable, so the damage gets past the digit
      // check to the range checks. Erasing and inserting move the texts while the offsets in the
      // index keep their old values.
      switch (random() % 4) {
        case 0:
          text[at] = static_cast<char>(random() % 256);
          break;
        case 1:
          text[at] = static_cast<char>('0' + random() % 10);
          break;
        case 2:
          text.erase(at, 1 + random() % 8);
          break;
        default:
          text.insert(at, std::string(1 + random() % 300, static_cast<char>(random() % 256)));
          break;
      }
      if (text.empty()) text = "0";
    }
    const auto file = bytes(text);
    // Topic 0 is the number in the closing record. The test does not say whether it is found, only
    // that the same bounds hold if it is.
    for (int topic : {1000, 1001, 0}) {
      const HelpTopic found = find_help_topic(file, topic);
      const std::vector<HelpPage> pages = help_pages(file, found);
      if (found.lookup != HelpLookup::found) {
        EXPECT_TRUE(pages.empty());
        continue;
      }
      ASSERT_LE(found.start, found.end) << round;
      ASSERT_LE(found.end, file.size()) << round;
      ASSERT_GE(found.start, kHelpHeaderChars) << round;
      std::size_t lines = 0;
      for (const HelpPage& page : pages) {
        ASSERT_FALSE(page.empty()) << round;
        ASSERT_LE(page.size(), static_cast<std::size_t>(kHelpPageLines)) << round;
        lines += page.size();
        for (const std::string& line : page) {
          ASSERT_LE(line.size(), kHelpLineChars) << round;
          // Without the cast a byte above 127 would be negative where char is signed and would
          // count as a control character.
          for (char c : line) ASSERT_FALSE(static_cast<std::uint8_t>(c) < 32 || c == 127) << round;
        }
      }
      EXPECT_LE(lines, static_cast<std::size_t>(found.lines)) << round;
      // A shown line uses up at least one byte of the text, so there cannot be more lines than
      // bytes.
      EXPECT_LE(lines, found.end - found.start) << round;
    }
  }
}

// A page has 15 lines and one line is set aside for the closing break: 31 lines are 30 of text,
// two full pages, and 17 leave 16, a page and one line more. A count of 1 is the break alone and
// gives no page.
TEST(HelpFile, PageCountLeavesOutTheClosingBreak) {
  EXPECT_EQ(help_page_count(31), 2);
  EXPECT_EQ(help_page_count(30), 2);
  EXPECT_EQ(help_page_count(16), 1);
  EXPECT_EQ(help_page_count(17), 2);
  EXPECT_EQ(help_page_count(1), 0);
}

// The file the build makes, read back by the layout rules alone.
std::string built_file() {
  // Binary mode keeps CR LF as the two bytes that the offsets count. If the file cannot be opened
  // the result is empty.
  std::ifstream in(ORVK20_HELP_FILE, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(InstalledHelpFile, HasExactlyTheHelpFileLayout) {
  const std::string file = built_file();
  EXPECT_TRUE(help_file_whole(bytes(file)));
  ASSERT_GE(file.size(), 5u);
  const std::size_t index_end = std::stoul(file.substr(0, 5));
  ASSERT_EQ((index_end - 5) % 13, 0u);
  ASSERT_LE(index_end, file.size());
  // Moves on to the end of each text, so a gap, an overlap or a text out of index order shows at
  // the next record.
  std::size_t expected_offset = index_end;
  for (std::size_t at = 5; at < index_end; at += 13) {
    const std::string record = file.substr(at, 13);
    ASSERT_EQ(record.find_first_not_of("0123456789"), std::string::npos) << record;
    const std::size_t offset = std::stoul(record.substr(5, 6));
    const int lines = std::stoi(record.substr(11, 2));
    EXPECT_EQ(offset, expected_offset) << "texts follow the index in its order, record " << record;
    // No record follows the closing one, so the loop must stop before the end of a text is read
    // from the next record.
    if (at + 13 == index_end) {
      EXPECT_EQ(offset, file.size()) << "the closing record ends the last text";
      break;
    }
    // Skips this record (13) and the next one's topic number (5). In kGood, at = 5 leads to
    // position 23, which holds 57, so the text is the 13 bytes from 44.
    const std::size_t end = std::stoul(file.substr(at + 13 + 5, 6));
    const std::string text = file.substr(offset, end - offset);
    // Every line ends in CR LF, is at most 77 characters, and only the last may be a page break.
    int counted = 0;
    std::size_t pos = 0;
    std::vector<std::string> text_lines;
    // Takes one line a pass and steps over its CR LF. Bytes left over without CR LF make find
    // return npos, which ends the test.
    while (pos < text.size()) {
      const std::size_t crlf = text.find("\r\n", pos);
      ASSERT_NE(crlf, std::string::npos) << record;
      text_lines.push_back(text.substr(pos, crlf - pos));
      pos = crlf + 2;
      ++counted;
    }
    EXPECT_EQ(counted, lines) << record;
    for (std::size_t i = 0; i < text_lines.size(); ++i) {
      EXPECT_LE(text_lines[i].size(), kHelpLineChars) << record;
      EXPECT_EQ(text_lines[i].find_first_of("\r\n\t"), std::string::npos) << record;
      // rfind with position 0 looks only at the start of the line, so a dot further along is
      // allowed.
      if (i + 1 < text_lines.size()) EXPECT_NE(text_lines[i].rfind(".", 0), 0u) << record;
    }
    // A page ends every 15 lines or at the closing break, so the counter counts right.
    const bool closes = !text_lines.empty() && text_lines.back() == ".";
    // With 16 lines and no closing dot, help_page_count would say one page although the text fills
    // two. A multiple of 15 comes out right without the dot: 30 lines give 2.
    EXPECT_TRUE(closes || lines % 15 == 0) << record;
    expected_offset = end;
  }
}

// Every topic a menu, screen or field of the program passes to help, the section
// topics that Shift-F1 and F1 in the viewer lead to, and the viewer's own two.
TEST(InstalledHelpFile, HoldsEveryTopicTheProgramAsksFor) {
  std::set<int> asked = {1000, 3000, 3300, 3301, 3302, 3701, 3702, 3710, 3711, 4000, 4201, 4203,
                         4204, 4210, 4211, 4212, 4215, 4216, 4501, 4503, 4507, 4508, 4509, 5000,
                         6001, 6002, 6003, 7001, 7002, 7003, 7004, 7005, 7006, 7007, 7008, 9000};
  for (int entry = 1; entry <= 4; ++entry) asked.insert(9300 + entry);
  for (int field = 1; field <= 7; ++field) asked.insert(9700 + field);
  std::set<int> sections;
  // Integer division drops the last two digits, so 4203 leads to section 4200 and 9304 to 9300.
  // The sections are gathered apart so that the loop does not walk a set that is growing.
  for (int topic : asked) sections.insert(topic / 100 * 100);
  asked.insert(sections.begin(), sections.end());
  asked.insert({1300, 1901});
  const std::string text = built_file();
  const std::vector<std::uint8_t> file(text.begin(), text.end());
  for (int topic : asked) {
    const HelpTopic found = find_help_topic(file, topic);
    EXPECT_EQ(found.lookup, HelpLookup::found) << topic;
    EXPECT_FALSE(help_pages(file, found).empty()) << topic;
  }
}

// A topic's shown lines joined by single blanks, so that phrases may run
// across line ends.
std::string topic_text(const std::vector<std::uint8_t>& file, int topic) {
  std::string text;
  for (const HelpPage& page : help_pages(file, find_help_topic(file, topic))) {
    for (const std::string& line : page) {
      const std::size_t first = line.find_first_not_of(' ');
      // A line of blanks has no first character to start from, and substr would throw on npos.
      if (first == std::string::npos) continue;
      text += (text.empty() ? "" : " ") + line.substr(first, line.find_last_not_of(' ') - first + 1);
    }
  }
  return text;
}

TEST(InstalledHelpFile, TellsWhatTheScreensReallyDo) {
  struct Claim {
    int topic;
    const char* phrase;
    bool stated;
  };
  // With stated false the phrase must not occur in the topic. The search is exact, down to case
  // and punctuation, so rewording the help text can mean changing a phrase here.
  const Claim claims[] = {
      // RADIO-WIDE tones: any tone in range outside the undecodable bands is taken.
      {4211, "not in the table is accepted all the same", true},
      {4211, "856.1-858.1, 1199.0-1201.0 and 1993.5-2006.6 Hz", true},
      {4211, "not in the table is refused", false},
      // Off-table squelch tones are taken on the receive side too.
      {4508, "accepted for transmit", false},
      // A failed COMM TEST shows the bus failure, never status 34.
      {9304, "Radio Communications Failed.", false},
      {9304, "Serial Bus Failure", true},
      // The version block shows the model's own band.
      {1901, "VHF for any other model number", false},
      {1901, "LOW BAND, VHF or UHF", true},
      // SETUP has two paths; a floppy drive letter needs ORVK20_DRIVES.
      {9000, "third", false},
      {9000, "the two paths", true},
      {9302, "ORVK20_DRIVES", true},
      // What is left of an old value after the typing is dropped.
      {1300, "after the last character you typed is dropped", true},
      {4509, "made afresh each time", false},
  };
  const std::string built = built_file();
  const std::vector<std::uint8_t> file(built.begin(), built.end());
  for (const Claim& c : claims) {
    const std::string text = topic_text(file, c.topic);
    EXPECT_EQ(text.find(c.phrase) != std::string::npos, c.stated) << c.topic << ": " << c.phrase;
  }
}

}  // namespace
}  // namespace orvk20::print
