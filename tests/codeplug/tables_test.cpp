#include <gtest/gtest.h>

#include "codeplug/acg.h"
#include "codeplug/ncg.h"
#include "codeplug/paging.h"
#include "codeplug/text.h"

namespace orvk20::codeplug {
namespace {

TEST(Acg, TableSizeAndStoredException) {
  ASSERT_EQ(acg_table().size(), 37u);
  // The formula would give 2430000 / 2035 = 1194, so this tone must be looked up before anything
  // is computed.
  EXPECT_EQ(acg_encode(2035, AcgColumn::transmit), 1188);  // M1 is stored, not computed
  EXPECT_EQ(acg_encode(2035, AcgColumn::receive), 2388);
}

TEST(Acg, Decode) {
  struct Case {
    std::uint16_t word;
    AcgColumn column;
    std::int16_t tone;
  };
  // A word is sought in the table first, then turned into a tone by division and held between 67.0
  // and 225.7 Hz: 2430000 / 100 is 24300, far above the range, and becomes 2257. The words 0 and
  // 0xFFFF are blank and skip the division.
  for (const Case& c : {
           Case{3627, AcgColumn::transmit, 670},
           Case{1188, AcgColumn::transmit, 2035},
           Case{1194, AcgColumn::transmit, 2035},  // not in the table: 2430000 / 1194
           Case{2702, AcgColumn::receive, 1799},
           Case{2000, AcgColumn::transmit, 1215},  // 1215.0 exactly
           Case{2592, AcgColumn::transmit, 938},   // 937.5 rounds up
           Case{100, AcgColumn::transmit, 2257},   // clamped
           Case{60000, AcgColumn::receive, 670},
           Case{0, AcgColumn::transmit, 0},
           Case{0xFFFF, AcgColumn::receive, 0},
       }) {
    EXPECT_EQ(acg_decode(c.word, c.column), c.tone) << c.word;
  }
}

TEST(Acg, EncodeOutsideTable) {
  EXPECT_EQ(acg_encode(0, AcgColumn::transmit), std::nullopt);
  EXPECT_EQ(acg_encode(1500, AcgColumn::transmit), 1620);
  EXPECT_EQ(acg_encode(1500, AcgColumn::receive), 3240);
  EXPECT_EQ(acg_encode(1111, AcgColumn::transmit), 2187);  // 2187.2
}

TEST(Acg, Text) {
  // The texts are eight characters wide, the blank one included; a tone outside the table shows as
  // blank too.
  EXPECT_EQ(acg_text(670), " 67.0 XZ");
  EXPECT_EQ(acg_text(2257), "225.7 M4");
  EXPECT_EQ(acg_text(0), " Blank  ");
  EXPECT_EQ(acg_text(1500), " Blank  ");
}

TEST(Acg, Parse) {
  struct Case {
    const char* text;
    const char* shown;
    int position;
    std::int32_t tone;
  };
  // A number that ends before its fourth digit and has no decimal point is in whole hertz, so 67
  // becomes 670, while four digits are tenths, so 1000 is 100.0 Hz. The position counts from 1,
  // and 0 says that the tone is not in the table. When number and code disagree the number wins,
  // unless it is the one already shown, in which case the code must be what was typed.
  for (const Case& c : {
           Case{"7A", "", 32, 1928},       Case{"7a      ", "", 32, 1928},
           Case{"192.8", "", 32, 1928},    Case{"1928", "", 32, 1928},
           Case{"192.83", "", 32, 1928},   Case{"67", "", 1, 670},
           Case{"  67    ", "", 1, 670},   Case{"1000", "", 13, 1000},
           Case{"100", "", 13, 1000},      Case{"67 5", "", 1, 670},  // a blank ends the number
           Case{"0 67", "", 1, 670},                                  // blanks are skipped while the number is 0
           Case{"150.0", "", 0, 1500},                                // a tone, but not a table tone
           Case{"12345678", "", 0, 1234},                             // four digits end the reading
           Case{"0067", "", 0, 67},                                   // leading zeros count as digits
           Case{"6X.5", "", 0, 60},        Case{"192.8 6B", "192.8 7A", 30, 1799},  // only the code was typed over
           Case{"192.8 6B", "", 32, 1928}, Case{"", "", 0, 0},
           Case{"\xff\x80", "", 0, 0},
       }) {
    const AcgParseResult r = acg_parse(c.text, c.shown);
    EXPECT_EQ(r.position, c.position) << '"' << c.text << '"';
    EXPECT_EQ(r.tone, c.tone) << '"' << c.text << '"';
  }
}

TEST(Ncg, TableAndWords) {
  ASSERT_EQ(ncg_table().size(), 84u);
  // The word is 0x8000 plus the code's digits read as octal and moved up four bits: 023 is 0x13,
  // which gives 0x8130.
  EXPECT_EQ(ncg_encode(23, false, false), 0x8130);
  EXPECT_EQ(ncg_encode(23, true, true), 0x8130);
  EXPECT_EQ(ncg_encode(23, true, false), 0x8270);  // the data word of 047
  EXPECT_EQ(ncg_encode(754, false, false), 0x9EC0);
  EXPECT_EQ(ncg_encode(36, false, false), std::nullopt);  // a partner, not a code
  EXPECT_EQ(ncg_encode(0, true, false), std::nullopt);
  EXPECT_EQ(ncg_encode(645, true, false), 0x8D50);  // partner 325 is no code
}

TEST(Ncg, DecodeUsesThePolarityOnlyForReceive) {
  // The same word 0x8270 is 047, or 023 when received with inverted polarity; for transmit the
  // polarity argument makes no difference.
  EXPECT_EQ(ncg_decode(0x8130, false, false), 23);
  EXPECT_EQ(ncg_decode(0x8270, true, false), 23);
  EXPECT_EQ(ncg_decode(0x8270, true, true), 47);
  EXPECT_EQ(ncg_decode(0x8270, false, false), 47);
  EXPECT_EQ(ncg_decode(0x8131, false, false), 0);
  EXPECT_EQ(ncg_text(23), "023");
  EXPECT_EQ(ncg_text(754), "754");
}

TEST(Paging, TableColumns) {
  const auto table = paging_table();
  ASSERT_EQ(table.size(), 82u);
  // Column 1 holds the paging word and column 2 the 5-tone word of the same tone. Rows 60 and 81
  // share the word 4369, so a 5-tone word does not always lead back to the tone it was made from.
  EXPECT_EQ(table[0].col[1], 3151);
  EXPECT_EQ(table[0].col[2], 3369);
  EXPECT_EQ(table[59].col[2], 678);  // 1433.4 Hz
  EXPECT_EQ(table[60].col[2], 4369);
  EXPECT_EQ(table[81].col[2], 4369);
}

TEST(Paging, DecodeAndEncode) {
  // A paging word is the tone times 32768 / 30000. Tones computed outside the table's range are
  // held to 288.5 and 2840.0 Hz, so 1 gives 2885 and 0xFFFF gives 28400.
  EXPECT_EQ(paging_decode(3151), 2885);
  EXPECT_EQ(paging_decode(0xFFFF), 28400);
  EXPECT_EQ(paging_decode(1), 2885);
  EXPECT_EQ(paging_decode(0), 0);
  EXPECT_EQ(paging_decode(10000), 9155);  // 9155.27
  EXPECT_EQ(paging_decode(5120), 4688);   // 4687.5 rounds up
  EXPECT_EQ(paging_decode(4096), 3750);
  EXPECT_EQ(paging_encode(2885), 3151);
  EXPECT_EQ(paging_encode(0), 0);
  EXPECT_EQ(paging_encode(10000), 10923);  // 10922.67
}

TEST(FiveTone, Decode) {
  EXPECT_EQ(five_tone_decode(0), 0);
  EXPECT_EQ(five_tone_decode(648), 15000);
  EXPECT_EQ(five_tone_decode(3369), 2885);
  EXPECT_EQ(five_tone_decode(4369), 14729);  // first of the tones sharing the word
  // A word outside the table is taken to the nearest multiple of 50 Hz, which is 500 in tenths.
  EXPECT_EQ(five_tone_decode(700), 14000);   // 13885 is nearer 14000 than 13500
  EXPECT_EQ(five_tone_decode(1), 9720000);
}

TEST(FiveTone, Encode) {
  EXPECT_EQ(five_tone_encode(15000), 648);
  EXPECT_EQ(five_tone_encode(10500), 925);  // a multiple of 50 Hz goes by the formula
  EXPECT_EQ(five_tone_encode(500), 19440);
  EXPECT_EQ(five_tone_encode(2885), 3369);
  EXPECT_EQ(five_tone_encode(15135), 4369);
  EXPECT_EQ(five_tone_encode(10501), std::nullopt);
  EXPECT_EQ(five_tone_encode(0), std::nullopt);
}

TEST(Paging, DecoderSettingsBands) {
  struct Case {
    std::int32_t tone;
    std::uint8_t a;
    std::uint16_t b;
    std::uint8_t c0, c1;
  };
  // Tones on both sides of a band's edge, 3636 and 3637, guard the limit itself. Tone 1 lies below
  // any table tone and still gets the lowest band's settings, while 0 gets the blank ones.
  for (const Case& c : {Case{0, 0xFF, 0xFFFF, 6, 6}, Case{1, 0x7D, 0x00F1, 8, 12}, Case{2885, 0x7D, 0x00F1, 8, 12},
                        Case{3636, 0x7D, 0x00F1, 8, 12}, Case{3637, 0x6D, 0x00D3, 7, 12},
                        Case{16646, 0x1F, 0x003C, 4, 6}, Case{28400, 0x0F, 0x001E, 2, 6}}) {
    const auto s = paging_decoder_settings(c.tone);
    ASSERT_TRUE(s) << c.tone;
    EXPECT_EQ(s->filter_a, c.a) << c.tone;
    EXPECT_EQ(s->filter_b, c.b) << c.tone;
    EXPECT_EQ(s->filter_c[0], c.c0) << c.tone;
    EXPECT_EQ(s->filter_c[1], c.c1) << c.tone;
  }
  EXPECT_FALSE(paging_decoder_settings(28401));
  EXPECT_FALSE(paging_decoder_settings(-1));
}

TEST(Text, UpcaseTouchesOnlyAsciiLetters) {
  EXPECT_EQ(upcase('a'), 'A');
  EXPECT_EQ(upcase('z'), 'Z');
  EXPECT_EQ(upcase('A'), 'A');
  // The characters just after z and just before a, where a wrong comparison would show first.
  EXPECT_EQ(upcase('{'), '{');
  EXPECT_EQ(upcase('`'), '`');
  EXPECT_EQ(upcase(std::uint8_t{0x84}), 0x84);  // code page 437's lower-case a-umlaut stays
  EXPECT_EQ(upcase(static_cast<char>(0xE4)), static_cast<char>(0xE4));
}

TEST(Text, Tenths) {
  EXPECT_EQ(tenths_text(1928, 6, ' '), " 192.8");
  EXPECT_EQ(tenths_text(5, 6, ' '), "    .5");
  EXPECT_EQ(tenths_text(0, 6, ' '), "    .0");
  EXPECT_EQ(tenths_text(20438, 6, ' '), "2043.8");
  EXPECT_EQ(tenths_text(123456, 6, ' '), "******") << "not 2345.6, another tone";
  EXPECT_EQ(tenths_text(12345, 6, ' '), "1234.5");
  EXPECT_EQ(tenths_text(670, 5, '0'), "067.0");
}

}  // namespace
}  // namespace orvk20::codeplug
