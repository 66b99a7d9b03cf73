/*
 * Runs the form for the receive frequency, squelch types, codes and dual-page setting of two
 * channels. Frequencies, squelch types and dual-page settings change the radio data as they are
 * accepted, while codes wait in rx_work_ and tx_work_ until close() stores them. Along the way
 * accept() notes whether an entry affects the polarity of receive NCG words. may_leave() uses that
 * note to settle rx_code_normal, asking the technician when a channel receives NCG, and can keep
 * the screen open.
 */
#include "screens/channel_screen.h"

#include <algorithm>
#include <array>

#include "screens/channel_entry.h"
#include "screens/codeplug_screen.h"
#include "screens/second_lo.h"
#include "ui/form.h"
#include "ui/menu.h"
#include "ui/popwarn.h"

namespace orvk20::screens {

namespace {
using codeplug::kSquelchCsq;
using codeplug::kSquelchNcg;
using ui::form_field;

// Each channel's fields are its columns 1 to 7; channel 2's follow channel 1's.
enum Column { kChannelColumn = 1, kRxFrequency, kRxSquelch, kRxCode, kTxSquelch, kTxCode, kDualPage };
constexpr int kColumns = 7;
// Fields 1 to 14 belong to the two channels and 43 to 45 are headings; those between stay hidden.
constexpr int kFieldCount = 45;
constexpr int kFirstHeading = 43, kDualPageHeading = 45;

// Selection list entries.
constexpr int kUpperEdge = 2, kLowerEdge = 3, kDisabled = 4, kEnabled = 5, kCsq = 6, kNcg = 8, kEntryCount = 8;

constexpr int kHelp = 4501, kRxFrequencyHelp = 4503, kSquelchHelp = 4507;
constexpr int kNoPrompt = 0;
constexpr std::int16_t kMaskWithToneC = 10, kMaskWithoutToneC = 2;
// Families whose model number has not been entered yet.
constexpr std::int16_t kUnnamedFamilies[] = {4, 5};

// This table and the widths below are indexed by column - 1, as the columns count from 1.
constexpr std::array<int, kColumns> kScreenColumn = {7, 13, 25, 35, 48, 57, 67};
constexpr std::array<int, kColumns> kWidth = {1, 8, 3, 8, 3, 8, 8};

constexpr std::string_view kColumnHeadings = "CHANNEL  RX FREQ   RX SQUELCH  RX CODE";

// Channels count from 0 and columns from 1. Channel 1, column 4 is field 7 + 4 = 11; step and
// accept undo it with (11 - 1) / 7 = 1 and (11 - 1) % 7 + 1 = 4.
int field_of(int channel, int column) {
  return kColumns * channel + column;
}

class ChannelScreen : public CodeplugScreen {
 public:
  ChannelScreen(ui::Ui& ui, codeplug::CodeplugSession& session)
      : CodeplugScreen(ui, session, {":CHANNEL", kFieldCount, kEntryCount, true, ui::kPromptUpDownSelect, kHelp}) {}

 protected:
  int open() override;
  int home_field() const override { return field_of(0, kRxFrequency); }
  Verdict step(int n, bool up, std::string& buffer) override;
  Verdict accept(int n, std::string& buffer) override;
  bool may_leave() override;
  void close() override;

 private:
  // One side of a channel: its squelch type in the radio data and its code while the screen is open.
  struct Side {
    // A reference, like the work below, so an assignment through a Side reaches the radio data or
    // work array directly, even when the Side itself is const.
    std::int16_t& type;
    CodeWork& work;
    int code_field;
  };
  Side side(int channel, bool receive);
  void show_code(const Side& s);
  Verdict accept_column(int n, int channel, int column, std::string& buffer);
  Verdict accept_squelch(int channel, bool receive, std::string& buffer);
  Verdict accept_dual_page(int n, int channel, std::string& buffer);

  std::array<CodeWork, 2> rx_work_{}, tx_work_{};
  // An entry accepted on this visit that decides how receive NCG words are
  // written: channel 1's receive frequency, a receive squelch type or code.
  bool polarity_edited_ = false;
};

// The squelch type field is found as code_field - 1, so each squelch column must stay directly
// before its code column in the enum.
ChannelScreen::Side ChannelScreen::side(int channel, bool receive) {
  codeplug::radio_data& d = data();
  if (receive) return {d.rx_squelch_type[channel], rx_work_[channel], field_of(channel, kRxCode)};
  return {d.tx_squelch_type[channel], tx_work_[channel], field_of(channel, kTxCode)};
}

// For ACG and NCG only: CSQ has no code to show, and both callers deal with it before they get
// here. It sets up the field without drawing it.
void ChannelScreen::show_code(const Side& s) {
  form_field& f = field(s.code_field);
  f.access = ui::kAccessSelectable;
  f.prompt_no = code_prompt(s.type);
  f.help_no = code_help(s.type);
  f.value = code_text(s.work, s.type);
}

int ChannelScreen::open() {
  ui::Screen& screen = ui_.screen;
  codeplug::radio_data& d = data();
  ui::heading(screen, 29, "CHANNEL CONFIGURATION");
  screen.goto_xy(4, 5);
  screen.write_text(kColumnHeadings);
  std::string underline(kColumnHeadings);
  for (char& c : underline)
    if (c != ' ') c = static_cast<char>(196);
  screen.goto_xy(4, 6);
  screen.write_text(underline);

  // The order is tied to kUpperEdge through kNcg, which number the entries from 1. The three
  // squelch names must also stay in the order of their type values, because types and entries are
  // converted by adding or subtracting.
  selection_list() = {std::string(kBlankCode),
                      band_edge_text(d.band_upper_limit),
                      band_edge_text(d.band_lower_limit),
                      "Disabled",
                      " Enabled",
                      "CSQ",
                      "ACG",
                      "NCG"};

  // Everything starts hidden, so the unused fields between the channels and the headings need no
  // further care.
  for (int n = 1; n <= kFieldCount; ++n) field(n).access = ui::kAccessHidden;
  for (int k = 0; k < 2; ++k) {
    for (int column = 1; column <= kColumns; ++column) {
      form_field& f = field(field_of(k, column));
      f.access = ui::kAccessSelectable;
      f.column = kScreenColumn[column - 1];
      f.row = 8 + 2 * k;
      f.value = std::string(kWidth[column - 1], ' ');
    }
    form_field& number = field(field_of(k, kChannelColumn));
    number.value = std::to_string(k + 1);
    number.access = ui::kAccessViewOnly;
    number.prompt_no = kNoPrompt;

    form_field& rx = field(field_of(k, kRxFrequency));
    // This can also change the header: a frequency outside the band is replaced there by the lower
    // edge.
    rx.value = open_rx_frequency(d, header(), k);
    rx.prompt_no = rx_frequency_prompt(header().model_number);
    rx.help_no = kRxFrequencyHelp;

    // The work values must be loaded before show_code below, which takes the field text from them.
    rx_work_[k] = code_work(d.rx_tone[k], d.rx_code[k]);
    tx_work_[k] = code_work(d.tx_tone[k], d.tx_code[k]);
    for (bool receive : {true, false}) {
      const Side s = side(k, receive);
      form_field& squelch = field(s.code_field - 1);
      // Type 0 is CSQ, so type 2 gives entry 6 + 2 = 8, NCG. The clamp keeps an out-of-range type
      // from picking an entry outside the three; the stored type is not altered.
      squelch.value = entry(kCsq + std::clamp<int>(s.type, kSquelchCsq, kSquelchNcg));
      squelch.select_first = kCsq;
      squelch.select_last = kNcg;
      squelch.help_no = kSquelchHelp;
      field(s.code_field).value = kBlankCode;
      if (s.type == kSquelchCsq) {
        field(s.code_field).access = ui::kAccessHidden;
      } else {
        show_code(s);
      }
    }

    form_field& dual = field(field_of(k, kDualPage));
    dual.typing_allowed = false;
    // A channel counts as enabled only when dual page is on for the radio and the channel's own
    // call mask is not empty.
    dual.value = entry(d.dual_page_enabled && d.call_mask[k] != 0 ? kEnabled : kDisabled);
    dual.select_first = kDisabled;
    // With dual page off, first and last are the same entry, so Disabled is the one choice the
    // field holds.
    dual.select_last = d.dual_page_enabled ? kEnabled : kDisabled;
    if (!d.dual_page_enabled) dual.prompt_no = ui::kPromptViewOnly;
    // With the advanced option the call masks are edited per call type on the ADVANCED DUAL-PAGE
    // II screen, so the single on/off field and its heading are both hidden.
    if (d.opt_advanced_paging) dual.access = ui::kAccessHidden;
  }

  // These headings are fields, unlike the ones written as text above, so that DUAL-PAGE can be
  // hidden on its own.
  const std::array<std::pair<std::string_view, int>, 3> headings = {
      {{"TX SQUELCH", 45}, {"TX CODE", 57}, {"DUAL-PAGE", 67}}};
  for (int i = 0; i < 3; ++i) {
    form_field& f = field(kFirstHeading + i);
    f.label = headings[i].first;
    f.column = headings[i].second;
    f.row = 5;
    f.value.clear();
    f.layout = ui::kLayoutUnderlined;
    f.access = ui::kAccessViewOnly;
  }
  if (d.opt_advanced_paging) field(kDualPageHeading).access = ui::kAccessHidden;
  return home_field();
}

Verdict ChannelScreen::step(int n, bool up, std::string& buffer) {
  const int channel = (n - 1) / kColumns;
  switch ((n - 1) % kColumns + 1) {
    case kRxFrequency:
      // UP from a blank needs the lower edge and DOWN the upper, so the entries are passed in the
      // reverse of their list order.
      return step_rx_frequency(data(), buffer, up, entry(kLowerEdge), entry(kUpperEdge));
    case kRxSquelch:
    case kTxSquelch:
      return step_selection(n, up, buffer);
    case kRxCode:
    case kTxCode: {
      const Side s = side(channel, n == field_of(channel, kRxCode));
      return step_code(s.work, s.type, buffer, up);
    }
    case kDualPage:
      if (!data().dual_page_enabled) return refused(kNoStatus);
      return step_selection(n, up, buffer);
    default:
      return refused(kNoStatus);
  }
}

Verdict ChannelScreen::accept(int n, std::string& buffer) {
  const int channel = (n - 1) / kColumns;
  const int column = (n - 1) % kColumns + 1;
  const Verdict verdict = accept_column(n, channel, column, buffer);
  // Of the two receive frequencies only channel 1's counts, because may_leave derives the
  // oscillator choice from that one. A receive squelch type or code counts on either channel.
  const bool decides_polarity = column == kRxSquelch || column == kRxCode || n == field_of(0, kRxFrequency);
  if (verdict.accepted && decides_polarity) polarity_edited_ = true;
  return verdict;
}

Verdict ChannelScreen::accept_column(int n, int channel, int column, std::string& buffer) {
  switch (column) {
    case kRxFrequency:
      // Passing on whether the value was stepped keeps a stepped band edge from being read as a
      // blank entry.
      return accept_rx_frequency(data(), header(), channel, buffer, entry_stepped(), ui::kStatusBlankRxFrequency);
    case kRxSquelch:
      return accept_squelch(channel, true, buffer);
    case kTxSquelch:
      return accept_squelch(channel, false, buffer);
    case kRxCode:
    case kTxCode: {
      const Side s = side(channel, n == field_of(channel, kRxCode));
      return accept_code(s.work, s.type, buffer, field(n).value);
    }
    case kDualPage:
      return accept_dual_page(n, channel, buffer);
    default:
      return refused(ui::kStatusNotValidEntry);
  }
}

Verdict ChannelScreen::accept_squelch(int channel, bool receive, std::string& buffer) {
  const Side s = side(channel, receive);
  const int at = match_selection(s.code_field - 1, buffer);
  if (at == 0) return refused(ui::kStatusNotValidEntry);
  // The match is 1 to 3 within the field's own entries, so subtracting 1 gives the type. The type
  // goes into the radio data now but the code stays in the work values, so going from ACG to CSQ
  // and back shows the same tone again.
  s.type = static_cast<std::int16_t>(at - 1);
  if (s.type == kSquelchCsq) {
    hide(s.code_field, s.code_field);
  } else {
    show_code(s);
    draw(s.code_field, s.code_field);
  }
  return kAccepted;
}

Verdict ChannelScreen::accept_dual_page(int n, int channel, std::string& buffer) {
  codeplug::radio_data& d = data();
  const int at = match_selection(n, buffer);
  if (at == 0) return refused(ui::kStatusNotValidEntry);
  if (at == 1) {
    // An empty mask switches this channel off. Dual page as a whole goes off once both masks are
    // empty, and step then refuses the field.
    d.call_mask[channel] = 0;
    if (d.call_mask[0] == 0 && d.call_mask[1] == 0) d.dual_page_enabled = false;
  } else {
    // Replaces the whole mask instead of adding to it. The value 10 is 8 + 2, so a radio with tone
    // C set gets one more call type bit than one without.
    d.call_mask[channel] = d.paging_tone[2] != 0 ? kMaskWithToneC : kMaskWithoutToneC;
    d.dual_page_enabled = true;
  }
  return kAccepted;
}

// Returns false to keep the screen open. Without a receive NCG channel there is nothing to ask;
// otherwise the polarity is settled here, before close() stores the codes.
bool ChannelScreen::may_leave() {
  codeplug::radio_data& d = data();
  // Leaving a screen on which nothing that decides the polarity was entered
  // keeps the polarity the radio has.
  if (d.rx_squelch_type[0] != kSquelchNcg && d.rx_squelch_type[1] != kSquelchNcg) {
    // No receive word depends on it then.
    if (polarity_edited_) d.rx_code_normal = true;
    return true;
  }
  if (std::find(std::begin(kUnnamedFamilies), std::end(kUnnamedFamilies), d.model_family) !=
      std::end(kUnnamedFamilies)) {
    // F10 is the answer that leaves here, so it gives true, the reverse of the transfer warnings.
    // Any other key returns to the screen, and in both cases rx_code_normal is left as it was.
    return ui::popwarn(ui_, "WARNING: Model Number Is Blank - Cannot", "Properly Configure Receive NCG code(s).",
                       "Enter Model Number In RADIO-WIDE", "Screen under CHANGE/VIEW MENU", ui::kPopwarnContinueQuit,
                       kScreenKeys) == ui::KEY_F10;
  }
  const OscillatorChoice choice = oscillator_choice(frequency_units(header().rx_frequency[0]));
  // After an edit that affects polarity the question starts with 0, no earlier choice; otherwise
  // it gets the choice that gives the polarity already stored.
  const bool normal = ask_second_lo(ui_, choice, polarity_edited_ ? 0 : choice_giving(choice, d.rx_code_normal));
  // The answer decides how the radio decodes, so a different one is a change to program.
  if (normal != d.rx_code_normal) session_.codeplug_state = codeplug::CP_CHANGED;
  d.rx_code_normal = normal;
  return true;
}

// The squelch types are already in the radio data and decide which work value is stored for each
// side, so a code entered under a type that was later changed is not written.
void ChannelScreen::close() {
  codeplug::radio_data& d = data();
  for (int k = 0; k < 2; ++k) {
    store_code(rx_work_[k], d.rx_squelch_type[k], d.rx_tone[k], d.rx_code[k]);
    store_code(tx_work_[k], d.tx_squelch_type[k], d.tx_tone[k], d.tx_code[k]);
  }
}
}  // namespace

ui::Leave p_mode(ui::Ui& ui, codeplug::CodeplugSession& session, int caller_key_set) {
  return ChannelScreen(ui, session).run(caller_key_set);
}

}  // namespace orvk20::screens
