/*
 * Builds the function-key label lines by placing words at 1-based screen columns in blank-padded
 * strings. fill composes both lines of a set and passes them to set_lines, which checks the set
 * number and cuts the lines to size. The three loading methods write to the same storage under
 * partly equal set numbers, so the latest call decides what a shared set shows.
 */
#include "ui/key_labels.h"

namespace orvk20::ui {

namespace {
constexpr std::size_t kLine1Max = 80;
constexpr std::size_t kLine2Max = 79;  // one short, so that writing it does not scroll

void place(std::string& line, std::string_view word, int column) {
  if (word.empty() || column < 1) return;
  std::size_t at = static_cast<std::size_t>(column - 1);
  if (line.size() < at + word.size()) line.resize(at + word.size(), ' ');
  line.replace(at, word.size(), word);
}

std::string make_header() {
  std::string header(80, ' ');
  constexpr int kColumns[10] = {2, 11, 20, 28, 36, 44, 52, 60, 68, 76};
  for (int key = 1; key <= 10; ++key) place(header, "F" + std::to_string(key), kColumns[key - 1]);
  return header;
}
}  // namespace

KeyLabels::KeyLabels() {
  // Slot 1 holds the header; set_lines refuses that number, so later loading cannot overwrite it.
  line1_[1] = make_header();
}

void KeyLabels::set_lines(int set, std::string line1, std::string line2) {
  // Slot 0 must stay empty as well, because clamp sends numbers outside the table there and they
  // then read as blank labels.
  if (set < kFirstLabelSet || set > kLastLabelSet) return;
  if (line1.size() > kLine1Max) line1.resize(kLine1Max);
  if (line2.size() > kLine2Max) line2.resize(kLine2Max);
  line1_[set] = std::move(line1);
  line2_[set] = std::move(line2);
}

// Replaces the whole set; labels from an earlier fill do not survive.
void KeyLabels::fill(int set, std::initializer_list<KeyLabel> labels) {
  std::string line1;
  std::string line2;
  for (const KeyLabel& label : labels) {
    place(line1, label.word1, label.column1);
    int column2 = label.column2;
    if (column2 == 0) {
      // Centred under the first word, halves towards its start.
      int shift = (static_cast<int>(label.word1.size()) - static_cast<int>(label.word2.size())) / 2;
      // The sizes are made signed because the shift can be negative: CONFIG under PC at 20 gives
      // (2 - 6) / 2 = -2, so column 18. SAVE under GET gives -1 / 2 = 0 and stays at column 19.
      column2 = label.column1 + shift;
    }
    place(line2, label.word2, column2);
  }
  set_lines(set, std::move(line1), std::move(line2));
}

// Clears all the sets first, so calling it later also wipes what f3lines and f9lines loaded.
void KeyLabels::p_lines() {
  for (int set = kFirstLabelSet; set <= kLastLabelSet; ++set) clear(set);
  fill(
      kMainKeys,
      {{"HELP", 1}, {"GET", 19, "SAVE"}, {"CHANGE", 26, "VIEW"}, {"PRINT", 34}, {"SETUP", 66}, {"EXIT", 76, "TO DOS"}});
  fill(kGeneralKeys, {{"HELP", 1}, {"EXIT", 76}});
  fill(kAdjustKeys, {{"HELP", 1}, {"VCO DEV", 17, "SET"}, {"REF OSC", 33, "DEV"}, {"EXIT", 76}});
  fill(kAdjustValueKeys,
       {{"HELP", 1}, {"PRINT", 34, "SCREEN"}, {"TOGGLE", 42, "PTT"}, {"PROGRAM", 57, "VALUE"}, {"EXIT", 76}});
  fill(kRadioChannelKeys, {{"HELP", 1}, {"RADIO", 9}, {"CHANNEL", 33}, {"EXIT", 76}});
  fill(kMoreHelpKeys, {{"MORE", 1, "HELP"}, {"EXIT", 76}});
  fill(kScreenKeys, {{"HELP", 1}, {"PRINT", 34, "SCREEN"}, {"EXIT", 76}});
  fill(kPrintKeys, {{"HELP", 1}, {"RADIO", 9, "CONFIG"}, {"ARCHIVE", 41, "FILES"}, {"EXIT", 76}});
}

// Overwrites sets 5, 6 and 7, which p_lines filled with the general and adjustment labels; set 5
// becomes blank.
void KeyLabels::f3lines() {
  fill(kGetSaveKeys, {{"HELP", 1},
                      {"READ", 10, "CODEPLUG"},
                      {"GET", 19, "FILE"},
                      {"SAVE", 51, "FILE"},
                      {"PROGRAM", 58, "CODEPLUG"},
                      {"EXIT", 76}});
  fill(kGetFileKeys, {{"HELP", 1},
                      {"CHANGE", 9, "ARCHIVE"},
                      {"PRINT", 35, "ARCHIVE"},
                      {"ENTER", 42, "S/N"},
                      {"GET", 51, "CURRENT"},
                      {"GET", 59, "SELECTED"},
                      {"EXIT", 76}});
  clear(kTransferKeys);
  fill(kArchiveKeys, {{"HELP", 1}, {"CHANGE", 9, "ARCHIVE"}, {"PRINT", 35, "ARCHIVE"}, {"EXIT", 76}});
  fill(kSaveFileKeys, {{"HELP", 1}, {"CHANGE", 9, "ARCHIVE"}, {"SAVE", 59, "FILE"}, {"EXIT", 76}});
  fill(kBackupKeys, {{"HELP", 1}, {"CHANGE", 9, "BACKUP"}, {"MAKE", 59, "BACKUP"}, {"ABORT", 75, "BACKUP"}});
  fill(kProgramAnotherKeys, {{"HELP", 1}, {"PROGRAM", 58, "RADIO"}, {"EXIT", 76}});
  clear(kPopupKeys);
}

// Reuses sets 2 and 4 of the GET/SAVE menus, so f3lines has to run again before those labels are
// shown.
void KeyLabels::f9lines() {
  fill(kSetupKeys, {{"HELP", 1}, {"PC", 20, "CONFIG"}, {"SCREEN", 50, "COLOR"}, {"EXIT", 76}});
  fill(kComputerKeys, {{"HELP", 1},
                       {"COMM", 19, "TEST"},
                       {"PRINT", 34, "SCREEN"},
                       {"SAVE", 59},
                       {"RESET", 66, "DEFAULT"},
                       {"EXIT", 76}});
  fill(kColorKeys, {{"HELP", 1}, {"PRINT", 34, "SCREEN"}, {"SAVE", 59}, {"RESET", 66, "DEFAULT"}, {"EXIT", 76}});
  clear(kPopupKeys);
}

}  // namespace orvk20::ui
