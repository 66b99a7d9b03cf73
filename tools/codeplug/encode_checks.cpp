/*
 * Turns JSON values and a base radio into a packed image, refusing what the image could not hold
 * faithfully. encode_values drives the rest, and its order matters: the values go onto a copy of
 * the base, the model settles the band, the limits are checked against that band, and the packed
 * image is unpacked again and compared. The limit and read-back checks pass what equals the base,
 * except where a changed kind of radio or band calls for a recheck.
 */
#include "encode_checks.h"

#include <algorithm>

#include "codeplug/models.h"
#include "codeplug/pack.h"
#include "codeplug/serial.h"
#include "codeplug/unpack.h"
#include "codeplug/value_limits.h"
#include "command.h"

namespace orvk20::codeplug_tool {
namespace {

using codeplug::ValueField;

std::string codes_text(const codeplug::radio_data& d) {
  return "model family " + std::to_string(d.model_family) + " variant " + std::to_string(d.model_variant);
}

// A record that is missing or is no object counts as not naming the key.
bool names(const json& values, const char* record, const char* key) {
  const auto it = values.find(record);
  return it != values.end() && it->is_object() && it->contains(key);
}

// Text that was not named is overwritten with the table's number, or emptied when the codes have
// no row. Named text must agree with the codes, and the two refusals tell a number that is unknown
// from one that belongs to another model.
void settle_text(std::string& text, const std::string& name, bool named, const codeplug::radio_data& d) {
  const auto row = codeplug::model_number_of(d.model_family, d.model_variant);
  if (!named) {
    text = row ? std::string(row->model_number) : std::string();
    return;
  }
  if (codeplug::model_number_agrees(text, d.model_family, d.model_variant)) return;
  if (!codeplug::model_number_known(text)) throw Refused(name + ": \"" + text + "\" is not a model number");
  throw Refused(name + ": \"" + text + "\" is not the model number of " + codes_text(d) + " (\"" +
                (row ? std::string(row->model_number) : std::string()) + "\")");
}

// Elements of one field, or the field itself when it is no array.
std::vector<json> elements(const json& value) {
  return value.is_array() ? std::vector<json>(value.begin(), value.end()) : std::vector<json>{value};
}

std::string element_name(const std::string& name, const json& value, std::size_t i) {
  return value.is_array() ? name + "[" + std::to_string(i) + "]" : name;
}

// The values as they can come back from the image: the tone or code a squelch type does not use
// is not written, a digit of 0 or a blank is stored unprogrammed, and unpacking derives the rest.
codeplug::radio_data comparable(codeplug::radio_data d, bool paging_tones_written) {
  for (std::size_t c = 0; c < 2; ++c) {
    if (d.rx_squelch_type[c] != codeplug::kSquelchAcg) d.rx_tone[c] = 0;
    if (d.rx_squelch_type[c] != codeplug::kSquelchNcg) d.rx_code[c] = 0;
    if (d.tx_squelch_type[c] != codeplug::kSquelchAcg) d.tx_tone[c] = 0;
    if (d.tx_squelch_type[c] != codeplug::kSquelchNcg) d.tx_code[c] = 0;
  }
  // After this loop a digit given as 0, as a blank or as 0xFF compares equal.
  for (std::int32_t& digit : d.dtmf_digits)
    if (digit == 0 || digit == ' ') digit = 0xFF;
  // The flag is levelled along with the tones, so dual_page_enabled set without any tone does not
  // count as a difference.
  if (!paging_tones_written) {
    d.paging_tone = {};
    d.dual_page_enabled = false;
  }
  d.rx_freq_changed = {};
  d.band_lower_limit = d.band_upper_limit = 0;
  return d;
}

}  // namespace

void settle_model(const json& values, Unpacked& radio) {
  codeplug::radio_data& d = radio.data;
  // When the codes have no known band, the limits stay as the base or the values gave them.
  if (const auto band = codeplug::model_band(d.model_family, d.model_variant)) {
    const auto settle = [&](std::int16_t& limit, std::int16_t model_limit, const char* key) {
      // Tested before the limit is overwritten: a named limit that disagrees is refused, while one
      // left out follows the model silently.
      if (names(values, "radio_data", key) && limit != model_limit)
        throw Refused(std::string("radio_data.") + key + ": " + std::to_string(limit) + " is not the band of " +
                      codes_text(d) + " (" + std::to_string(band->lower) + " to " + std::to_string(band->upper) + ")");
      limit = model_limit;
    };
    settle(d.band_lower_limit, band->lower, "band_lower_limit");
    settle(d.band_upper_limit, band->upper, "band_upper_limit");
  }
  settle_text(radio.header.model_number, "radio_header.model_number", names(values, "radio_header", "model_number"), d);
  if (const auto older = values.find(kOlderModelNumber); older != values.end()) {
    // apply_json has already refused anything but a string here, so it must run before this. The
    // text is only checked and then dropped.
    std::string text = older->get<std::string>();
    settle_text(text, kOlderModelNumber, true, d);
  }
}

void check_limits(const Unpacked& base, const Unpacked& radio) {
  // Compared in JSON form so that a field can be looked up by the name its limit carries.
  const json was = to_json(base), now = to_json(radio);
  // The timers' limits follow the kind of radio and the frequencies' its band: when those change,
  // values kept from the base are checked too.
  const bool kind_changed = codeplug::talkback_radio(base.data) != codeplug::talkback_radio(radio.data);
  const bool band_changed = base.data.band_lower_limit != radio.data.band_lower_limit ||
                            base.data.band_upper_limit != radio.data.band_upper_limit;
  // Covers the enumerators from 0 up to rx_frequency; one added after it would go unchecked.
  for (int f = 0; f <= static_cast<int>(ValueField::rx_frequency); ++f) {
    const auto field = static_cast<ValueField>(f);
    // The limits are those of the new radio, not of the base, so a changed kind or band already
    // applies.
    const codeplug::ValueLimit limit = codeplug::value_limit_of(field, radio.data);
    const char* record = field == ValueField::rx_frequency ? "radio_header" : "radio_data";
    const std::string key(limit.field);
    const bool recheck =
        (field == ValueField::timer_seconds && kind_changed) || (field == ValueField::rx_frequency && band_changed);
    // Both lists have the same length, since they come from the same field of the same record
    // type.
    const std::vector<json> old = elements(was[record][key]), asked = elements(now[record][key]);
    for (std::size_t i = 0; i < asked.size(); ++i) {
      if (asked[i] == old[i] && !recheck) continue;
      if (!codeplug::value_allowed(limit, asked[i].get<double>()))
        throw Refused(element_name(std::string(record) + "." + key, now[record][key], i) + ": " + asked[i].dump() +
                      " is outside the field's limits (" + codeplug::allowed_text(limit) + ")");
    }
  }
}

void check_read_back(const Unpacked& base, const Unpacked& packed, const Unpacked& back) {
  // Decided once from the packed side and used for both, so that the two are levelled alike.
  const bool tones_written = std::any_of(packed.data.paging_tone.begin(), packed.data.paging_tone.end(),
                                         [](std::int16_t tone) { return tone != 0; });
  const json was = to_json(base)["radio_data"];
  const json wanted = data_json(comparable(packed.data, tones_written));
  const json got = data_json(comparable(back.data, tones_written));
  // Refused only when a value differs from both the base and the read-back: base 5, wanted 7, got
  // 5 is refused, while base 5, wanted 5, got 7 passes. Arrays are compared whole, so one changed
  // element puts the entire array to the test.
  for (const auto& [key, value] : wanted.items())
    if (value != was[key] && value != got[key])
      throw Refused("radio_data." + key + ": " + value.dump() + " would read back from the image as " +
                    got[key].dump());
}

void encode_values(const json& values, const Unpacked& based, codeplug::codeplug_image& image) {
  Unpacked radio = based;
  apply_json(values, radio);
  settle_model(values, radio);
  check_limits(based, radio);
  if (!codeplug::serial_number_valid(radio.header.serial_number))
    throw Refused("serial number \"" + radio.header.serial_number + "\" is not valid");
  // Packing works on a copy, so a refusal by the read-back check leaves the caller's image
  // untouched.
  codeplug::codeplug_image packed = image;
  codeplug::p_pack(packed, radio.data, radio.header);
  Unpacked back;
  codeplug::p_unpk(packed, back.data, back.header);
  check_read_back(based, radio, back);
  image = packed;
}

}  // namespace orvk20::codeplug_tool
