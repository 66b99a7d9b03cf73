/*
 * Runs the help viewer on a scripted keyboard and a test screen, with a help file written into the
 * start directory. Keys are queued before help is called, because the call comes back only when
 * the viewer is left. When the viewer wants a key and none is queued, ScriptExhausted is thrown
 * with the screen as it stands, and through it the tests look at the viewer while it is open.
 * Tables of cases make a new Scenario for each run, so that no keys, screen or file carry over.
 */
#include "print/help_viewer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "print/print_fixture.h"
#include "ui/furniture.h"

namespace orvk20::print {
namespace {
using platform::scan::kF1;

struct HelpTopicText {
  int topic;
  std::vector<std::string> lines;  // as in the file, page breaks included
};

// A help file laid out by hand: header, records, closing record, texts.
std::string help_file(const std::vector<HelpTopicText>& topics) {
  // The number must fit its field: a topic of 100 lines would make w - t.size() wrap round for the
  // two-digit count, and the string constructor would throw.
  auto digits = [](std::size_t v, std::size_t w) {
    std::string t = std::to_string(v);
    return std::string(w - t.size(), '0') + t;
  };
  // Counts one record more than there are topics, for the closing record. With the four topics of
  // the fixture the texts start at 5 + 13 * 5 = 70.
  const std::size_t index_end = 5 + 13 * (topics.size() + 1);
  std::string index, texts;
  for (const HelpTopicText& t : topics) {
    // The offset is taken before the topic's own lines are added to texts, so it points at the
    // first of them.
    index += digits(t.topic, 5) + digits(index_end + texts.size(), 6) + digits(t.lines.size(), 2);
    for (const std::string& line : t.lines) texts += line + "\r\n";
  }
  // Gives the last topic its end, which is also the length of the file.
  index += digits(0, 5) + digits(index_end + texts.size(), 6) + "00";
  return digits(index_end, 5) + index + texts;
}

std::vector<std::string> numbered(const std::string& prefix, int count) {
  std::vector<std::string> lines;
  for (int i = 1; i <= count; ++i) lines.push_back(prefix + " " + std::to_string(i));
  return lines;
}

// Puts known text into the work window, the message line and the key labels, so that a test can
// see whether they are back after help. The helpers are public because tests also call them on
// Scenario objects.
class HelpViewerTest : public testing::PrintFixture {
 public:
  HelpViewerTest() {
    // A field topic of 30 lines and its closing break: two pages.
    std::vector<std::string> field = numbered("Field", 30);
    field.push_back(".");
    write_help_file(help_file({{1300, {"Keyboard keys", "."}},
                               {1901, {"Version data", "."}},
                               {4200, {"Radio-wide section", "."}},
                               {4203, field}}));
    ui.message_line1 = "Use UP / DOWN Arrows To Select.";
    ui::message(ui, -1);
    ui.labels.fill(24, {{"HELP", 1}, {"EXIT", 76}});
    ui::funkey(ui, 24);
    // Column 3, row 5 of the work window is column 4, row 11 of the screen, which is why the tests
    // look for this text with text(11, 4, 18).
    screen.goto_xy(3, 5);
    screen.write_text("FORM UNDERNEATH");
  }
  void run_help(int topic = 4203, ui::KeyCode key = ui::KEY_F1) { help(context, key, topic, 24); }
  // The screen when the viewer waits for a key after the scripted ones; empty when help returned.
  std::string waits_on(const std::vector<std::uint8_t>& keys, int topic = 4203) {
    // After the exception the viewer's screen is still in place, so callers can go on to read
    // single fields of it with text().
    for (std::uint8_t k : keys) key(k);
    try {
      run_help(topic);
    } catch (const platform::ScriptExhausted& stop) {
      return stop.screen;
    }
    return {};
  }
  std::string page_counter() const { return text(4, 2, 16); }

  HelpContext context{print, "15-JUL-93", "00000"};
};

// A fresh viewer for each case of a table.
struct Scenario : HelpViewerTest {
  using testing::PrintFixture::write_help_file;
  using testing::UiFixture::text;
  using testing::UiFixture::ui;
  // TestBody is pure virtual in the test base class, so an object can be made by hand only with a
  // body for it.
  void TestBody() override {}
};

// The keys lead from page 1 to 2, past the end to 1 again, and PgUp stays there until F10 leaves.
// No exception means that help came back without asking for a fifth key.
TEST_F(HelpViewerTest, PagesThroughATopicAndRestartsPastItsEnd) {
  key(platform::scan::kPgDn);
  key(platform::scan::kPgDn);
  key(platform::scan::kPgUp);
  key(platform::scan::kF10);
  EXPECT_NO_THROW(run_help());
  EXPECT_EQ(text(7, 2, 9), "        ") << "the screen under help is back";
  EXPECT_EQ(text(11, 4, 18), "FORM UNDERNEATH");
  EXPECT_EQ(text(2, 42, 72), "Use UP / DOWN Arrows To Select.");
  EXPECT_EQ(text(24, 1, 4), "HELP");
  EXPECT_EQ(ui.menu_path, "");
}

TEST_F(HelpViewerTest, ShowsEachPageWithItsCounter) {
  key(platform::scan::kPgDn);
  try {
    run_help();
  } catch (const platform::ScriptExhausted& stop) {
    EXPECT_NE(stop.screen.find("Page = 02 of 02"), std::string::npos) << stop.screen;
    EXPECT_NE(stop.screen.find("Field 16"), std::string::npos);
    EXPECT_EQ(stop.screen.find("Field 15"), std::string::npos);
    return;
  }
  FAIL() << "help returned without waiting";
}

// The fifteen lines of a page fill screen rows 7 to 21. The menu path reads :HELP only while the
// viewer is open; the paging test finds it empty afterwards.
TEST_F(HelpViewerTest, FirstPageCounterAndPrompt) {
  try {
    run_help();
  } catch (const platform::ScriptExhausted&) {
    EXPECT_EQ(page_counter(), "Page = 01 of 02");
    EXPECT_EQ(text(7, 2, 8), "Field 1");
    EXPECT_EQ(text(21, 2, 9), "Field 15");
    EXPECT_EQ(ui.message_line1, "Use PgUp / PgDn To View Help.");
    EXPECT_EQ(ui.menu_path, ":HELP");
    return;
  }
  FAIL();
}

struct KeyCase {
  const char* name;
  std::vector<std::uint8_t> keys;  // extended keys, then the screen is read
  std::string row8;
};

// Eight columns are compared, so the blank after "Field 1" tells it from "Field 16". The scan
// codes of the function keys follow one another, which makes kF1 + 1 F2 and kF1 + 8 F9.
TEST_F(HelpViewerTest, KeysLeadToTheirTopics) {
  const KeyCase cases[] = {
      {"PgDn past the last page starts again", {platform::scan::kPgDn, platform::scan::kPgDn}, "Field 1 "},
      {"PgUp on the first page stays", {platform::scan::kPgUp}, "Field 1 "},
      {"Home goes to the first page", {platform::scan::kPgDn, platform::scan::kHome}, "Field 1 "},
      {"F1 shows the section", {kF1}, "Radio-wi"},
      {"Shift-F1 comes back to the topic", {kF1, platform::scan::kShiftF1}, "Field 1 "},
      {"F2 keyboard help", {kF1 + 1}, "Keyboard"},
      {"F9 other help", {kF1 + 8}, "Version "},
  };
  for (const KeyCase& c : cases) {
    Scenario fresh;
    EXPECT_FALSE(fresh.waits_on(c.keys).empty()) << c.name;
    EXPECT_EQ(fresh.text(7, 2, 9), c.row8) << c.name;
  }
}

TEST_F(HelpViewerTest, OtherHelpWritesTheVersionBlock) {
  context.print.facts.model_number = "V34RZA7120_Z";
  key(kF1 + 8);
  try {
    run_help();
  } catch (const platform::ScriptExhausted&) {
    // Work window column 22 is screen column 23; row 5 is screen row 11.
    EXPECT_EQ(text(11, 23, 27), "00000");
    EXPECT_EQ(text(12, 23, 31), "R02.00.00");
    EXPECT_EQ(text(13, 23, 31), "15-JUL-93");
    EXPECT_EQ(text(9, 61, 72), "V34RZA7120_Z");
    EXPECT_EQ(text(10, 61, 70), "2731234567");
    EXPECT_EQ(text(13, 61, 63), "UHF");
    return;
  }
  FAIL();
}

// Eight columns are read, the width of LOW BAND, so VHF comes with five blanks. A model number
// that names no band, or an empty one, leaves the field blank.
TEST_F(HelpViewerTest, TheVersionBlockShowsTheModelsOwnBand) {
  const std::pair<const char*, const char*> cases[] = {
      {"V41RZA7110_Z", "LOW BAND"}, {"V33RZA7120_Z", "VHF     "}, {"VXXRZA7120_Z", "        "}, {"", "        "}};
  for (const auto& [model, band] : cases) {
    Scenario fresh;
    fresh.context.print.facts.model_number = model;
    EXPECT_FALSE(fresh.waits_on({kF1 + 8}).empty()) << model;
    EXPECT_EQ(fresh.text(13, 61, 68), band) << model;
  }
}

// Opened with Shift-F1, topic 4203 gives way at once to its section 4200, with no further key.
TEST_F(HelpViewerTest, ShiftF1OnAFieldOpensTheSection) {
  try {
    run_help(4203, ui::KEY_SHIFT_F1);
  } catch (const platform::ScriptExhausted&) {
    EXPECT_EQ(text(7, 2, 19), "Radio-wide section");
    return;
  }
  FAIL();
}

// Each of the two keys gives one beep and leaves the viewer open; the F10 behind them ends the
// run.
TEST_F(HelpViewerTest, EscAndOrdinaryKeysBeepInTheViewer) {
  platform.keyboard().type(27);
  platform.keyboard().type('a');
  key(platform::scan::kF10);
  run_help();
  EXPECT_EQ(platform.beeps(), 2);
}

TEST_F(HelpViewerTest, WithoutTheFileHelpSaysSoForTwoSecondsAndReturns) {
  std::remove((platform.directory() + "/ORVK20.HLP").c_str());
  const auto before = platform.clock().monotonic();
  // No key is queued, so a viewer that waited for one would throw here. The two seconds are
  // measured on the platform's own clock.
  run_help();
  EXPECT_GE(platform.clock().monotonic() - before, std::chrono::milliseconds(2000));
  EXPECT_EQ(text(11, 4, 18), "FORM UNDERNEATH");
  EXPECT_EQ(platform.keyboard().pending(), 0u);
}

TEST_F(HelpViewerTest, AMissingTopicSaysNoHelpAndWaitsForF10) {
  key(platform::scan::kF10);
  run_help(4299);
  EXPECT_EQ(platform.beeps(), 1);
  EXPECT_EQ(text(11, 4, 18), "FORM UNDERNEATH");
}

// In an open topic Esc only beeps, but on the message for a missing topic it ends help just as F10
// does.
TEST_F(HelpViewerTest, EscOnAMissingTopicLeavesHelpButNotTheLevelsBeneath) {
  platform.keyboard().type(27);
  run_help(4299);
  EXPECT_EQ(text(11, 4, 18), "FORM UNDERNEATH");
}

struct MalformedCase {
  const char* name;
  std::string file;
  std::string shown;  // on the screen while the viewer waits
};

// These files have a readable header, so the viewer stays open with the text it can show or with
// the no-help message. The offsets are worked out by hand: "Short" and its CR LF are 7 bytes, 31 +
// 7 = 38. Control codes leave nothing to search for, so that case looks for the prompt.
TEST_F(HelpViewerTest, MalformedFilesAreShownSafely) {
  const MalformedCase cases[] = {
      {"line count past the text",
       "00031"
       "04203000031"
       "99"
       "00000000038"
       "00"
       "Short\r\n",
       "Short"},
      {"short last page without a break",
       "00031"
       "04203000031"
       "02"
       "00000000041"
       "00"
       "One\r\nTwo\r\n",
       "Two"},
      {"offsets going backwards",
       "00031"
       "04203000040"
       "02"
       "00000000031"
       "00"
       "One\r\nTwo\r\n",
       "No HELP Available."},
      {"index past the end",
       "00099"
       "04203000031"
       "02",
       "No HELP Available."},
      {"text of control codes",
       "00031"
       "04203000031"
       "01"
       "00000000036"
       "00"
       "\x0c\x1b\x07\r\n",
       "Press F10 To Return To Menu"},
  };
  for (const MalformedCase& c : cases) {
    Scenario fresh;
    fresh.write_help_file(c.file);
    const std::string screen = fresh.waits_on({});
    EXPECT_NE(screen.find(c.shown), std::string::npos) << c.name << "\n" << screen;
  }
  Scenario unreadable;
  // Five letters give no index end. Help returns instead of waiting, which waits_on reports as an
  // empty string.
  unreadable.write_help_file("ABCDE");
  EXPECT_EQ(unreadable.waits_on({}), "") << "an unreadable header closes help at once";
}

TEST_F(HelpViewerTest, ACopyCutShortInTheStartDirectoryGivesWayToTheInstalledOne) {
  const std::string installed = platform.directory() + "/share";
  std::filesystem::create_directory(installed);
  // The temporary stream closes at the end of the statement, so the file is complete on disk
  // before help looks for it.
  std::ofstream(installed + "/ORVK20.HLP", std::ios::binary) << help_file({{4203, {"Installed text", "."}}});
  platform.use_drives(platform::DriveMap(platform.directory()), {installed});
  const std::string whole = help_file({{4203, {"Local text", "."}}});
  // The four bytes are the dot line and the LF before it. The index stays intact, but its closing
  // offset now lies four bytes past the end, so the copy does not count as whole.
  write_help_file(whole.substr(0, whole.size() - 4));
  EXPECT_NE(waits_on({}).find("Installed text"), std::string::npos);
}

TEST_F(HelpViewerTest, PgUpReachesBackNoFurtherThanTheFifteenthPage) {
  std::vector<std::string> lines;
  for (int page = 1; page <= 20; ++page) {
    lines.push_back("Short page " + std::to_string(page));
    lines.push_back(".");
  }
  write_help_file(help_file({{4203, lines}}));
  // From page 1, seventeen PgDn lead to page 18. One PgUp from there shows page 15, not 17; the
  // second run repeats the whole script because the first one ended in the exception.
  std::vector<std::uint8_t> keys(17, platform::scan::kPgDn);
  EXPECT_NE(waits_on(keys).find("Short page 18"), std::string::npos);
  Scenario back;
  back.write_help_file(help_file({{4203, lines}}));
  keys.push_back(platform::scan::kPgUp);
  EXPECT_NE(back.waits_on(keys).find("Short page 15 "), std::string::npos);
}

TEST_F(HelpViewerTest, PrintsTheTopicThreeScreenPagesToASheet) {
  // kF1 + 4 is F5, which prints the topic and leaves the viewer open, so F10 is needed to end the
  // run.
  key(kF1 + 4);
  key(platform::scan::kF10);
  run_help();
  ASSERT_EQ(platform.printer().jobs().size(), 1u);
  const auto lines = job_lines(0);
  ASSERT_EQ(lines.size(), 62u);
  EXPECT_EQ(lines[5], "  :HELP" + std::string(52, ' ') + "SCREEN PRINT UTILITY");
  // The header takes indexes 0 to 6. The first screen page fills 7 to 21, the second begins at 22,
  // and its second row, Field 17, stands at 23.
  EXPECT_EQ(lines[7], "  Field 1");
  EXPECT_EQ(lines[21], "  Field 15");
  // The second screen page's first row is left blank on the sheet.
  EXPECT_EQ(lines[22], "");
  EXPECT_EQ(lines[23], "  Field 17");
  EXPECT_EQ(lines[60], "  KAVENTRA, Inc." + std::string(50, ' ') + "Page 1 of 1");
}

}  // namespace
}  // namespace orvk20::print
