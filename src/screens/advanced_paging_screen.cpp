/*
 * Runs a form of 21 fields in which three paging tones decide which of six call types can be
 * edited. Accepted entries go straight into the radio data: tones into paging_tone, channel fields
 * into call_mask and alerts into call_alert. After a tone or channel entry the access of the
 * dependent fields is worked out again and the screen is brought into line with it. Mask bits and
 * alerts of call types that have become hidden stay in the data until close(), which settles them
 * if an entry was accepted during the visit.
 */
#include "screens/advanced_paging_screen.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "codeplug/code_table.h"
#include "codeplug/paging.h"
#include "codeplug/text.h"
#include "screens/advanced_paging_rules.h"
#include "screens/codeplug_screen.h"
#include "screens/paging_tones.h"
#include "ui/menu.h"
#include "ui/messages.h"
#include "ui/popwarn.h"

namespace orvk20::screens {

namespace {
using codeplug::CallType;

// Three tone fields, then six call types with three fields each: 3 + 6 * 3 = 21.
constexpr int kFields = 21;
constexpr int kSelections = 6;
constexpr int kFirstCallField = 4;
constexpr int kToneWidth = 6;
constexpr int kToneHelp = 6001, kChannelHelp = 6002, kAlertHelp = 6003;
constexpr char kLine = static_cast<char>(196);
constexpr std::string_view kBlankTone = " Blank";

// Selection list entries.
constexpr int kDisabled = 1, kEnabled = 2, kFirstAlert = 3, kLastAlert = 6;

// Indexed by the CallType value, like the fields themselves; each column is the left end of a
// seven-character underline.
constexpr int kCallColumns[kCallTypes] = {13, 24, 35, 46, 57, 68};
constexpr int kChannelRows[2] = {10, 12};
constexpr int kAlertRow = 14;

bool tone_field(int n) {
  return n < kFirstCallField;
}
// Valid for fields 4 to 21 only, so callers test tone_field first. Field 12 gives (12 - 4) / 3 =
// 2, the third call type, and column_of gives 8 % 3 = 2, its alert.
CallType call_type_of(int n) {
  return static_cast<CallType>((n - kFirstCallField) / 3);
}
// 0 and 1 for the channel fields, 2 for the alert field.
int column_of(int n) {
  return (n - kFirstCallField) % 3;
}
int channel_field(CallType type, int channel) {
  return kFirstCallField + 3 * type + channel;
}
int alert_field(CallType type) {
  return channel_field(type, 2);
}

// Tones are held in tenths of a hertz, with 0 standing for a blank one.
std::string tone_text(std::int16_t tone) {
  return tone == 0 ? std::string(kBlankTone) : codeplug::tenths_text(tone, kToneWidth, ' ');
}
// Positions count from 1; 0 means the tone is not in the paging table.
int table_position(std::int32_t tone) {
  return codeplug::table_lookup(codeplug::paging_table(), 1, tone);
}

class AdvancedPagingScreen final : public CodeplugScreen {
 public:
  AdvancedPagingScreen(ui::Ui& ui, codeplug::CodeplugSession& session)
      : CodeplugScreen(ui, session,
                       {":ADVANCED DUAL-PAGE", kFields, kSelections, false, ui::kPromptUpDownSelect, kChannelHelp}) {}

 private:
  int open() override;
  int home_field() const override { return 1; }
  Verdict step(int n, bool up, std::string& buffer) override;
  Verdict accept(int n, std::string& buffer) override;
  // A visit without an entry leaves the masks and alerts as the radio has them.
  void close() override {
    if (entry_accepted()) settle_call_types(data());
  }

  void draw_fixed_texts();
  Verdict accept_tone(int n, std::string& buffer);
  // Shows and hides the call types' fields as the tones and channels now stand.
  void update_visibility();
  void redraw_all();
};

void AdvancedPagingScreen::draw_fixed_texts() {
  ui::Screen& screen = ui_.screen;
  ui::heading(screen, 28, "ADVANCED DUAL-PAGE II");
  screen.write_at(38, 6, "TONE SEQUENCE");
  // The order AB, AC, CB, CA, B, C has to match the CallType values, because the fields below are
  // placed by that value and not by these letters.
  screen.write_at(4, 8, "CHANNEL     AB         AC         CB         CA         B          C");
  screen.write_at(4, 9, std::string(7, kLine));
  for (int column : kCallColumns) screen.write_at(column, 9, std::string(7, kLine));
  screen.write_at(6, 10, "1");
  screen.write_at(6, 12, "2");
  screen.write_at(5, 14, "ALERT");
}

int AdvancedPagingScreen::open() {
  draw_fixed_texts();
  // The order is tied to kDisabled through kLastAlert, which number these entries from 1. The
  // alert texts are repeated in kAlerts below, so the two lists must be changed together.
  selection_list() = {"Disabled", "Enabled ", "1KHz Cont", "2KHz Cont", "Fast Int ", "Slow Int "};
  const codeplug::radio_data& d = data();
  static const char* const kToneLabels[3] = {"Tone A", "Tone B", "Tone C"};
  for (int t = 0; t < 3; ++t) {
    ui::form_field& f = field(1 + t);
    f.label = pad_dots(kToneLabels[t], 10);
    f.column = 4;
    f.row = 4 + t;
    f.typing_allowed = true;
    f.prompt_no = ui::kPromptEnterFrequencyHz;
    f.help_no = kToneHelp;
    f.value = tone_text(d.paging_tone[t]);
    // A blank tone or one outside the table has position 0, which is no entry, so stepping is set
    // to start from the first.
    f.select_first = std::max(1, table_position(d.paging_tone[t]));
  }
  static const char* const kAlerts[4] = {"1KHz Cont", "2KHz Cont", "Fast Int ", "Slow Int "};
  for (int t = 0; t < kCallTypes; ++t) {
    const auto type = static_cast<CallType>(t);
    for (int channel = 0; channel < 2; ++channel) {
      ui::form_field& f = field(channel_field(type, channel));
      f.column = kCallColumns[t];
      f.row = kChannelRows[channel];
      f.select_first = kDisabled;
      f.select_last = kEnabled;
      f.value = call_type_decoded(d, type, channel) ? "Enabled " : "Disabled";
    }
    ui::form_field& f = field(alert_field(type));
    f.column = kCallColumns[t];
    f.row = kAlertRow;
    f.select_first = kFirstAlert;
    f.select_last = kLastAlert;
    f.help_no = kAlertHelp;
    f.value = kAlerts[alert_choice(d.call_alert[t])];
  }
  // Has to follow the loops above, since it reads the tones and masks and sets the access of every
  // call type field.
  update_visibility();
  // Field 2 is Tone B, the tone that has to be set before A or C is taken.
  return 2;
}

// Sets access only and draws nothing, so a caller must redraw or erase afterwards. It has to run
// after each change to a tone or a mask. Hiding a call type leaves its mask bits alone: if a tone
// is blanked and entered again in the same visit, the fields come back with the settings they had.
void AdvancedPagingScreen::update_visibility() {
  const codeplug::radio_data& d = data();
  for (int t = 0; t < kCallTypes; ++t) {
    const auto type = static_cast<CallType>(t);
    const bool offered = call_type_offered(type, d.paging_tone);
    for (int channel = 0; channel < 2; ++channel)
      field(channel_field(type, channel)).access = offered ? ui::kAccessSelectable : ui::kAccessHidden;
    field(alert_field(type)).access = alert_offered(d, type) ? ui::kAccessSelectable : ui::kAccessHidden;
  }
}

// One tone can reveal some fields and hide others, so both steps are needed: draw for what is
// offered now, erase for what no longer is.
void AdvancedPagingScreen::redraw_all() {
  draw(1, kFields);
  erase_hidden(1, kFields);
}

Verdict AdvancedPagingScreen::step(int n, bool up, std::string& buffer) {
  return tone_field(n) ? step_tone(n, codeplug::paging_table(), up, buffer) : step_selection(n, up, buffer);
}

Verdict AdvancedPagingScreen::accept(int n, std::string& buffer) {
  if (tone_field(n)) {
    const Verdict verdict = accept_tone(n, buffer);
    update_visibility();
    // Done for a refused tone too, so the form is painted again whatever the verdict.
    redraw_all();
    return verdict;
  }
  // The match counts from the field's own first entry, with 0 for no match. Slow Int is entry 6 of
  // the list but the fourth of an alert field, so it gives 4 here and alert index 3 below.
  const int choice = match_selection(n, buffer);
  if (choice == 0) return refused(ui::kStatusNotValidEntry);
  const CallType type = call_type_of(n);
  codeplug::radio_data& d = data();
  if (column_of(n) == 2) {
    d.call_alert[type] = alert_value(choice - 1);
    return kAccepted;
  }
  // The alert column has returned by now, so column_of is 0 or 1 and serves as the channel index.
  std::int16_t& mask = d.call_mask[column_of(n)];
  const bool enabled = choice == kEnabled;
  mask = static_cast<std::int16_t>(enabled ? mask | call_type_bit(type) : mask & ~call_type_bit(type));
  update_visibility();
  // Enabling can bring the alert field into view, which takes a redraw. Disabling can only hide
  // it, and does so when the other channel does not decode the call type either, so erasing is
  // enough.
  if (enabled)
    redraw_all();
  else
    erase_hidden(kFirstCallField, kFields);
  return kAccepted;
}

Verdict AdvancedPagingScreen::accept_tone(int n, std::string& buffer) {
  codeplug::radio_data& d = data();
  const int tone = n - 1;
  // Blanks are settled before the text is read as a number, because they follow their own rule
  // about which tone may go.
  if (blank_entry(buffer, true)) {
    if (!paging_tone_may_be_blanked(tone, d.paging_tone)) return refused(ui::kStatusNotValidEntry);
    d.paging_tone[tone] = 0;
    buffer = kBlankTone;
    return kAccepted;
  }
  const std::optional<TypedUnits> typed = read_typed_tone(buffer);
  if (!typed) return refused(ui::kStatusNotValidEntry);
  const std::int32_t tenths = typed->nearest;
  const PagingToneVerdict verdict = check_paging_tone(tone, *typed, d.paging_tone);
  // Warnings come before the verdict is acted on, so the technician sees the reason before the
  // entry is refused.
  if (verdict.forbidden_warning) forbidden_decode_warning(ui_, kScreenKeys);
  if (verdict.tone_b_first_warning)
    ui::popwarn(ui_, "PLEASE NOTE:", "", "Tone B Must Be Entered Before", "Tone A Or Tone C Can Be Entered.",
                ui::kPopwarnContinue, kScreenKeys);
  if (!verdict.accepted) return refused(ui::kStatusNotValidEntry);
  d.paging_tone[tone] = static_cast<std::int16_t>(tenths);
  // Shows the tone as stored, to the tenth, rather than as typed.
  buffer = tone_text(d.paging_tone[tone]);
  // A tone outside the table leaves the stepping position where it was.
  if (const int position = table_position(tenths)) field(n).select_first = position;
  return kAccepted;
}
}  // namespace

ui::Leave advdp2(ui::Ui& ui, codeplug::CodeplugSession& session, int caller_key_set) {
  return AdvancedPagingScreen(ui, session).run(caller_key_set);
}

}  // namespace orvk20::screens
