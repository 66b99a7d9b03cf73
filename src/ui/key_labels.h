#pragma once
// The function-key label sets: two label lines per set, shown under the
// header row of key names. Sets are shared; a level fills the set it needs.
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "ui/key_sets.h"

namespace orvk20::ui {

inline constexpr int kLabelSets = 30;
inline constexpr int kFirstLabelSet = 2;
inline constexpr int kLastLabelSet = 29;

// One key's label: the line-1 word at its column and an optional line-2
// word, placed under the first one unless its column is given.
struct KeyLabel {
  std::string_view word1;
  int column1;
  std::string_view word2 = {};
  int column2 = 0;
};

class KeyLabels {
 public:
  KeyLabels();

  const std::string& header() const { return line1_[1]; }
  const std::string& line1(int set) const { return line1_[clamp(set)]; }
  const std::string& line2(int set) const { return line2_[clamp(set)]; }

  void set_lines(int set, std::string line1, std::string line2);
  void fill(int set, std::initializer_list<KeyLabel> labels);
  void clear(int set) { set_lines(set, {}, {}); }

  // Start-up sets, and the sets of the GET/SAVE and SETUP menus.
  void p_lines();
  void f3lines();
  void f9lines();

 private:
  static int clamp(int set) { return set < 1 || set >= kLabelSets ? 0 : set; }
  std::array<std::string, kLabelSets> line1_;
  std::array<std::string, kLabelSets> line2_;
};

}  // namespace orvk20::ui
