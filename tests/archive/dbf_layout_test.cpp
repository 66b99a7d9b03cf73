/*
 * Checks the archive table's byte layout in memory, without a disk or a screen. Expected headers
 * and records are spelled out as literal bytes, so an error shared by the encoder and the decoder
 * cannot hide itself. The header and record tests fix what is written; the later tables of cases
 * change one value at a time to fix what is accepted when a table is read. Sizes used throughout
 * are 194 bytes for the header and 62 for a record.
 */
#include "archive/store/dbf_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvk20::archive {
namespace {

std::vector<std::uint8_t> bytes(std::string_view text) {
  return {text.begin(), text.end()};
}
// Zero bytes are built with a count because a literal passed as a plain C string would end at its
// first NUL.
std::string zeros(std::size_t n) {
  return std::string(n, '\0');
}

// A new table's header, written out from the dBASE III layout byte by byte.
std::string expected_header(std::string_view count) {
  std::string h = "\x03\x57\x03\x0A";
  h += count;
  // The header length 194 and the record length 62 are stored low byte first, as C2 00 and 3E 00.
  // The explicit 4 keeps the zero bytes in the string.
  h += std::string("\xC2\x00\x3E\x00", 4) + zeros(20);
  // Each field description takes 32 bytes, here 6 + 5 + 1 + 4 + 1 + 15. With 32 bytes before the
  // five of them and 2 after, the header comes to 194.
  h += "SERIAL" + zeros(5) + "C" + zeros(4) + "\x0A" + zeros(15);
  h += "MODEL" + zeros(6) + "C" + zeros(4) + "\x10" + zeros(15);
  h += "FILENAME" + zeros(3) + "C" + zeros(4) + "\x0C" + zeros(15);
  h += "DATEPGM" + zeros(4) + "D" + zeros(4) + "\x08" + zeros(15);
  h += "CUSTOMER" + zeros(3) + "C" + zeros(4) + "\x0F" + zeros(15);
  h += std::string("\x0D\x00", 2);
  return h;
}

TEST(DbfLayout, NewHeaderIsByteExact) {
  const TableHeader empty = table_header(0);
  EXPECT_EQ(std::string(empty.begin(), empty.end()), expected_header(zeros(4)));
  const TableHeader big = table_header(1'000'000);  // 0x000F4240
  EXPECT_EQ(std::string(big.begin(), big.end()), expected_header(std::string("\x40\x42\x0F\x00", 4)));
  EXPECT_EQ(header_record_count(big), 1'000'000u);
  EXPECT_TRUE(header_valid(empty));
}

TEST(DbfLayout, RecordIsByteExact) {
  const archive_entry entry{"2731234567", "H01KJH7AA3DK", "D2731234.567", "03-10-1993", "ACME RADIO"};
  const std::string want = " 2731234567H01KJH7AA3DK    D2731234.56719930310ACME RADIO     ";
  ASSERT_EQ(want.size(), kRecordLength);
  const TableRecord r = encode_record(entry);
  EXPECT_EQ(std::string(r.begin(), r.end()), want);

  // Decoding is not the exact reverse of encoding: model and customer come back with the blanks
  // that filled their fields.
  archive_entry padded = entry;
  padded.model = "H01KJH7AA3DK    ";
  padded.customer = "ACME RADIO     ";
  EXPECT_EQ(decode_record(bytes(want)), padded);
}

TEST(DbfLayout, LongTextsAreCutAndFieldsEndAtNul) {
  const archive_entry entry{"27312345678", "M", "F", "12-31-2024", "A CUSTOMER NAME TOO LONG"};
  const TableRecord r = encode_record(entry);
  EXPECT_EQ(std::string(r.begin() + 1, r.begin() + 11), "2731234567");
  EXPECT_EQ(std::string(r.begin() + 39, r.begin() + 47), "20241231");
  EXPECT_EQ(std::string(r.begin() + 47, r.end()), "A CUSTOMER NAME");

  // The flag byte, five digits, five NULs and 51 more characters make 62. The serial field is ten
  // bytes wide, but its text stops at the first NUL.
  std::string stored = " 27312" + zeros(5) + std::string(51, 'x');
  EXPECT_EQ(field_text(bytes(stored), Field::serial), "27312");
}

TEST(DbfLayout, Dates) {
  EXPECT_EQ(stored_date("03-10-1993"), "19930310");
  EXPECT_EQ(entry_date("19930310"), "03-10-1993");
  // The separators go in by position and the digits are not checked, so a blank date comes back as
  // blanks between dashes.
  EXPECT_EQ(entry_date("        "), "  -  -    ");  // a blank dBASE date
}

TEST(DbfLayout, HeaderChecks) {
  struct Case {
    const char* what;
    std::size_t at;
    std::uint8_t value;
  };
  const Case cases[] = {
      {"header length", 8, 193},
      {"header length high byte", 9, 1},
      {"record length", 10, 61},
      {"SERIAL renamed", 32, 'X'},
      {"SERIAL name not ended", 32 + 6, 'X'},
      {"MODEL type", 64 + 11, 'N'},
      {"SERIAL 11 and MODEL 15 still add up to 62", 32 + 16, 11},
      {"FILENAME length", 96 + 16, 13},
      {"DATEPGM decimals", 128 + 17, 2},
      {"CUSTOMER type", 160 + 11, 'M'},
      {"no end of descriptors", 192, 0x20},
  };
  for (const Case& c : cases) {
    TableHeader h = table_header(3);
    // Every case starts from a valid header and spoils one byte, so a rejection can be traced to
    // that byte alone.
    h[c.at] = c.value;
    EXPECT_FALSE(header_valid(h)) << c.what;
  }
  TableHeader other = table_header(3);
  other[1] = 124, other[2] = 12, other[3] = 24;  // a date another dBASE program wrote
  EXPECT_TRUE(header_valid(other));
  // One byte short of 194, the same header is refused.
  EXPECT_FALSE(header_valid(std::span(other).first(193)));
}

TEST(DbfLayout, SizeAgainstCount) {
  struct Case {
    std::uint32_t count;
    std::uint64_t size;
    bool fits;
  };
  // A table may be longer than its count requires but not shorter: one record needs 194 + 62 =
  // 256, so 255 fails and 318 passes. In 32 bits the largest count would need just 132 bytes after
  // wrapping, which the last case rules out.
  const Case cases[] = {
      {0, 194, true},
      {0, 195, true},
      {0, 193, false},
      {0, 255, true},
      {0, 256, true},  // records whose count was never written
      {0, 194 + 62 * 1000, true},
      {1, 256, true},
      {1, 257, true},
      {2, 256, false},
      {1, 255, false},
      {1, 318, true},
      {0xFFFFFFFF, 266287972484, true},  // 194 + 62 * 4294967295, past 32 bits
      {0xFFFFFFFF, 266287972484 % (1ull << 32), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(table_size_fits(c.count, c.size), c.fits) << c.count << " " << c.size;
  }
}

TEST(DbfLayout, SerialComparison) {
  struct Case {
    std::string stored;  // 10 bytes
    std::string serial;
    bool same;
  };
  // The key is cut at ten characters and ends at a NUL. Blanks count as characters, so a serial
  // padded with them differs from one stored with NULs.
  const Case cases[] = {
      {"2731234567", "2731234567", true},
      {"2731234567", "2731234567 and more", true},
      {"2731234567", "2731234568", false},
      {"2731234567", "273123456", false},
      {"27312" + zeros(5), "27312", true},
      {"27312" + zeros(5), "27312     ", false},
      {"27312" + zeros(5), std::string("27312\0xyz", 9), true},
      {zeros(10), "", true},
      {"2731234567", "", false},
  };
  for (const Case& c : cases) {
    // The stored bytes go in as a bare pointer without a length, so each stored value must supply
    // all ten.
    EXPECT_EQ(SerialKey(c.serial).matches(bytes(c.stored).data()), c.same) << c.stored << " / " << c.serial;
  }
}

}  // namespace
}  // namespace orvk20::archive
