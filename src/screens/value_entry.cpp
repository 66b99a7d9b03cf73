/*
 * Converts between what a user types and the whole-number units the screens work in, and formats
 * those units back into fixed-width text. Typed numbers pass through read_number, which keeps them
 * exact as a Decimal; read_units then scales them, with round_scaled giving the nearest unit, and
 * the tone and frequency readers build on that. Scaling stays in integers, so range checks see the
 * number as typed. The selection functions work on list positions counted from 1, with 0 standing
 * for no match.
 */
#include "screens/value_entry.h"

#include <cmath>
#include <limits>

#include "codeplug/acg.h"
#include "codeplug/ncg.h"
#include "codeplug/text.h"

namespace orvk20::screens {

namespace {
// Longer numbers than the widest field holds are refused, so that every
// scaled comparison fits in 64 bits.
constexpr int kMaxDigits = 9;

// Blank text gives '\0', so in match_selection a blank value matches a blank entry; letters
// compare without regard to case.
char first_non_blank(std::string_view s) {
  const std::size_t at = s.find_first_not_of(' ');
  if (at == std::string_view::npos) return '\0';
  return codeplug::upcase(s[at]);
}

std::int64_t power_of_ten(int n) {
  std::int64_t p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

// Reads [blanks][sign]digits[.digits] and checks what follows against the
// shown value; `point` allows the decimal point.
std::optional<Decimal> read_number(std::string_view typed, bool point) {
  std::size_t i = typed.find_first_not_of(' ');
  if (i == std::string_view::npos) return std::nullopt;
  bool negative = false;
  // The sign is consumed whichever it is. A blank after it ends the digit loop at once, so "- 5"
  // is refused.
  if (typed[i] == '+' || typed[i] == '-') negative = typed[i++] == '-';
  Decimal d;
  int digits = 0;
  bool seen_point = false;
  for (; i < typed.size(); ++i) {
    const char c = typed[i];
    if (c >= '0' && c <= '9') {
      // Leading zeros and decimals count too, so ten typed digits are refused even when the value
      // is small.
      if (++digits > kMaxDigits) return std::nullopt;
      d.mantissa = d.mantissa * 10 + (c - '0');
      // Trailing zeros are kept as decimals: "151.80" becomes mantissa 15180 with 2 decimals.
      if (seen_point) ++d.decimals;
    } else if (c == '.' && point && !seen_point) {
      seen_point = true;
    } else {
      break;
    }
  }
  // Refuses a lone sign or point, while "5." and ".5" both pass.
  if (digits == 0) return std::nullopt;
  // A second point or a letter stopped the loop above and is caught here; only blanks may follow.
  if (typed.find_first_not_of(' ', i) != std::string_view::npos) return std::nullopt;
  if (negative) d.mantissa = -d.mantissa;
  return d;
}
}  // namespace

std::string pad_dots(std::string_view text, std::size_t width) {
  std::string s(text);
  if (s.size() < width) s.append(width - s.size(), '.');
  return s;
}

int match_selection(std::string& value, const SelectionList& list, int first, int last) {
  const char wanted = first_non_blank(value);
  // A first of 0 ends the loop at once, giving no match. The first matching entry wins, unlike
  // find_entry, where the last does.
  for (int n = first; n <= last && n >= 1 && n <= static_cast<int>(list.size()); ++n) {
    if (first_non_blank(list[n - 1]) == wanted) {
      value = list[n - 1];
      return n - first + 1;
    }
  }
  return 0;
}

std::string long_text(std::int32_t v, int width, char fill) {
  const std::string digits = std::to_string(v);
  const auto w = static_cast<std::size_t>(width);
  // A cut number would read as a different valid one, so the whole field is filled with the
  // overflow mark instead.
  if (digits.size() > w) return std::string(w, codeplug::kOverflow);
  return std::string(w - digits.size(), fill) + digits;
}

namespace {
// The last entry of first..last equal to value, 0 if none.
int find_entry(const SelectionList& list, int first, int last, std::string_view value) {
  // There is no bounds check here: callers must keep first at 1 or more and last within the list.
  int found = 0;
  for (int n = first; n <= last; ++n)
    if (list[n - 1] == value) found = n;
  return found;
}
}  // namespace

std::optional<std::string> step_selection(const SelectionList& list, int first, int last, std::string_view value,
                                          bool up) {
  if (first == 0) return std::nullopt;
  const int at = find_entry(list, first, last, value);
  int next;
  if (up) {
    // An unmatched value counts as standing on `first`, so UP goes to the second entry; in a range
    // of one entry the next line wraps it back.
    next = at == 0 ? first + 1 : at + 1;
    if (next > last) next = first;
  } else {
    next = at == 0 ? last : at - 1;
    if (next < first) next = last;
  }
  return list[next - 1];
}

std::optional<std::string> step_clamped(const SelectionList& list, int first, int last, std::string_view value,
                                        bool up) {
  if (first == 0) return std::nullopt;
  const int at = find_entry(list, first, last, value);
  if (at == 0) return list[first - 1];
  // The ends are tested only after the unmatched case, since `at` is 0 there and would step
  // outside the range.
  if ((up && at == last) || (!up && at == first)) return std::nullopt;
  return list[(up ? at + 1 : at - 1) - 1];
}

bool blank_entry(std::string_view typed, bool zero_too) {
  const char c = first_non_blank(typed);
  return c == 'B' || (zero_too && c == '0');
}

std::optional<Decimal> read_decimal(std::string_view typed) {
  return read_number(typed, true);
}

std::int64_t round_scaled(const Decimal& d, int decimals) {
  // No digits are lost when scaling up, so no rounding is needed.
  if (decimals >= d.decimals) return d.mantissa * power_of_ten(decimals - d.decimals);
  const std::int64_t divisor = power_of_ten(d.decimals - decimals);
  // Rounding works on the magnitude so that negative numbers round as mirror images of positive
  // ones.
  const std::int64_t magnitude = d.mantissa < 0 ? -d.mantissa : d.mantissa;
  std::int64_t q = magnitude / divisor;
  const std::int64_t twice_rest = 2 * (magnitude % divisor);
  // Doubling the remainder tests for a half without fractions. To one decimal, 288.45 leaves 2884
  // with rest 5 and stays at the even 2884, while 288.35 leaves 2883 and goes up to 2884.
  if (twice_rest > divisor || (twice_rest == divisor && q % 2 == 1)) ++q;
  return d.mantissa < 0 ? -q : q;
}

std::optional<TypedUnits> read_units(std::string_view typed, int decimals) {
  const std::optional<Decimal> d = read_decimal(typed);
  if (!d) return std::nullopt;
  const std::int64_t nearest = round_scaled(*d, decimals);
  std::int64_t below = nearest, above = nearest;
  // With no surplus decimals the number is itself a whole unit, and all three values stay equal.
  if (d->decimals > decimals) {
    const std::int64_t divisor = power_of_ten(d->decimals - decimals);
    below = d->mantissa / divisor;
    // Division truncates toward zero, which for a negative number lands above it. For -1.25 in
    // tenths, -125 / 10 gives -12, so below becomes -13 and above -12.
    if (d->mantissa % divisor < 0) --below;
    above = d->mantissa % divisor == 0 ? below : below + 1;
  }
  constexpr std::int64_t kLowest = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t kHighest = std::numeric_limits<std::int32_t>::max();
  // Checking the two outer values is enough, because nearest always equals one of them.
  if (below < kLowest || above > kHighest) return std::nullopt;
  return TypedUnits{static_cast<std::int32_t>(nearest), static_cast<std::int32_t>(below),
                    static_cast<std::int32_t>(above)};
}

std::optional<TypedUnits> read_typed_tone(std::string_view typed) {
  return read_units(typed, 1);
}

std::optional<std::int32_t> read_tone(std::string_view typed) {
  const std::optional<TypedUnits> tone = read_typed_tone(typed);
  if (!tone) return std::nullopt;
  return tone->nearest;
}

std::optional<int> read_whole_number(std::string_view typed) {
  const std::optional<Decimal> d = read_number(typed, false);
  // The point is not allowed here, so even "12.0" is refused.
  if (!d || d->mantissa < -32767 || d->mantissa > 32767) return std::nullopt;
  return static_cast<int>(d->mantissa);
}

std::int32_t frequency_units(float khz) {
  // lround takes halves away from zero: 35006.25 kHz gives 350063. Typing 35.00625 gives a nearest
  // of 350062, because round_scaled takes halves to even.
  return static_cast<std::int32_t>(std::lround(static_cast<double>(khz) * 10.0));
}

float frequency_khz(std::int32_t units) {
  return static_cast<float>(units) / 10.0f;
}

std::string frequency_text(std::int32_t units) {
  std::string fraction = std::to_string(units % 10000);
  // Restores the zeros that to_string drops: 350063 leaves 63, which must become "0063". Units
  // must not be negative, or the remainder would bring its own minus sign.
  fraction.insert(0, 4 - fraction.size(), '0');
  const std::string text = std::to_string(units / 10000) + "." + fraction;
  return text.size() >= 8 ? text : std::string(8 - text.size(), ' ') + text;
}

std::string band_edge_text(std::int32_t limit) {
  // A tenth of a MHz is 1000 units of 100 Hz.
  return frequency_text(limit * 1000);
}

bool in_band(std::int32_t units, std::int32_t lower_limit, std::int32_t upper_limit) {
  return units >= lower_limit * 1000 && units <= upper_limit * 1000;
}

std::string khz_text(float khz) {
  return frequency_text(frequency_units(khz));
}

std::optional<TypedFrequency> read_typed_frequency(std::string_view typed) {
  const std::optional<Decimal> d = read_decimal(typed);
  const std::optional<TypedUnits> units = read_units(typed, 4);
  // Testing below rather than nearest also refuses tiny negative input: -0.00001 rounds to 0, but
  // its below is -1.
  if (!d || !units || units->below < 0) return std::nullopt;
  // The mantissa has at most nine digits, so the double is exact before the
  // one division.
  constexpr int kKhzDecimals = 3;
  // Goes straight from the typed digits to kHz, not through the rounded units, which would lose
  // the fifth decimal: 35.00625 is 3500625 / 100 = 35006.25, and 151.8 is 1518 * 100 = 151800.
  const double khz =
      d->decimals <= kKhzDecimals
          ? static_cast<double>(d->mantissa * power_of_ten(kKhzDecimals - d->decimals))
          : static_cast<double>(d->mantissa) / static_cast<double>(power_of_ten(d->decimals - kKhzDecimals));
  return TypedFrequency{static_cast<float>(khz), *units};
}

std::optional<std::int32_t> read_frequency(std::string_view typed) {
  const std::optional<TypedUnits> units = read_units(typed, 4);
  if (!units || units->below < 0) return std::nullopt;
  return units->nearest;
}

std::string ncg_code_text(std::int32_t code) {
  // A lookup result of 0 means the code is not in the table, here and in the functions below.
  if (codeplug::table_lookup(codeplug::ncg_table(), 1, code) == 0) return std::string(kBlankCode);
  return codeplug::ncg_text(code) + "     ";
}

std::optional<std::int32_t> read_ncg_code(std::string_view typed) {
  const std::optional<int> n = read_whole_number(typed);
  // The code is compared as a number, so leading zeros make no difference: "023" and "23" are the
  // same entry.
  if (!n || codeplug::table_lookup(codeplug::ncg_table(), 1, *n) == 0) return std::nullopt;
  return *n;
}

std::string acg_code_text(std::int32_t tone) {
  // Zero means no tone and is settled before the table is consulted.
  if (tone == 0) return std::string(kBlankCode);
  if (codeplug::table_lookup(codeplug::acg_table(), 1, tone) != 0) return codeplug::acg_text(tone);
  // Three blanks after the five-character tone fill the same 8 characters as kBlankCode.
  return codeplug::tenths_text(tone, 5, ' ') + "   ";
}

}  // namespace orvk20::screens
