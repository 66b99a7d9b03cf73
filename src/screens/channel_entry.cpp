/*
 * Turns the text of receive frequency and squelch code fields into radio values and back, for the
 * screens that enter them. Frequencies are checked and stepped in units of 100 Hz, kept in the
 * header in kHz, and stored as soon as they are accepted. Codes take a longer path: code_work
 * loads a CodeWork when a screen opens, step_code offers table entries, accept_code updates the
 * CodeWork, and store_code copies it to the radio data when the screen closes.
 */
#include "screens/channel_entry.h"

#include "codeplug/acg.h"
#include "codeplug/models.h"
#include "codeplug/ncg.h"
#include "codeplug/value_limits.h"
#include "screens/paging_tones.h"
#include "ui/messages.h"

namespace orvk20::screens {

using codeplug::kSquelchAcg;
using codeplug::kSquelchNcg;

namespace {
constexpr int kAcgHelp = 4508, kNcgHelp = 4509;

bool within_band(const codeplug::radio_data& d, std::int32_t units) {
  return in_band(units, d.band_lower_limit, d.band_upper_limit);
}

// A squelch tone outside the ACG table that the radio can still take (the
// same range on either side).
bool squelch_tone_allowed(std::int32_t tone) {
  // Zero is refused apart from the limit, since it is not a tone to be entered here.
  const auto limit = codeplug::value_limit_of(codeplug::ValueField::tx_tone, false, {0, 0});
  return tone != 0 && codeplug::value_allowed(limit, tone);
}

int table_size(std::int16_t squelch_type) {
  return static_cast<int>(squelch_type == kSquelchAcg ? codeplug::acg_table().size() : codeplug::ncg_table().size());
}

// Positions count from 1, hence the subtraction; the caller must keep them between 1 and
// table_size. Any type other than ACG reads the NCG table.
std::int32_t table_value(std::int16_t squelch_type, int position) {
  const auto table = squelch_type == kSquelchAcg ? codeplug::acg_table() : codeplug::ncg_table();
  return table[static_cast<std::size_t>(position) - 1].col[0];
}
}  // namespace

int rx_frequency_prompt(std::string_view model_number) {
  switch (codeplug::band_of_model(model_number)) {
    case codeplug::ModelBand::low_band:
      return ui::kPromptLowBandFrequency;
    case codeplug::ModelBand::vhf:
      return ui::kPromptVhfFrequency;
    default:
      return ui::kPromptUhfFrequency;
  }
}

std::string open_rx_frequency(codeplug::radio_data& d, codeplug::radio_header& h, int channel) {
  // The band check comes before the test for a blank, so a channel that was never entered also
  // gets the lower edge in its header while its field shows a blank.
  std::int32_t units = frequency_units(h.rx_frequency[channel]);
  if (!within_band(d, units)) {
    // Band limits are in tenths of a megahertz and the units are 100 Hz, so a limit of 1360
    // becomes 1360000 units, or 136 MHz.
    units = d.band_lower_limit * 1000;
    h.rx_frequency[channel] = frequency_khz(units);
  }
  if (!d.rx_freq_changed[channel]) return std::string(kBlankFrequency);
  return khz_text(h.rx_frequency[channel]);
}

Verdict step_rx_frequency(const codeplug::radio_data& d, std::string& buffer, bool up, std::string_view lower_edge,
                          std::string_view upper_edge) {
  if (buffer == kBlankFrequency) {
    buffer = up ? lower_edge : upper_edge;
    return kAccepted;
  }
  const std::optional<std::int32_t> units = read_frequency(buffer);
  if (!units || !within_band(d, *units)) return refused(kNoStatus);
  // Stepping past an edge would give a blank, which cannot be entered.
  const std::int32_t next = *units + (up ? 1 : -1);
  if (!within_band(d, next)) return refused(ui::kStatusBlankRxFrequency);
  buffer = frequency_text(next);
  return kAccepted;
}

Verdict accept_rx_frequency(codeplug::radio_data& d, codeplug::radio_header& h, int channel, std::string& buffer,
                            bool stepped, int blank_status) {
  if (!stepped && blank_entry(buffer, true)) return refused(blank_status);
  const std::optional<TypedFrequency> typed = read_typed_frequency(buffer);
  if (!typed || !typed->units.within([&](std::int32_t u) { return within_band(d, u); }))
    return refused(ui::kStatusNotValidEntry);
  h.rx_frequency[channel] = typed->khz;
  // The same flag decides in rx_frequency_warning whether a save or archive has to ask about
  // changed crystals.
  d.rx_freq_changed[channel] = true;
  buffer = khz_text(typed->khz);
  return kAccepted;
}

// Both codes are loaded whatever the squelch type, so changing the type on an open screen can show
// the other code at once.
CodeWork code_work(std::int16_t tone, std::int16_t code) {
  return {tone, codeplug::table_lookup(codeplug::acg_table(), 1, tone), code,
          codeplug::table_lookup(codeplug::ncg_table(), 1, code)};
}

std::string code_text(const CodeWork& work, std::int16_t squelch_type) {
  return squelch_type == kSquelchAcg ? acg_code_text(work.acg_tone) : ncg_code_text(work.ncg_code);
}

int code_prompt(std::int16_t squelch_type) {
  return squelch_type == kSquelchNcg ? ui::kPromptNcgCode : ui::kPromptAcgCode;
}

int code_help(std::int16_t squelch_type) {
  return squelch_type == kSquelchNcg ? kNcgHelp : kAcgHelp;
}

Verdict step_code(const CodeWork& work, std::int16_t squelch_type, std::string& buffer, bool up) {
  const int position = squelch_type == kSquelchAcg ? work.acg_position : work.ncg_position;
  const int next = step_table_position(position, table_size(squelch_type), up);
  // A result below 1 means there is no entry to step to, and table_value must not be called with
  // it.
  if (next < 1) return refused(kNoStatus);
  CodeWork stepped;
  // Both members get the value because code_text reads just the one that belongs to the squelch
  // type. The caller's work is left alone; it changes when the entry is accepted.
  stepped.acg_tone = stepped.ncg_code = table_value(squelch_type, next);
  buffer = code_text(stepped, squelch_type);
  return kAccepted;
}

Verdict accept_code(CodeWork& work, std::int16_t squelch_type, std::string& buffer, std::string_view shown) {
  // A typed 0 is a blank for ACG only; for NCG it goes on to read_ncg_code like any other code.
  if (blank_entry(buffer, squelch_type == kSquelchAcg)) {
    buffer = kBlankCode;
    return kAccepted;
  }
  if (squelch_type == kSquelchNcg) {
    const std::optional<std::int32_t> code = read_ncg_code(buffer);
    if (!code) return refused(ui::kStatusNotValidEntry);
    work.ncg_code = *code;
    work.ncg_position = codeplug::table_lookup(codeplug::ncg_table(), 1, *code);
    buffer = code_text(work, squelch_type);
    return kAccepted;
  }
  const codeplug::AcgParseResult parsed = codeplug::acg_parse(buffer, shown);
  std::int32_t tone = parsed.tone;
  if (parsed.position == 0) {
    // A tone outside the table, if the radio can take it.
    const std::optional<TypedUnits> typed = read_typed_tone(buffer);
    if (!typed || !typed->within(squelch_tone_allowed)) return refused(ui::kStatusNotValidEntry);
    tone = typed->nearest;
  }
  work.acg_tone = tone;
  // Stays 0 for a tone taken from outside the table, which marks it as having no table position.
  work.acg_position = parsed.position;
  buffer = code_text(work, squelch_type);
  return kAccepted;
}

// Only the value of the type in force is written. If an ACG tone is entered and the type is then
// changed to NCG, the tone in the radio data keeps its old value. CSQ takes the second branch and
// writes the NCG work value.
void store_code(const CodeWork& work, std::int16_t squelch_type, std::int16_t& tone, std::int16_t& code) {
  if (squelch_type == kSquelchAcg) {
    tone = static_cast<std::int16_t>(work.acg_tone);
  } else {
    code = static_cast<std::int16_t>(work.ncg_code);
  }
}

}  // namespace orvk20::screens
