/*
 * Converts between the bytes of the archive table and archive_entry values, with no file access of
 * its own. table_header and header_valid both take their field descriptors from kFields through
 * descriptor, so what is written and what is accepted stay in step. encode_record pads or cuts
 * each text to its field's width, while decode_record reads a field up to a 0x00 byte and leaves
 * padding blanks in the text. Multi-byte numbers have their low byte first.
 */
#include "archive/store/dbf_layout.h"

#include <algorithm>
#include <cstring>

namespace orvk20::archive {

namespace {
constexpr std::uint8_t kVersion = 0x03;  // dBASE III, no memo file
// The date of last update: written once at creation, never changed.
constexpr std::array<std::uint8_t, 3> kCreationDate = {0x57, 0x03, 0x0A};
constexpr std::size_t kDescriptorsAt = 32;
constexpr std::size_t kDescriptorLength = 32;
constexpr std::uint8_t kEndOfDescriptors = 0x0D;
// Five descriptors of 32 bytes after the first 32 put the mark at 192, the last byte but one of
// the 194-byte header; byte 193 stays 0x00.
constexpr std::size_t kEndMarkAt = kDescriptorsAt + kFields.size() * kDescriptorLength;

void put16(std::uint8_t* at, std::uint16_t v) {
  at[0] = static_cast<std::uint8_t>(v);
  at[1] = static_cast<std::uint8_t>(v >> 8);
}
std::uint16_t get16(const std::uint8_t* at) {
  return static_cast<std::uint16_t>(at[0] | at[1] << 8);
}

std::array<std::uint8_t, kDescriptorLength> descriptor(const FieldSpec& f) {
  // The zero fill supplies the 0x00 that ends the name and the decimal count of 0 at byte 17, both
  // of which header_valid relies on.
  std::array<std::uint8_t, kDescriptorLength> d{};
  std::copy(f.name.begin(), f.name.end(), d.begin());
  d[11] = static_cast<std::uint8_t>(f.type);
  d[16] = static_cast<std::uint8_t>(f.length);
  return d;
}

std::string text_until_nul(const std::uint8_t* at, std::size_t length) {
  const std::uint8_t* end = std::find(at, at + length, 0);
  return std::string(at, end);
}
}  // namespace

TableHeader table_header(std::uint32_t record_count) {
  TableHeader h{};
  h[0] = kVersion;
  std::copy(kCreationDate.begin(), kCreationDate.end(), h.begin() + 1);
  set_header_record_count(h, record_count);
  put16(&h[8], kHeaderLength);
  put16(&h[10], kRecordLength);
  for (std::size_t i = 0; i < kFields.size(); ++i) {
    const auto d = descriptor(kFields[i]);
    std::copy(d.begin(), d.end(), h.begin() + kDescriptorsAt + i * kDescriptorLength);
  }
  h[kEndMarkAt] = kEndOfDescriptors;
  return h;
}

std::uint32_t header_record_count(std::span<const std::uint8_t> header) {
  return static_cast<std::uint32_t>(header[4]) | static_cast<std::uint32_t>(header[5]) << 8 |
         static_cast<std::uint32_t>(header[6]) << 16 | static_cast<std::uint32_t>(header[7]) << 24;
}

void set_header_record_count(TableHeader& header, std::uint32_t record_count) {
  // Low byte first: 300 records are stored as 2C 01 00 00.
  for (int i = 0; i < 4; ++i) header[4 + i] = static_cast<std::uint8_t>(record_count >> (8 * i));
}

bool header_valid(std::span<const std::uint8_t> header) {
  // The length is tested first, as the fixed offsets below would read past the end of a short
  // header. The version byte, the date and the record count are not compared.
  if (header.size() < kHeaderLength) return false;
  if (get16(&header[8]) != kHeaderLength || get16(&header[10]) != kRecordLength) return false;
  for (std::size_t i = 0; i < kFields.size(); ++i) {
    const auto want = descriptor(kFields[i]);
    const std::uint8_t* got = &header[kDescriptorsAt + i * kDescriptorLength];
    // Name (to its 0x00), type, length and decimal count are what the records rely on.
    if (text_until_nul(got, 11) != kFields[i].name || got[11] != want[11] || got[16] != want[16] || got[17] != 0) {
      return false;
    }
  }
  return header[kEndMarkAt] == kEndOfDescriptors;
}

bool table_size_fits(std::uint32_t record_count, std::uint64_t file_size) {
  return file_size >= record_position(record_count);
}

std::string fixed_width(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

TableRecord encode_record(const archive_entry& entry) {
  TableRecord r;
  r[0] = ' ';
  const auto put = [&](Field f, std::string_view text) {
    // The text now has exactly the field's width, so memcpy fills the whole field and can't run
    // into the next one.
    const std::string fixed = fixed_width(text, field(f).length);
    std::memcpy(&r[field(f).offset], fixed.data(), fixed.size());
  };
  put(Field::serial, entry.serial);
  put(Field::model, entry.model);
  put(Field::filename, entry.file_name);
  put(Field::datepgm, stored_date(entry.date));
  put(Field::customer, entry.customer);
  return r;
}

std::string field_text(std::span<const std::uint8_t> record, Field f) {
  return text_until_nul(&record[field(f).offset], field(f).length);
}

archive_entry decode_record(std::span<const std::uint8_t> record) {
  return {field_text(record, Field::serial), field_text(record, Field::model), field_text(record, Field::filename),
          entry_date(fixed_width(field_text(record, Field::datepgm), 8)), field_text(record, Field::customer)};
}

std::string stored_date(std::string_view entry) {
  // Padding to 10 keeps substr from throwing on a short date. Characters are moved, not checked:
  // ab-cd-efgh becomes efghabcd, and an empty date becomes eight blanks.
  const std::string d = fixed_width(entry, 10);
  return d.substr(6, 4) + d.substr(0, 2) + d.substr(3, 2);
}

std::string entry_date(std::string_view stored) {
  const std::string d = fixed_width(stored, 8);
  return d.substr(4, 2) + "-" + d.substr(6, 2) + "-" + d.substr(0, 4);
}

SerialKey::SerialKey(std::string_view serial) {
  // Without a 0x00 find gives npos, so min leaves the width of 10, and substr stops earlier at the
  // end of a shorter serial.
  const std::string_view wanted = serial.substr(0, std::min(serial.find('\0'), kSerialWidth));
  std::copy(wanted.begin(), wanted.end(), key_.begin());
  length_ = wanted.size();
}

}  // namespace orvk20::archive
