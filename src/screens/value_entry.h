#pragma once
// The kinds of value entry the CHANGE/VIEW screens share: selection lists and
// their stepping, typed numbers, frequencies, tones and codes, and the texts
// the screens show them in. Nothing here draws; the screens decide what a
// value means.
//
// Typed numbers may have blanks around them and nothing else: the line
// editor drops what is left of the old value after the last typed character.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvk20::screens {

// Entry n of a screen's selection list is list[n - 1].
using SelectionList = std::vector<std::string>;

// The text followed by "." until it is at least `width` long.
std::string pad_dots(std::string_view text, std::size_t width);

// Compares the first non-blank character of `value` with that of entries
// first..last; on a match `value` becomes the entry and the result is its
// place in the range (1 for `first`); otherwise 0 and `value` is unchanged.
int match_selection(std::string& value, const SelectionList& list, int first, int last);

// `v` as exactly `width` characters, filled on the left; stars when it does
// not fit.
std::string long_text(std::int32_t v, int width, char fill);

// UP (next) or DOWN (previous) over entries first..last from the entry equal
// to `value` (the last equal one), wrapping; a value equal to none gives the
// entry after `first` (UP) or `last` (DOWN). Nothing when first is 0.
std::optional<std::string> step_selection(const SelectionList& list, int first, int last, std::string_view value,
                                          bool up);
// As step_selection without wrapping: nothing at the end it would wrap past.
// A value equal to no entry gives `first`.
std::optional<std::string> step_clamped(const SelectionList& list, int first, int last, std::string_view value,
                                        bool up);

// Whether an entry means "blank": its first non-blank character is "B", or
// "0" where a value cannot start with 0.
bool blank_entry(std::string_view typed, bool zero_too);

// A decimal number exactly as typed: mantissa / 10^decimals.
struct Decimal {
  std::int64_t mantissa = 0;
  int decimals = 0;
};
// An optional sign, digits with at most one ".", blanks around it.
std::optional<Decimal> read_decimal(std::string_view typed);
// The number times 10^decimals, to the nearest whole number, halves to even.
std::int64_t round_scaled(const Decimal& d, int decimals);
// A typed number in whole units of 10^-decimals: `nearest`, halves to even,
// and the whole units just below and above the number as typed (equal when
// it has no more decimals). The number as typed lies in a closed range of
// whole units when both of them do, so 288.46 Hz is below 288.5 although it
// rounds to it. Nothing when it is not a number or does not fit.
struct TypedUnits {
  std::int32_t nearest, below, above;
  template <typename InRange>
  bool within(InRange in_range) const {
    return in_range(below) && in_range(above);
  }
};
std::optional<TypedUnits> read_units(std::string_view typed, int decimals);
// A typed tone in Hz as tenths of a hertz.
std::optional<TypedUnits> read_typed_tone(std::string_view typed);
std::optional<std::int32_t> read_tone(std::string_view typed);

// A whole number from -32767 to 32767.
std::optional<int> read_whole_number(std::string_view typed);

// Receive frequencies on the screens are held as units of 100 Hz (MHz times
// 10000); the header keeps kHz.
std::int32_t frequency_units(float khz);
float frequency_khz(std::int32_t units);
// Four decimals of MHz in 8 characters: "151.8125", " 48.2000".
std::string frequency_text(std::int32_t units);
// kHz as frequency_text, to the nearest 100 Hz, halves up: 35006.25 gives
// " 35.0063".
std::string khz_text(float khz);
// A band limit in tenths of a MHz as frequency_text: 1360 gives "136.0000".
std::string band_edge_text(std::int32_t limit);
bool in_band(std::int32_t units, std::int32_t lower_limit, std::int32_t upper_limit);
// A typed frequency in MHz: the kHz the header keeps, the float nearest to
// the number as typed (35.00625 is 35006.25), and the units around it for
// the band check. Nothing when it is not a number or below 0.
struct TypedFrequency {
  float khz;
  TypedUnits units;
};
std::optional<TypedFrequency> read_typed_frequency(std::string_view typed);
std::optional<std::int32_t> read_frequency(std::string_view typed);

inline constexpr std::string_view kBlankFrequency = " Blank  ";
inline constexpr std::string_view kBlankCode = "Blank   ";

// An NCG code as shown: three digits and five blanks; "Blank   " for a
// code not in the NCG table.
std::string ncg_code_text(std::int32_t code);
// A typed NCG code: the number if it is in the NCG table.
std::optional<std::int32_t> read_ncg_code(std::string_view typed);
// An ACG tone as shown in 8 characters: the table's tone and code, a tone
// outside the table alone, "Blank   " for none.
std::string acg_code_text(std::int32_t tone);

}  // namespace orvk20::screens
