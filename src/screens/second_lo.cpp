/*
 * Offers the two oscillator frequencies that suit a receive frequency and turns the user's pick
 * into a yes or no for rx_code_normal. The reference index from oscillator_choice links the other
 * two functions: choice_giving maps a flag to its text, and ask_second_lo maps the final text
 * back. These two mappings must stay inverses, or a setting would flip when the dialogue is opened
 * and left unchanged.
 */
#include "screens/second_lo.h"

#include <array>
#include <string>

#include "screens/codeplug_screen.h"
#include "ui/form.h"
#include "ui/furniture.h"
#include "ui/hooks.h"

namespace orvk20::screens {

namespace {

struct OscillatorRange {
  std::int32_t lowest, highest;  // MHz times 10000, ends included
  // Keeps a shared edge in one row: 1508000 matches only the row ending there and gives reference
  // 1, while 1508001 gives 0.
  bool above_lowest_only;
  OscillatorChoice choice;
};
// Tested in order; a later match replaces an earlier one.
constexpr std::array<OscillatorRange, 5> kRanges = {{
    {300000, 500000, false, {"14.120", "15.030", 1}},
    {1360000, 1508000, false, {"17.445", "18.355", 1}},
    {1508000, 1740000, true, {"17.445", "18.355", 0}},
    {4030000, 4200000, false, {"44.545", "45.455", 0}},
    {4500000, 5120000, false, {"44.545", "45.455", 0}},
}};
// Used between and outside the rows; it has the first row's texts but reference 0.
constexpr OscillatorChoice kAnyFrequency{"14.120", "15.030", 0};
}  // namespace

OscillatorChoice oscillator_choice(std::int32_t units) {
  OscillatorChoice choice = kAnyFrequency;
  for (const OscillatorRange& r : kRanges) {
    const bool above = r.above_lowest_only ? units > r.lowest : units >= r.lowest;
    if (above && units <= r.highest) choice = r.choice;
  }
  return choice;
}

int choice_giving(const OscillatorChoice& choice, bool rx_code_normal) {
  return rx_code_normal ? 1 - choice.reference : choice.reference;
}

bool ask_second_lo(ui::Ui& ui, const OscillatorChoice& choice, int initial) {
  ui::Screen& screen = ui.screen;
  screen.color_text();
  screen.clear_window();
  ui::message(ui, ui::kPromptUpDownSelect);
  screen.write_at(17, 2, "       !!!!!!!!!! WARNING !!!!!!!!!            ");
  screen.write_at(17, 4, "SINCE A NCG RX CODE HAS BEEN  ENTERED, THE  2nd");
  screen.write_at(17, 5, "LOCAL OSCILLATOR  FREQUENCY MUST BE  ENTERED IN");
  screen.write_at(17, 6, "ORDER TO INSURE THE NCG CODE(S) WILL BE DECODED.");
  screen.write_at(42, 10, "Mhz");

  const std::string saved1 = ui.labels.line1(ui::kDialogueKeys), saved2 = ui.labels.line2(ui::kDialogueKeys);
  ui.labels.set_lines(ui::kDialogueKeys,
                      " F1       F2       F3      F4      F5      F6      F7      F8      F9      F10  ",
                      "                               PRT SCREEN                                  EXIT ");
  ui::funkey(ui, ui::kDialogueKeys);
  int chosen = initial;
  ui::KeyCode key = ui::KEY_NONE;
  while (key != ui::KEY_F10) {
    // Rebuilt on each pass, so only `chosen` carries the answer and edited characters are dropped.
    std::string text(chosen == 0 ? choice.first : choice.second);
    ui::edit_tot(ui, text, true, false, 6, 34, 10, key);
    // With two texts, up and down both just switch to the other one.
    if (key == ui::KEY_UP || key == ui::KEY_DOWN || key == ui::KEY_PAD8 || key == ui::KEY_PAD2) chosen = 1 - chosen;
    if (key == ui::KEY_F5) ui::print_screen(ui, true, ui::kDialogueKeys);
  }
  ui.labels.set_lines(ui::kDialogueKeys, saved1, saved2);
  return chosen != choice.reference;
}

}  // namespace orvk20::screens
