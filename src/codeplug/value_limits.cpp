/*
 * Keeps a constant row of limits for each field, tells whether a value fits it, and puts the
 * permitted values in words for a refusal. value_limit_of copies the row found by the field's enum
 * number and adds the rules that depend on the radio, so value_allowed and allowed_text work on a
 * finished copy. Values arrive as double because a frequency may have a fraction; the other fields
 * are held to whole numbers. The functions on models use the model lookups instead of these rows.
 */
#include "codeplug/value_limits.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

#include "codeplug/models.h"
#include "codeplug/ncg.h"
#include "codeplug/paging.h"

namespace orvk20::codeplug {
namespace {

// A blank typed on the screen and an unprogrammed byte both mean no digit.
constexpr std::array<std::int32_t, 18> kDtmfDigitsOrNone = {'0', '1', '2', '3', '4', '5', '6', '7', '8',
                                                            '9', 'A', 'B', 'C', 'D', '*', '#', ' ', 255};
constexpr std::array<std::int32_t, 5> kConventionalTimers = {0, 15, 30, 45, 60};
constexpr std::array<std::int32_t, 2> kAuxTimers = {0, 5};
constexpr std::array<std::int32_t, 5> kCallAlerts = {0, 5, 6, 7, 8};
constexpr std::array<std::int32_t, 3> kSquelchTypes = {kSquelchCsq, kSquelchAcg, kSquelchNcg};
// Serves both as the model_family limit and as the families that model_number_known searches, so a
// family added here widens both.
constexpr std::array<std::int32_t, 4> kModelFamilies = {0, 1, 5, 6};

constexpr ValueRule rule(std::int32_t lowest, std::int32_t highest, std::int32_t step,
                         ValueTable table = ValueTable::none) {
  return {lowest, highest, step, table};
}

constexpr std::array<std::int32_t, 0> kNone{};

// ValueLimit has room for two rules. The rows are constexpr, so one with a third rule would index
// past the array and fail to compile.
constexpr ValueLimit limit(std::string_view field, std::string_view unit, bool blank,
                           std::span<const std::int32_t> values, std::initializer_list<ValueRule> rules = {}) {
  ValueLimit l{field, unit, blank, values, {}, 0};
  for (const ValueRule& r : rules) l.rules[l.rule_count++] = r;
  return l;
}

// Times are counted in 16.856 ms: every multiple of 50 ms in these ranges comes back as itself.
// In `ValueField` order; the timers and the receive frequency are filled in for the radio.
constexpr ValueLimit kLimits[] = {
    limit("dtmf_digits", "", true, kDtmfDigitsOrNone),
    limit("dtmf_digit_ms", "ms", false, kNone, {rule(50, 1000, 50)}),
    limit("dtmf_gap_ms", "ms", false, kNone, {rule(0, 1000, 50)}),
    limit("repeater_delay_ms", "ms", false, kNone, {rule(0, 1000, 50)}),
    limit("timer_seconds", "s", false, kConventionalTimers),
    limit("timer_aux", "s", false, kAuxTimers),
    limit("five_tone_freq", "tenths of Hz", true, kNone,
          {rule(8500, 20500, 500), rule(2885, 14334, 1, ValueTable::paging)}),
    limit("five_tone_ms", "ms", false, kNone, {rule(50, 4200, 50)}),
    limit("five_tone_gap_ms", "ms", false, kNone, {rule(0, 1000, 50)}),
    limit("paging_tone", "tenths of Hz", true, kNone, {rule(2885, 28400, 1)}),
    limit("call_mask", "", false, kNone, {rule(0, 0x3F, 1)}),
    limit("call_alert", "", false, kCallAlerts),
    limit("rx_squelch_type", "", false, kSquelchTypes),
    limit("tx_squelch_type", "", false, kSquelchTypes),
    limit("rx_tone", "tenths of Hz", true, kNone, {rule(670, 2257, 1)}),
    limit("tx_tone", "tenths of Hz", true, kNone, {rule(670, 2257, 1)}),
    limit("rx_code", "", true, kNone, {rule(1, 777, 1, ValueTable::ncg)}),
    limit("tx_code", "", true, kNone, {rule(1, 777, 1, ValueTable::ncg)}),
    limit("model_family", "", false, kModelFamilies),
    limit("model_variant", "", false, kNone, {rule(0, 7, 1)}),
    limit("factory_bytes", "", false, kNone, {rule(0, 255, 1)}),
    limit("carried_bytes", "", false, kNone, {rule(0, 255, 1)}),
    limit("rx_frequency", "kHz", true, kNone),
};
// Rows are found by position. This catches a missing or extra row but not two in the wrong order,
// and a field added after rx_frequency must take its place here.
static_assert(std::size(kLimits) == static_cast<std::size_t>(ValueField::rx_frequency) + 1);

bool in_table(ValueTable table, std::int32_t value) {
  switch (table) {
    case ValueTable::none:
      return true;
    case ValueTable::ncg:
      // A lookup result of 0 counts as not found.
      return table_lookup(ncg_table(), 1, value) != 0;
    case ValueTable::paging:
      return table_lookup(paging_table(), 1, value) != 0;
  }
  return false;
}

// The range test comes first so that the cast to int32 below only sees numbers that fit.
bool rule_allows(const ValueRule& r, double value) {
  if (value < r.lowest || value > r.highest) return false;
  if (r.step == 0) return true;
  if (value != std::floor(value)) return false;
  const auto whole = static_cast<std::int32_t>(value);
  // Multiples are counted from zero, not from `lowest`: with a step of 500, 9000 passes and 8750
  // leaves 250 and is refused.
  return whole % r.step == 0 && in_table(r.table, whole);
}

bool contains(std::span<const std::int32_t> values, double value) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

std::string_view table_name(ValueTable table) {
  switch (table) {
    case ValueTable::none:
      return "";
    case ValueTable::ncg:
      return "NCG table";
    case ValueTable::paging:
      return "paging tone table";
  }
  return "";
}

// Steps of 0 and 1 are left unsaid, so the code rule reads "a value of the NCG table 1 to 777".
std::string rule_text(const ValueRule& r, std::string_view unit) {
  std::string text;
  if (r.table != ValueTable::none) text = "a value of the " + std::string(table_name(r.table)) + " ";
  text += std::to_string(r.lowest) + " to " + std::to_string(r.highest);
  if (r.step > 1) text += " in steps of " + std::to_string(r.step);
  if (!unit.empty()) text += " " + std::string(unit);
  return text;
}

}  // namespace

// The band is in tenths of MHz and the frequency in kHz, hence the factor of 100: a band of 1360
// to 1740 allows 136000 to 174000, with step 0 so that fractions pass.
ValueLimit value_limit_of(ValueField field, bool talkback, BandLimits band) {
  ValueLimit l = kLimits[static_cast<std::size_t>(field)];
  if (field == ValueField::timer_seconds && talkback) {
    // Talk-back radios take any whole second from 5 to 254 instead of the fixed list, so 0, which
    // the list allows, is refused there.
    l.values = {};
    l.rules[l.rule_count++] = rule(5, 254, 1);
  }
  // A blank board's band of 0 to 0 allows only a blank frequency.
  if (field == ValueField::rx_frequency && band.upper > 0)
    l.rules[l.rule_count++] = rule(std::int32_t{band.lower} * 100, std::int32_t{band.upper} * 100, 0);
  return l;
}

ValueLimit value_limit_of(ValueField field, const radio_data& d) {
  return value_limit_of(field, talkback_radio(d), {d.band_lower_limit, d.band_upper_limit});
}

bool value_allowed(const ValueLimit& limit, double value) {
  if (value == 0 && limit.blank_allowed) return true;
  if (contains(limit.values, value)) return true;
  const auto rules = limit.rule_list();
  // With no rules this is false, so a limit without values or rules allows at most the blank 0.
  return std::any_of(rules.begin(), rules.end(), [&](const ValueRule& r) { return rule_allows(r, value); });
}

std::string allowed_text(const ValueLimit& limit) {
  std::string text;
  // Joins the alternatives with "or": a paging tone gives "0 (blank) or 2885 to 28400 tenths of
  // Hz".
  const auto add = [&](const std::string& part) { text += (text.empty() ? "" : " or ") + part; };
  if (limit.blank_allowed) add("0 (blank)");
  if (!limit.values.empty()) {
    std::string list = "one of";
    for (std::int32_t v : limit.values) list += " " + std::to_string(v) + ",";
    // Drops the comma after the last value.
    list.pop_back();
    add(list);
  }
  for (const ValueRule& r : limit.rule_list()) add(rule_text(r, limit.unit));
  if (text.empty()) text = "nothing on this radio";
  return text;
}

std::optional<BandLimits> model_band(std::int16_t family, std::int16_t variant) {
  const auto row = model_number_of(family, variant);
  if (!row) return std::nullopt;
  return BandLimits{row->codes.band_lower_limit, row->codes.band_upper_limit};
}

bool model_number_known(std::string_view model_number) {
  if (model_codes_of(model_number)) return true;
  // Tries the 4 families with 8 variants each, at most 32 lookups; pairs that name no model are
  // skipped.
  for (std::int16_t family : kModelFamilies)
    for (std::int16_t variant = 0; variant < 8; ++variant)
      if (const auto row = model_number_of(family, variant); row && row->model_number == model_number) return true;
  return false;
}

bool model_number_agrees(std::string_view model_number, std::int16_t family, std::int16_t variant) {
  const auto row = model_number_of(family, variant);
  // For a pair that names no model, only an empty text agrees at this step.
  if (row ? row->model_number == model_number : model_number.empty()) return true;
  const auto entered = model_codes_of(model_number);
  return entered && entered->family == family && entered->variant == variant;
}

// The ends are included: 11990 and 12010 are forbidden, 12011 is not. The paging_tone limit does
// not hold these gaps, so value_allowed accepts 12000 and a caller that must refuse it has to ask
// here too.
bool paging_tone_forbidden(std::int32_t tone) {
  constexpr std::array<std::array<std::int32_t, 2>, 3> kUndecodable = {{{8561, 8581}, {11990, 12010}, {19935, 20065}}};
  return std::any_of(kUndecodable.begin(), kUndecodable.end(),
                     [&](const auto& range) { return tone >= range[0] && tone <= range[1]; });
}

}  // namespace orvk20::codeplug
