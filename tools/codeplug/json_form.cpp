/*
 * Converts radio records to JSON and back, field by field. The visitors kDataFields and
 * kHeaderFields pass each field's name and reference to a callback, so writing, reading and the
 * search for unknown names share one list of fields. On the way in, the read_value overloads check
 * type and range before they assign. Fields are set as they are met, so a refusal can leave the
 * record partly changed, and callers should apply values to a copy.
 */
#include "json_form.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <set>

#include "codeplug/fields.h"
#include "command.h"

namespace orvk20::codeplug_tool {
namespace {

// Tells std::array from other types at compile time, which lets value_json recurse into the
// elements.
template <class T>
struct is_array : std::false_type {};
template <class T, std::size_t N>
struct is_array<std::array<T, N>> : std::true_type {};

// Floats print as their shortest form, so that 151812.5 kHz does not become 151812.50000001.
json value_json(float v) {
  char buf[32];
  // to_chars writes the fewest digits that give the same float, and reading them as a double keeps
  // those digits: 0.1f comes out as 0.1, not 0.10000000149011612.
  const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
  // The string adds the terminating null that strtod needs and to_chars does not write.
  return std::strtod(std::string(buf, end).c_str(), nullptr);
}

// The float overload must stay above this template, or float elements of an array would not find
// it.
template <class T>
json value_json(const T& v) {
  if constexpr (is_array<T>::value) {
    json a = json::array();
    for (const auto& e : v) a.push_back(value_json(e));
    return a;
  } else {
    return v;
  }
}

[[noreturn]] void wrong(const std::string& name, const char* expected) {
  throw Refused(name + ": expected " + expected);
}

// Being no template, this overload wins over the integral one for bool, so 1 or 0 is refused for a
// flag.
void read_value(const json& j, const std::string& name, bool& out) {
  if (!j.is_boolean()) wrong(name, "true or false");
  out = j.get<bool>();
}

template <class T>
requires std::is_integral_v<T>
void read_value(const json& j, const std::string& name, T& out) {
  // Unsigned numbers are compared as unsigned: 18446744073709551615 taken as a signed 64-bit value
  // would be -1 and seem to fit.
  const bool fits = j.is_number_integer() &&
                    (j.is_number_unsigned() ? j.get<std::uint64_t>() <= std::uint64_t{std::numeric_limits<T>::max()}
                                            : j.get<std::int64_t>() >= std::numeric_limits<T>::min() &&
                                                  j.get<std::int64_t>() <= std::numeric_limits<T>::max());
  if (!fits)
    wrong(name, ("an integer from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
                 std::to_string(std::numeric_limits<T>::max()))
                    .c_str());
  out = j.get<T>();
}

void read_value(const json& j, const std::string& name, float& out) {
  // Checked as a double first, since 1e39 is beyond float and converting it would be undefined.
  if (!j.is_number() || std::fabs(j.get<double>()) > std::numeric_limits<float>::max()) wrong(name, "a number");
  out = j.get<float>();
}

void read_value(const json& j, const std::string& name, std::string& out) {
  if (!j.is_string()) wrong(name, "a string");
  out = j.get<std::string>();
}

// The length must match exactly, so an array is given whole or not at all. The overloads for its
// elements have to be declared above.
template <class T, std::size_t N>
void read_value(const json& j, const std::string& name, std::array<T, N>& out) {
  if (!j.is_array() || j.size() != N) wrong(name, ("an array of " + std::to_string(N)).c_str());
  for (std::size_t i = 0; i < N; ++i) read_value(j[i], name + "[" + std::to_string(i) + "]", out[i]);
}

template <class Visit, class Record>
json record_json(Visit visit, const Record& record) {
  json j = json::object();
  visit(record, [&](const char* name, const auto& field) { j[name] = value_json(field); });
  return j;
}

// Sets the fields of `record` that `j`, an object, names.
template <class Visit, class Record>
void apply_record(const json& j, const std::string& prefix, Visit visit, Record& record) {
  if (!j.is_object()) throw Refused(prefix + ": expected an object");
  std::set<std::string> known;
  // Fields that the JSON leaves out keep their value. The visit also gathers all the names, so
  // unknown ones can be refused only after it.
  visit(record, [&](const char* name, auto& field) {
    known.insert(name);
    if (const auto it = j.find(name); it != j.end()) read_value(*it, prefix + "." + name, field);
  });
  for (const auto& [key, value] : j.items())
    if (!known.contains(key)) throw Refused(prefix + ": unknown field \"" + key + "\"");
}

// A function template cannot be passed as an argument, a generic lambda can; auto& lets it take
// const records for writing and mutable ones for reading.
constexpr auto kDataFields = [](auto& d, auto&& f) { codeplug::for_each_field(d, f); };
constexpr auto kHeaderFields = [](auto& h, auto&& f) { codeplug::for_each_header_field(h, f); };

}  // namespace

json to_json(const Unpacked& radio) {
  json j = json::object();
  j["radio_header"] = record_json(kHeaderFields, radio.header);
  j["radio_data"] = data_json(radio.data);
  return j;
}

json data_json(const codeplug::radio_data& d) {
  return record_json(kDataFields, d);
}

std::string pretty(const json& j, int indent) {
  // Only objects with members are spread over lines; arrays and plain values stay on one line.
  if (!j.is_object() || j.empty()) return j.dump();
  const std::string inner(indent + 2, ' ');
  std::string out = "{";
  // Becomes a comma and a line end after the first member, so no comma follows the last.
  const char* separator = "\n";
  for (const auto& [key, value] : j.items()) {
    out += separator + inner + json(key).dump() + ": " + pretty(value, indent + 2);
    separator = ",\n";
  }
  return out + "\n" + std::string(indent, ' ') + "}";
}

void apply_json(const json& j, Unpacked& radio) {
  if (!j.is_object()) throw Refused("expected a JSON object");
  for (const auto& [key, value] : j.items()) {
    if (key == "radio_header")
      apply_record(value, key, kHeaderFields, radio.header);
    else if (key == "radio_data")
      apply_record(value, key, kDataFields, radio.data);
    else if (key == kOlderModelNumber) {
      std::string text;  // settle_model checks it against the radio
      read_value(value, key, text);
    } else
      throw Refused("unknown field \"" + key + "\"");
  }
}

}  // namespace orvk20::codeplug_tool
