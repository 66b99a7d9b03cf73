/*
 * Edits the settings that hold for the whole radio: model and serial number, timer, paging tones,
 * alert, PTT monitor and, depending on the radio, a receive frequency, system tones or transmit
 * squelch. Flags read in the constructor decide which fields open shows and where. Most entries go
 * into the session as they are accepted, but some wait: the model number and the new serial prefix
 * are written by may_leave, and the transmit code is held in tx_work_ until close. The two system
 * tones live on the screen alone. A change of model reaches several other fields, so accept_model
 * redraws the whole form.
 */
#include "screens/radio_wide_screen.h"

#include <algorithm>
#include <array>
#include <optional>

#include "codeplug/acg.h"
#include "codeplug/models.h"
#include "codeplug/paging.h"
#include "codeplug/serial.h"
#include "codeplug/settings.h"
#include "codeplug/text.h"
#include "codeplug/value_limits.h"
#include "screens/channel_entry.h"
#include "screens/codeplug_screen.h"
#include "screens/paging_tones.h"
#include "ui/furniture.h"
#include "ui/menu.h"
#include "ui/popwarn.h"

namespace orvk20::screens {

namespace {
using codeplug::kSquelchCsq;
using ui::form_field;

// The numbers index the field table, and kFieldCount must equal the last of them. Tone B has no
// name of its own and is kToneAField + 1; the three paging tones must stay consecutive because
// their array index is the distance from kToneAField.
enum RadioWideField {
  kModelField = 1,
  kPowerField = 2,
  kBandField = 3,
  kSerialField = 6,
  kOptionsField = 7,
  kTimerField = 8,
  kDualPageField = 9,
  kToneAField = 10,
  kToneCField = 12,
  kOtherField = 13,
  kAlertField = 14,
  kRxFrequencyField = 15,
  kFreeToneField = 19,
  kBusyToneField = 20,
  kTxSquelchField = 21,
  kTxCodeField = 22,
  kPttMonitorField = 23,
  kFieldCount = 23,
};

// Selection list entries.
constexpr int kNo = 1, kYes = 2, kDisabled = 3, kEnabled = 4, kPowerEntry = 7, kFirstTimer = 8, kLastTimer = 12,
              kCsq = 13, kNcg = 15, kLowerEdge = 16, kUpperEdge = 17, kVariant0Models = 18, kOtherModels = 23,
              kModelsOffered = 5, kEntryCount = 27;

constexpr int kToneHzPrompt = 12, kSerialPrompt = 16;
constexpr int kHelp = 4201, kSerialHelp = 4215, kTimerHelp = 4203, kConversationHelp = 4204, kDualPageHelp = 4210,
              kToneHelp = 4211, kAlertHelp = 4212, kRxFrequencyHelp = 4503, kSquelchHelp = 4507, kPttHelp = 4216;

// The three-character prefix is appended to this label, which keeps it visible but out of reach of
// typing.
constexpr std::string_view kSerialLabel = " SERIAL NUMBER............";
constexpr std::string_view kBlankTone = " Blank";
// Tenths of a hertz: 192.8 and 2043.8 Hz. The system tones start from these at each opening, as
// they are not read from the radio data.
constexpr std::int32_t kFreeToneAtOpening = 1928, kBusyToneAtOpening = 20438;
// Tenths of a hertz a system free tone must lie between, ends excluded.
constexpr std::int32_t kFreeToneBelow = 3000;
// The two masks differ in the bit worth 8, which is set when tone C is in use: 10 is 2 + 8.
constexpr std::int16_t kMaskWithToneC = 10, kMaskWithoutToneC = 2;

// The model's watts, right-aligned on dots in three columns.
std::string power_text(std::string_view model) {
  // Expects at most three characters, since the unsigned subtraction below would wrap on more.
  // "45" becomes ".45", and a model without watts shows "..?".
  const std::string_view watts = codeplug::power_watts(model);
  if (watts.empty()) return "..?";
  return std::string(3 - watts.size(), '.') + std::string(watts);
}

// The band's name is the model table's (band_label) and its limits the model's own
// (model_codes_of); one serial prefix is low band's, one VHF's and UHF's.
struct Band {
  std::string_view name;
  std::string_view serial_prefix;
};

// The times the time-out timer offers, in the order of its selection entries.
std::span<const std::int32_t> conventional_timers() {
  // The order matters: the time at index i belongs to selection entry kFirstTimer + i, and both
  // timer_text and accept_timer count on it.
  return codeplug::value_limit_of(codeplug::ValueField::timer_seconds, false, {0, 0}).values;
}

// Gives nothing for a model without a band label; open then falls back to the plain label "BAND",
// and accept_model leaves the band as it was.
std::optional<Band> band_of(std::string_view model) {
  const std::string_view name = codeplug::band_label(model);
  if (name.empty()) return std::nullopt;
  return Band{name, codeplug::kSerialPrefixes[codeplug::band_of_model(model) == codeplug::ModelBand::low_band ? 0 : 1]};
}

std::string band_range_text(std::int32_t lower, std::int32_t upper) {
  // Limits are tenths of a megahertz. Below 100 MHz four characters are enough, so 300 gives
  // "30.0" and 1360 gives "136.0".
  const auto part = [](std::int32_t v) { return codeplug::tenths_text(v, v < 1000 ? 4 : 5, '0'); };
  return part(lower) + " - " + part(upper);
}

std::string fitted(std::string_view text, std::size_t width) {
  std::string s(text.substr(0, width));
  s.resize(width, ' ');
  return s;
}

class RadioWideScreen : public CodeplugScreen {
 public:
  // Typing is off by default, so fields that take typed text switch it on one by one in open.
  RadioWideScreen(ui::Ui& ui, codeplug::CodeplugSession& session)
      : CodeplugScreen(ui, session, {":RADIO", kFieldCount, kEntryCount, false, ui::kPromptUpDownSelect, kHelp}) {
    // The flags are read once and stay fixed while the screen runs, even when may_leave writes a
    // different model family.
    const codeplug::radio_data& d = session.data;
    advanced_ = d.opt_advanced_paging;
    busy_ = d.busy_tone_radio;
    free_ = d.free_tone_radio;
    talkback_ = codeplug::talkback_radio(d);
    blank_board_ = codeplug::blank_board_family(d.model_family);
  }

 protected:
  int open() override;
  int home_field() const override { return blank_board_ ? kModelField : kTimerField; }
  Verdict step(int n, bool up, std::string& buffer) override;
  Verdict accept(int n, std::string& buffer) override;
  bool may_leave() override;
  void close() override;

 private:
  form_field& place(int n, std::string_view label, int column, int row, std::string value);
  void fill_selection_list();
  void set_band_entries();
  std::string timer_text() const;
  std::int16_t& tx_squelch_type() { return data().tx_squelch_type[0]; }
  void show_tx_code();
  Verdict accept_model(std::string& buffer);
  Verdict accept_timer(std::string& buffer);
  Verdict accept_dual_page(std::string& buffer);
  Verdict accept_paging_tone(int n, std::string& buffer);
  Verdict accept_free_tone(std::string& buffer);
  Verdict accept_tx_squelch(std::string& buffer);
  Verdict accept_enabled(int n, std::string& buffer, bool& flag);

  bool advanced_ = false, busy_ = false, free_ = false, talkback_ = false, blank_board_ = false;
  std::string prefix_;
  CodeWork tx_work_;
};

// Sets texts and position only; access, prompt and help keep the screen's defaults until the
// caller changes them through the returned reference. That reference stays good because the field
// table is not resized while the screen runs.
form_field& RadioWideScreen::place(int n, std::string_view label, int column, int row, std::string value) {
  form_field& f = field(n);
  f.label = label;
  f.column = column;
  f.row = row;
  f.value = std::move(value);
  return f;
}

void RadioWideScreen::fill_selection_list() {
  SelectionList& list = selection_list();
  const std::array<std::string_view, 15> fixed = {"N",        "Y",        "Disabled", " Enabled", "Carrier",
                                                  "  Coded",  "",         "Disabled", "  15 sec", "  30 sec",
                                                  "  45 sec", "  60 sec", "CSQ",      "ACG",      "NCG"};
  // Entry numbers count from 1, so fixed[12], "CSQ", becomes entry 13. The empty seventh text is a
  // placeholder for the watts written next.
  for (std::size_t i = 0; i < fixed.size(); ++i) list[i] = fixed[i];
  list[kPowerEntry - 1] = power_text(header().model_number);
  set_band_entries();
  // Ten models go into entries 18 to 27, the first five for variant 0 and the other five for the
  // rest.
  for (int i = 0; i < 2 * kModelsOffered; ++i) list[kVariant0Models - 1 + i] = codeplug::kModelSelectionList[i];
}

// Copies the band limits into the list entries that step_rx_frequency receives as its range, so
// this has to be called again whenever the limits change.
void RadioWideScreen::set_band_entries() {
  selection_list()[kLowerEdge - 1] = band_edge_text(data().band_lower_limit);
  selection_list()[kUpperEdge - 1] = band_edge_text(data().band_upper_limit);
}

std::string RadioWideScreen::timer_text() const {
  // Reads index 1 alone; accept_timer writes the same time to indexes 1 and 2.
  const std::int16_t seconds = session_.data.timer_seconds[1];
  const auto timers = conventional_timers();
  for (std::size_t i = 0; i < timers.size(); ++i)
    if (timers[i] == seconds) return entry(kFirstTimer + static_cast<int>(i));
  // A time the list does not offer is shown as it is, until one is chosen.
  return long_text(seconds, 4, ' ') + " sec";
}

// The prompt, help and text all follow the squelch type, so the type must be stored before this is
// called. It draws nothing: the caller, or the first full draw, does that.
void RadioWideScreen::show_tx_code() {
  form_field& f = field(kTxCodeField);
  f.access = ui::kAccessSelectable;
  f.prompt_no = code_prompt(tx_squelch_type());
  f.help_no = code_help(tx_squelch_type());
  f.value = code_text(tx_work_, tx_squelch_type());
}

int RadioWideScreen::open() {
  ui::Screen& screen = ui_.screen;
  codeplug::radio_data& d = data();
  ui::heading(screen, 28, "RADIO-WIDE CONFIGURATION");
  const auto write_at = [&](int column, int row, std::string_view text) {
    screen.goto_xy(column, row);
    screen.write_text(text);
  };
  write_at(4, 5, "MODEL INFORMATION");
  write_at(37, 6, "W");
  write_at(37, 7, "MHz");
  // With advanced paging this place on row 12 is taken by the alert field instead.
  if (!advanced_) write_at(5, 12, "DUAL-PAGE II");

  fill_selection_list();
  const std::string& model = header().model_number;
  // Padding to ten characters makes both cuts valid for a short or empty serial number: three for
  // the prefix, seven for the typed part.
  const std::string serial = fitted(header().serial_number, 10);
  prefix_ = serial.substr(0, 3);
  const auto view_only = [](form_field& f) {
    f.access = ui::kAccessViewOnly;
    f.prompt_no = ui::kPromptViewOnly;
  };

  form_field& model_field = place(kModelField, "", 5, 6, fitted(model, 12));
  // Variant 0 chooses among entries 18 to 22, any other variant among 23 to 27.
  model_field.select_first = d.model_variant == 0 ? kVariant0Models : kOtherModels;
  model_field.select_last = model_field.select_first + kModelsOffered - 1;
  // Only the blank board family may change its model, and the same holds for the serial number
  // below.
  if (!blank_board_) view_only(model_field);
  view_only(place(kPowerField, std::string(16, '.'), 17, 6, entry(kPowerEntry)));
  const std::optional<Band> band = band_of(model);
  view_only(place(kBandField, pad_dots(band ? band->name : "BAND", 18), 5, 7,
                  band_range_text(d.band_lower_limit, d.band_upper_limit)));
  form_field& serial_field = place(kSerialField, std::string(kSerialLabel) + prefix_, 4, 8, serial.substr(3));
  serial_field.typing_allowed = true;
  serial_field.help_no = kSerialHelp;
  serial_field.prompt_no = kSerialPrompt;
  if (!blank_board_) view_only(serial_field);
  view_only(place(kOptionsField, "OPTIONS", 4, 10, ""));

  // The same field number serves two kinds of entry: a typed number of seconds on a talkback
  // radio, a choice from the list on the others. Both step and accept_timer repeat this test.
  if (talkback_) {
    form_field& f = place(kTimerField, " CONVERSATION TIMER.........", 4, 11, long_text(d.timer_seconds[1], 3, ' '));
    f.typing_allowed = true;
    f.help_no = kConversationHelp;
  } else {
    form_field& f =
        place(kTimerField, advanced_ ? " TIME OUT TIMER............." : " TIME OUT TIMER........", 4, 11, timer_text());
    f.select_first = kFirstTimer;
    f.select_last = kLastTimer;
    f.help_no = kTimerHelp;
  }

  form_field& dual =
      place(kDualPageField, pad_dots(" DUAL-PAGE II", 30), 4, 12, entry(d.dual_page_enabled ? kYes : kNo));
  dual.select_first = kNo;
  dual.select_last = kYes;
  dual.help_no = kDualPageHelp;
  // Even with paging enabled, the tones stay hidden on advanced paging and talkback radios, where
  // the enabling field itself is hidden too.
  const bool tones_shown = d.dual_page_enabled && !advanced_ && !talkback_;
  for (int i = 0; i < 3; ++i) {
    const std::int16_t tone = d.paging_tone[i];
    const std::string label = std::string("Tone ") + static_cast<char>('A' + i);
    // Zero reads as " Blank" for tone C alone; tones A and B show it as a number.
    form_field& f = place(kToneAField + i, pad_dots(label, 20), 7, 13 + i,
                          i == 2 && tone == 0 ? std::string(kBlankTone) : codeplug::tenths_text(tone, 6, ' '));
    f.typing_allowed = true;
    f.prompt_no = kToneHzPrompt;
    f.help_no = kToneHelp;
    // A tone that is not in the table looks up as 0, from which step_tone would refuse to move.
    // Starting at position 1 instead lets UP and DOWN work.
    f.select_first = std::max(1, codeplug::table_lookup(codeplug::paging_table(), 1, tone));
    if (!tones_shown) f.access = ui::kAccessHidden;
  }
  if (advanced_ || talkback_) dual.access = ui::kAccessHidden;

  form_field& other = place(kOtherField, "OTHER", 45, 5, "");
  view_only(other);
  if (advanced_) other.access = ui::kAccessHidden;

  // Advanced paging moves the alert, and the PTT monitor further down, to the left side, into the
  // rows left free by the DUAL-PAGE II part.
  form_field& alert = advanced_ ? place(kAlertField, "GOOD RADIO ALERT...........", 5, 12, "")
                                : place(kAlertField, "GOOD RADIO ALERT....", 46, 6, "");
  alert.value = entry(d.good_radio_alert ? kEnabled : kDisabled);
  alert.select_first = kDisabled;
  alert.select_last = kEnabled;
  alert.help_no = kAlertHelp;

  form_field& rx = place(kRxFrequencyField, "RECEIVE FREQUENCY...", 46, 7, std::string(kBlankFrequency));
  rx.typing_allowed = true;
  rx.prompt_no = rx_frequency_prompt(model);
  rx.help_no = kRxFrequencyHelp;
  if (talkback_) {
    rx.value = open_rx_frequency(d, header(), 0);
  } else {
    rx.access = ui::kAccessHidden;
  }

  // Rows 8 and 9 of the right-hand column are shared by the system tones, the transmit squelch
  // with its code and the PTT monitor. All of them are placed, and the flags decide which are
  // hidden.
  const auto system_tone = [&](int n, std::string_view label, int row, std::int32_t tone,
                               std::span<const codeplug::TableEntry> table) {
    form_field& f = place(n, pad_dots(label, 20), 46, row, codeplug::tenths_text(tone, 6, ' '));
    f.typing_allowed = true;
    f.prompt_no = kToneHzPrompt;
    f.select_first = codeplug::table_lookup(table, 1, tone);
    if (!busy_) f.access = ui::kAccessHidden;
  };
  system_tone(kFreeToneField, "SYSTEM FREE TONE", 8, kFreeToneAtOpening, codeplug::acg_table());
  system_tone(kBusyToneField, "SYSTEM BUSY TONE", 9, kBusyToneAtOpening, codeplug::paging_table());

  // The clamp keeps a stored type outside the known ones from reading a neighbouring entry, such
  // as a band edge. It affects the display only and does not correct the stored type.
  form_field& squelch = place(kTxSquelchField, pad_dots("TX SQUELCH", 25), 46, 8,
                              entry(kCsq + std::clamp<int>(tx_squelch_type(), kSquelchCsq, codeplug::kSquelchNcg)));
  squelch.select_first = kCsq;
  squelch.select_last = kNcg;
  squelch.help_no = kSquelchHelp;
  place(kTxCodeField, pad_dots("TX CODE", 23), 46, 9, std::string(kBlankCode)).typing_allowed = true;
  // A working copy of tone and code: stepping and accepting act on it, and the radio data gets it
  // back in close.
  tx_work_ = code_work(d.tx_tone[0], d.tx_code[0]);
  if (free_ && tx_squelch_type() != kSquelchCsq) {
    show_tx_code();
  } else {
    field(kTxCodeField).access = ui::kAccessHidden;
  }
  if (!free_) squelch.access = ui::kAccessHidden;

  // The right-hand column has no room for the longer label.
  form_field& ptt = advanced_ ? place(kPttMonitorField, "PTT MONITOR................", 5, 13, "")
                              : place(kPttMonitorField, "PTT MONITOR.........", 46, 8, "");
  ptt.value = entry(d.ptt_monitor ? kEnabled : kDisabled);
  ptt.select_first = kDisabled;
  ptt.select_last = kEnabled;
  ptt.help_no = kPttHelp;
  if (talkback_ && !advanced_) ptt.access = ui::kAccessHidden;

  // These numbers have no name in the enum and are never placed, so they must not be drawn or
  // selected.
  for (int n : {4, 5, 16, 17, 18}) field(n).access = ui::kAccessHidden;
  return home_field();
}

Verdict RadioWideScreen::step(int n, bool up, std::string& buffer) {
  switch (n) {
    case kModelField:
      return step_clamped(n, up, buffer);
    case kTimerField:
      if (talkback_) {
        const std::optional<int> seconds = read_whole_number(buffer);
        if (!seconds) return kAccepted;  // nothing to step from
        // Uses the last rule of the limit, which is looked up with the radio data because the
        // range can depend on the radio.
        const auto limits = codeplug::value_limit_of(codeplug::ValueField::timer_seconds, data()).rule_list().back();
        int next = *seconds + (up ? 1 : -1);
        // Wraps at both ends. If the rule ran from 15 to 60, UP on 60 would give 15 and DOWN on 15
        // would give 60, while UP on a stray 5 would go to 15 rather than 6.
        if (next > limits.highest) next = limits.lowest;
        if (next < limits.lowest) next = up ? limits.lowest : limits.highest;
        buffer = long_text(next, 3, ' ');
        return kAccepted;
      }
      return step_selection(n, up, buffer);
    case kDualPageField:
    case kAlertField:
    case kTxSquelchField:
    case kPttMonitorField:
      return step_selection(n, up, buffer);
    case kToneAField:
    case kToneAField + 1:
    case kToneCField:
    case kBusyToneField:
      return step_tone(n, codeplug::paging_table(), up, buffer);
    case kFreeToneField:
      return step_tone(n, codeplug::acg_table(), up, buffer);
    case kRxFrequencyField:
      // The band edges come from the selection list, which accept_model refreshes, so a new model
      // changes the range at once.
      return step_rx_frequency(data(), buffer, up, entry(kLowerEdge), entry(kUpperEdge));
    case kTxCodeField:
      return step_code(tx_work_, tx_squelch_type(), buffer, up);
    default:
      return refused(kNoStatus);
  }
}

Verdict RadioWideScreen::accept(int n, std::string& buffer) {
  switch (n) {
    case kModelField:
      return accept_model(buffer);
    case kSerialField: {
      // The edit loop has fitted the buffer to the seven characters of the field, so the joined
      // number has ten. The check covers prefix and typed part together.
      const std::string serial = prefix_ + buffer;
      if (!codeplug::serial_number_valid(serial)) return refused(ui::kStatusNotValidEntry);
      header().serial_number = serial;
      return kAccepted;
    }
    case kTimerField:
      return accept_timer(buffer);
    case kDualPageField:
      return accept_dual_page(buffer);
    case kToneAField:
    case kToneAField + 1:
    case kToneCField:
    case kBusyToneField:
      return accept_paging_tone(n, buffer);
    case kAlertField:
      return accept_enabled(n, buffer, data().good_radio_alert);
    case kPttMonitorField:
      return accept_enabled(n, buffer, data().ptt_monitor);
    case kRxFrequencyField:
      return accept_rx_frequency(data(), header(), 0, buffer, entry_stepped(), ui::kStatusNotValidEntry);
    case kFreeToneField:
      return accept_free_tone(buffer);
    case kTxSquelchField:
      return accept_tx_squelch(buffer);
    case kTxCodeField:
      // The field still holds the previous text here, as the edit loop stores the buffer only
      // after acceptance.
      return accept_code(tx_work_, tx_squelch_type(), buffer, field(n).value);
    default:
      return refused(ui::kStatusNotValidEntry);
  }
}

Verdict RadioWideScreen::accept_model(std::string& buffer) {
  codeplug::radio_data& d = data();
  // The buffer holds the new model; the header keeps the old number until may_leave confirms it.
  field(kPowerField).value = selection_list()[kPowerEntry - 1] = power_text(buffer);
  const std::optional<Band> band = band_of(buffer);
  const auto codes = codeplug::model_codes_of(buffer);
  // Band name, limits and prefix change together or not at all. If either lookup fails, the old
  // band stays on the screen and in the data.
  if (band && codes) {
    form_field& f = field(kBandField);
    // The range text can get shorter: take the old one off first.
    ui_.screen.goto_xy(value_position(f).column, f.row);
    ui_.screen.write_text(std::string(f.value.size(), ' '));
    d.band_lower_limit = codes->band_lower_limit;
    d.band_upper_limit = codes->band_upper_limit;
    f.label = pad_dots(band->name, 18);
    f.value = band_range_text(d.band_lower_limit, d.band_upper_limit);
    prefix_ = band->serial_prefix;
    // Has to follow the assignment of the limits, which it reads from the radio data.
    set_band_entries();
  }
  // The frequency on show was entered for the former band, so it is blanked and no longer counts
  // as changed.
  field(kRxFrequencyField).value = kBlankFrequency;
  d.rx_freq_changed[0] = false;
  // Only the label gets the new prefix here. The stored serial number receives it in may_leave, or
  // earlier if the serial field is edited.
  field(kSerialField).label = std::string(kSerialLabel) + prefix_;
  draw(1, kFieldCount);
  return kAccepted;
}

Verdict RadioWideScreen::accept_timer(std::string& buffer) {
  codeplug::radio_data& d = data();
  std::int16_t seconds;
  if (talkback_) {
    const std::optional<int> typed = read_whole_number(buffer);
    if (!typed || !codeplug::value_allowed(codeplug::ValueField::timer_seconds, *typed, d))
      return refused(ui::kStatusNotValidEntry);
    seconds = static_cast<std::int16_t>(*typed);
    buffer = long_text(seconds, 3, ' ');
  } else {
    const int at = match_selection(kTimerField, buffer);
    if (at == 0) return refused(ui::kStatusNotValidEntry);
    // The match counts from the first timer entry: "  30 sec" is the third, so index 2 of the
    // offered times is taken.
    seconds = static_cast<std::int16_t>(conventional_timers()[static_cast<std::size_t>(at) - 1]);
  }
  d.timer_seconds[1] = d.timer_seconds[2] = seconds;
  return kAccepted;
}

Verdict RadioWideScreen::accept_dual_page(std::string& buffer) {
  codeplug::radio_data& d = data();
  const int at = match_selection(kDualPageField, buffer);
  if (at == 0) return refused(ui::kStatusNotValidEntry);
  // The range is N then Y, so position 2 means enabled.
  d.dual_page_enabled = at == 2;
  if (!d.dual_page_enabled) {
    // The tones and the call masks keep their values while paging is off, and the tones are shown
    // again when it is turned on.
    hide(kToneAField, kToneCField);
    return kAccepted;
  }
  for (int n = kToneAField; n <= kToneCField; ++n) field(n).access = ui::kAccessSelectable;
  draw(kToneAField, kToneCField);
  // Rebuilt from the stored tone C: both masks become 10 when it is set and 2 when it is blank.
  d.call_mask[0] = d.call_mask[1] = d.paging_tone[2] != 0 ? kMaskWithToneC : kMaskWithoutToneC;
  return kAccepted;
}

// Serves the three paging tones and the system busy tone, which go through the same checks; only
// tone C may be blank.
Verdict RadioWideScreen::accept_paging_tone(int n, std::string& buffer) {
  codeplug::radio_data& d = data();
  if (n == kToneCField && blank_entry(buffer, true)) {
    buffer = kBlankTone;
    d.paging_tone[2] = 0;
    d.call_mask[0] = d.call_mask[1] = kMaskWithoutToneC;
    return kAccepted;
  }
  const std::optional<TypedUnits> typed = read_typed_tone(buffer);
  if (!typed) return refused(ui::kStatusNotValidEntry);
  // The tone kept is the rounded one: a typed 856.06 Hz would reach the radio as the undecodable 856.1.
  if (codeplug::paging_tone_forbidden(typed->nearest)) {
    // This warning comes before the range check, so a forbidden tone is explained to the
    // technician and not merely refused.
    forbidden_decode_warning(ui_, kScreenKeys);
    return refused(ui::kStatusNotValidEntry);
  }
  if (!typed->within(
          [&](std::int32_t t) { return t != 0 && codeplug::value_allowed(codeplug::ValueField::paging_tone, t, d); }))
    return refused(ui::kStatusNotValidEntry);
  const std::int32_t tone = typed->nearest;
  // A permitted tone that is not in the table leaves the position alone, so the next UP or DOWN
  // continues from the last table tone.
  if (const int at = codeplug::table_lookup(codeplug::paging_table(), 1, tone)) field(n).select_first = at;
  buffer = codeplug::tenths_text(tone, 6, ' ');
  // This return also protects the index below: field 20 less kToneAField would be 10, far beyond
  // the three stored tones.
  if (n == kBusyToneField) return kAccepted;  // kept on the screen only
  d.paging_tone[n - kToneAField] = static_cast<std::int16_t>(tone);
  if (n == kToneCField) d.call_mask[0] = d.call_mask[1] = kMaskWithToneC;
  return kAccepted;
}

Verdict RadioWideScreen::accept_free_tone(std::string& buffer) {
  const std::optional<std::int32_t> tone = read_tone(buffer);
  // Both ends are excluded, so 299.9 Hz passes this test and 300.0 Hz does not. The tone must also
  // be in the table, which makes the position found below usable for stepping.
  if (!tone || *tone <= 0 || *tone >= kFreeToneBelow) return refused(ui::kStatusNotValidEntry);
  const int at = codeplug::table_lookup(codeplug::acg_table(), 1, *tone);
  if (at == 0) return refused(ui::kStatusNotValidEntry);
  field(kFreeToneField).select_first = at;
  buffer = codeplug::tenths_text(*tone, 6, ' ');
  // Nothing is written to the radio data; the edit loop keeps the accepted text in the field.
  return kAccepted;
}

Verdict RadioWideScreen::accept_tx_squelch(std::string& buffer) {
  const int at = match_selection(kTxSquelchField, buffer);
  if (at == 0) return refused(ui::kStatusNotValidEntry);
  // The entries follow the type numbers from 0, so NCG, the third, is stored as 2.
  tx_squelch_type() = static_cast<std::int16_t>(at - 1);
  if (tx_squelch_type() == kSquelchCsq) {
    // Only the text is blanked. The code in tx_work_ survives, and show_tx_code formats it again
    // when a coded squelch is chosen.
    field(kTxCodeField).value = kBlankCode;
    hide(kTxCodeField, kTxCodeField);
  } else {
    show_tx_code();
    draw(kTxCodeField, kTxCodeField);
  }
  return kAccepted;
}

// The flag refers into the radio data and is set only after a match; position 2 is the enabled
// entry.
Verdict RadioWideScreen::accept_enabled(int n, std::string& buffer, bool& flag) {
  const int at = match_selection(n, buffer);
  if (at == 0) return refused(ui::kStatusNotValidEntry);
  flag = at == 2;
  return kAccepted;
}

bool RadioWideScreen::may_leave() {
  // Other radios could not change the model or serial number here, so there is nothing to confirm
  // or write.
  if (!blank_board_) return true;
  // F2 keeps the screen open with the entries as they are. Any other answer goes on to the writes
  // below, before the edit loop ends.
  if (ui::popwarn(ui_, "Verify Model Number And Serial Number", "Before Leaving This Screen.  The",
                  "Codeplug Will Be Updated Permanently", "During The Next SAVE Operation.", ui::kPopwarnContinueQuit,
                  kScreenKeys) == ui::KEY_F2)
    return false;
  codeplug::radio_data& d = data();
  const std::string& model = field(kModelField).value;
  // For a model without codes the family, variant and limits stay as they were, though its number
  // is still stored.
  if (const auto codes = codeplug::model_codes_of(model)) {
    d.model_family = codes->family;
    d.model_variant = codes->variant;
    d.band_lower_limit = codes->band_lower_limit;
    d.band_upper_limit = codes->band_upper_limit;
  }
  header().model_number = model;
  ui::model(ui_);
  std::string& serial = header().serial_number;
  // The replace below expects the old prefix to be there; a shorter number is first filled with
  // blanks so that exactly the prefix is exchanged. The rest of the serial number is kept, which
  // matters when only the model was changed.
  if (serial.size() < prefix_.size()) serial.resize(prefix_.size(), ' ');
  serial.replace(0, prefix_.size(), prefix_);
  return true;
}

void RadioWideScreen::close() {
  // The same condition under which the code field is shown. With CSQ the stored tone and code are
  // left untouched.
  if (free_ && tx_squelch_type() != kSquelchCsq)
    store_code(tx_work_, tx_squelch_type(), data().tx_tone[0], data().tx_code[0]);
}
}  // namespace

// Builds a new screen for each call, so the flags are taken afresh from the session.
ui::Leave p_config(ui::Ui& ui, codeplug::CodeplugSession& session, int caller_key_set) {
  return RadioWideScreen(ui, session).run(caller_key_set);
}

}  // namespace orvk20::screens
