#pragma once
// The byte layout of the archive table ORVK20M.DBF, a dBASE III table of five
// character and date fields, as the DOS program wrote it: the header with its
// field descriptors, the 62-byte records and their dates. Pure: the table file
// itself is opened and written elsewhere.
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace orvk20::archive {

inline constexpr std::string_view kTableName = "ORVK20M.DBF";
inline constexpr std::size_t kHeaderLength = 194;
inline constexpr std::size_t kRecordLength = 62;

struct FieldSpec {
  std::string_view name;
  char type;
  std::size_t length;
  std::size_t offset;  // in the record, after the deletion flag
};

enum class Field { serial, model, filename, datepgm, customer };
inline constexpr std::array<FieldSpec, 5> kFields = {{{"SERIAL", 'C', 10, 1},
                                                      {"MODEL", 'C', 16, 11},
                                                      {"FILENAME", 'C', 12, 27},
                                                      {"DATEPGM", 'D', 8, 39},
                                                      {"CUSTOMER", 'C', 15, 47}}};
constexpr const FieldSpec& field(Field f) {
  return kFields[static_cast<std::size_t>(f)];
}

// One record as the screens show it; the date as "MM-DD-YYYY".
struct archive_entry {
  std::string serial;
  std::string model;
  std::string file_name;
  std::string date;
  std::string customer;
  bool operator==(const archive_entry&) const = default;
};

using TableHeader = std::array<std::uint8_t, kHeaderLength>;
using TableRecord = std::array<std::uint8_t, kRecordLength>;

// The header of a new table holding record_count records.
TableHeader table_header(std::uint32_t record_count);
std::uint32_t header_record_count(std::span<const std::uint8_t> header);
void set_header_record_count(TableHeader& header, std::uint32_t record_count);

// Byte offset of record `index`, 64 bits so that no count overflows it.
constexpr std::uint64_t record_position(std::uint32_t index) {
  return kHeaderLength + std::uint64_t{kRecordLength} * index;
}

// Whether a header is one of ours: header and record lengths, the five field
// descriptors and their end mark. The record count is checked against the
// file by table_size_fits.
bool header_valid(std::span<const std::uint8_t> header);
// The file holds the counted records. What lies after them (an end-of-file
// byte, or records whose add did not reach the count) is not the table's, and
// the next add overwrites it.
bool table_size_fits(std::uint32_t record_count, std::uint64_t file_size);

// A field's characters, fixed width: padded with blanks, cut at the width.
std::string fixed_width(std::string_view text, std::size_t width);

TableRecord encode_record(const archive_entry& entry);
archive_entry decode_record(std::span<const std::uint8_t> record);
// A field of a record as text, up to its first 0x00 byte.
std::string field_text(std::span<const std::uint8_t> record, Field f);

// "MM-DD-YYYY" and the stored YYYYMMDD, character for character.
std::string stored_date(std::string_view entry_date);
std::string entry_date(std::string_view stored);

// A serial number to look for. Serial numbers compare over their first 10
// characters, each side ending at a 0x00 byte.
class SerialKey {
 public:
  explicit SerialKey(std::string_view serial);
  // The 10 bytes of a record's SERIAL field.
  bool matches(const std::uint8_t* stored) const {
    return std::memcmp(stored, key_.data(), length_) == 0 && (length_ == kSerialWidth || stored[length_] == 0);
  }

 private:
  static constexpr std::size_t kSerialWidth = 10;
  std::array<char, kSerialWidth> key_{};
  std::size_t length_ = 0;
};

}  // namespace orvk20::archive
