/*
 * Checks the decoding of a radio's memory image into settings and header fields. The tests start
 * from an image filled with 0x00 or 0xFF, overwrite the bytes they are about, run p_unpk and
 * compare the resulting fields. The filler matters: 0xFF bytes lead to the defaults, so a case can
 * change one byte and watch one effect. Most tests go through the unpack helper, which insists on
 * an ok status; the two that call p_unpk directly need outputs that already hold values, to see
 * which ones it leaves alone.
 */
#include "codeplug/unpack.h"

#include <gtest/gtest.h>

#include "test_images.h"

namespace orvk20::codeplug {
namespace {

using testing::filled_image;

struct Unpacked {
  radio_data data;
  radio_header header;
};

// EXPECT_EQ does not stop the test, so after a bad status the caller still goes on to compare
// fields. Both outputs are new for each call, so nothing carries over from one case to the next.
Unpacked unpack(const codeplug_image& image) {
  Unpacked u;
  EXPECT_EQ(p_unpk(image, u.data, u.header), UnpackStatus::ok);
  return u;
}

TEST(Unpack, UnprogrammedImageGivesTheDefaults) {
  const Unpacked u = unpack(filled_image(0xFF));
  const radio_data& d = u.data;
  EXPECT_EQ(d.model_family, 0);
  EXPECT_EQ(d.model_variant, 0);
  EXPECT_EQ(u.header.model_number, "V33RZA7120_Z");
  EXPECT_EQ(u.header.serial_number, testing::kSerial);
  EXPECT_EQ(d.band_lower_limit, 1360);
  EXPECT_EQ(d.band_upper_limit, 1740);
  EXPECT_FALSE(d.opt_advanced_paging || d.opt_dtmf_keypad || d.opt_reserved || d.opt_ptt_encoding);
  // A count of 0xFF is about 4298 ms (255 x 16.856), which is out of range, so the digit and gap
  // times fall back to 200 and 50.
  EXPECT_EQ(d.dtmf_digit_ms, 200);
  EXPECT_EQ(d.dtmf_gap_ms, 50);
  EXPECT_EQ(d.repeater_delay_ms, 0);
  EXPECT_EQ(d.timer_seconds, (std::array<std::int16_t, 4>{60, 60, 60, 60}));
  EXPECT_EQ(d.timer_aux, (std::array<std::int16_t, 4>{5, 5, 5, 5}));
  EXPECT_EQ(d.five_tone_freq, (std::array<std::int32_t, 5>{}));
  EXPECT_EQ(d.five_tone_ms, (std::array<std::int32_t, 5>{50, 50, 50, 50, 50}));
  EXPECT_EQ(d.five_tone_gap_ms, 0);
  EXPECT_EQ(d.ptt_dtmf, (std::array<bool, 2>{}));
  EXPECT_EQ(d.ptt_five_tone, (std::array<bool, 2>{}));
  EXPECT_EQ(d.rx_squelch_type, (std::array<std::int16_t, 2>{}));
  EXPECT_EQ(d.tx_squelch_type, (std::array<std::int16_t, 2>{}));
  EXPECT_TRUE(d.good_radio_alert);
  EXPECT_TRUE(d.ptt_monitor);
  EXPECT_EQ(d.clock_shift, (std::array<bool, 2>{true, true}));
  EXPECT_FALSE(d.rx_code_normal);
  EXPECT_EQ(d.paging_tone, (std::array<std::int16_t, 3>{28400, 28400, 28400}));
  EXPECT_TRUE(d.dual_page_enabled);
  EXPECT_EQ(d.call_mask, (std::array<std::int16_t, 2>{}));
  EXPECT_EQ(d.call_alert, (std::array<std::int16_t, 6>{}));
  // Raw bytes have no default: an unprogrammed 0xFF comes through as 255.
  EXPECT_EQ(d.dtmf_digits[0], 255);
  EXPECT_EQ(d.factory_bytes[15], 255);
  EXPECT_EQ(d.image_size, 512);
}

TEST(Unpack, OptionVote) {
  struct Case {
    std::uint8_t a, b, c;
    bool paging, keypad, reserved, ptt;
  };
  // Bits 0 to 3 stand for paging, keypad, reserved and PTT encoding, and a value needs two
  // agreeing copies. 0x0A, 0x03, 0x0A carries 0x0A, hence keypad and PTT; 0x01, 0x02, 0x04 agree
  // on nothing. Beside two 0xFF copies a lone 0x05 is not enough, and the 0xFF bytes set no option
  // themselves.
  for (const Case& c :
       {Case{0x0F, 0x0F, 0x0F, true, true, true, true}, Case{0x01, 0x02, 0x04, false, false, false, false},
        Case{0xFF, 0xFF, 0x05, false, false, false, false}, Case{0x0A, 0x03, 0x0A, false, true, false, true},
        Case{0x00, 0x05, 0x05, true, false, true, false}}) {
    codeplug_image image = filled_image(0xFF);
    image[0x038] = c.a;
    image[0x0FD] = c.b;
    image[0x135] = c.c;
    const radio_data d = unpack(image).data;
    EXPECT_EQ(d.opt_advanced_paging, c.paging);
    EXPECT_EQ(d.opt_dtmf_keypad, c.keypad);
    EXPECT_EQ(d.opt_reserved, c.reserved);
    EXPECT_EQ(d.opt_ptt_encoding, c.ptt);
  }
}

TEST(Unpack, ModeByte) {
  struct Case {
    std::uint8_t mode;
    bool busy_clear, busy, free_clear, free, talkback;
  };
  // The cases treat bits 1-2 (busy) and 3-4 (free) as pairs: 00 sets the clear flag, 11 the tone
  // flag, a mixed pair neither. 0x19 is 11 00 1, so busy is clear, free has its tone and talkback
  // is on; 0x0A is 01 01 0 and sets nothing.
  for (const Case& c : {Case{0xFF, false, false, true, false, false},  // read as 0x04
                        Case{0x00, true, false, true, false, false}, Case{0x07, false, true, true, false, true},
                        Case{0x19, true, false, false, true, true}, Case{0x0A, false, false, false, false, false}}) {
    codeplug_image image = filled_image(0xFF);
    image[0x0B9] = c.mode;
    const radio_data d = unpack(image).data;
    EXPECT_EQ(d.busy_pair_clear, c.busy_clear) << int{c.mode};
    EXPECT_EQ(d.busy_tone_radio, c.busy) << int{c.mode};
    EXPECT_EQ(d.free_pair_clear, c.free_clear) << int{c.mode};
    EXPECT_EQ(d.free_tone_radio, c.free) << int{c.mode};
    EXPECT_EQ(d.talkback, c.talkback) << int{c.mode};
  }
}

TEST(Unpack, TimersDependOnTheRadioKind) {
  struct Case {
    std::uint8_t mode, timer;
    std::int16_t seconds;
  };
  // With mode 0x00 a timer of 20 becomes 60, while 45 and 0 are kept. With the busy or free pair
  // set (0x06, 0x18) 20 and 200 are kept, and 0 and 0xFF become 120.
  for (const Case& c :
       {Case{0x00, 20, 60}, Case{0x00, 45, 45}, Case{0x00, 0, 0}, Case{0x06, 20, 20}, Case{0x06, 0, 120},
        Case{0x06, 0xFF, 120}, Case{0x18, 200, 200}, Case{0x01, 20, 60}}) {  // bit 0 alone is no talk-back radio
    codeplug_image image = filled_image(0xFF);
    image[0x0B9] = c.mode;
    image[0x058] = c.timer;
    EXPECT_EQ(unpack(image).data.timer_seconds[1], c.seconds) << int{c.mode} << " " << int{c.timer};
  }
}

TEST(Unpack, TimesAndTheirDefaults) {
  struct Case {
    std::size_t at;
    std::uint8_t byte;
    // A pointer to member lets one table aim at different fields. It does not convert between
    // integer types, so the fields listed must be std::int32_t.
    std::int32_t radio_data::*field;
    std::int32_t ms;
  };
  // A byte counts units of 16.856 ms; the product is rounded to a whole millisecond, then to the
  // nearest 50. The limits differ by field: 0 is valid for both gaps but sends the digit time to
  // 200, and 61 (1028 -> 1050) sends the DTMF gap to 50 while the five-tone gap ends at 1000.
  for (const Case& c : {
           Case{0x043, 3, &radio_data::dtmf_digit_ms, 50},    // 50.568 -> 51 -> 50
           Case{0x043, 62, &radio_data::dtmf_digit_ms, 200},  // 1050 is out of range
           Case{0x043, 1, &radio_data::dtmf_digit_ms, 200},   // 17 -> 0
           Case{0x043, 4, &radio_data::dtmf_digit_ms, 50},    // 67.4 -> 67 -> 50
           Case{0x043, 5, &radio_data::dtmf_digit_ms, 100},   // 84.28 -> 84 -> 100
           Case{0x044, 0, &radio_data::dtmf_gap_ms, 0},
           Case{0x044, 60, &radio_data::dtmf_gap_ms, 1000},
           Case{0x044, 61, &radio_data::dtmf_gap_ms, 50},
           Case{0x0C9, 61, &radio_data::five_tone_gap_ms, 1000},
           Case{0x0C9, 0, &radio_data::five_tone_gap_ms, 0},
       }) {
    codeplug_image image = filled_image(0xFF);
    image[c.at] = c.byte;
    EXPECT_EQ(unpack(image).data.*c.field, c.ms) << c.at << " " << int{c.byte};
  }
  // Tone lengths reach further than the DTMF times: 4200 is kept, while 4250 and 0 both become
  // 1000.
  codeplug_image image = filled_image(0xFF);
  image[0x0C4] = 0;
  image[0x0C5] = 251;  // 4231 -> 4250
  image[0x0C6] = 249;  // 4197 -> 4200
  // The delay is a two-byte count, high byte first: 0x00 and 0x15 make 21.
  image[0x055] = 0x00;
  image[0x056] = 21;  // 353.976 -> 350
  const radio_data d = unpack(image).data;
  EXPECT_EQ(d.five_tone_ms[0], 1000);
  EXPECT_EQ(d.five_tone_ms[1], 1000);
  EXPECT_EQ(d.five_tone_ms[2], 4200);
  EXPECT_EQ(d.repeater_delay_ms, 350);
  image[0x055] = 0x01;  // a word count far out of range
  EXPECT_EQ(unpack(image).data.repeater_delay_ms, 350);
  image[0x055] = 0x00;
  image[0x056] = 59;  // 994.5 -> 995 -> 1000
  EXPECT_EQ(unpack(image).data.repeater_delay_ms, 1000);
}

TEST(Unpack, SquelchCodesAndTones) {
  codeplug_image image = filled_image(0x00);
  put_word(image, 0x012, 3627);    // channel 1 transmits 67.0 Hz
  put_word(image, 0x022, 0x8130);  // and code 023, which the tone overrides
  put_word(image, 0x024, 0x8130);  // channel 2 transmits 023 only
  put_word(image, 0x02E, 0x8270);  // channel 1 receives 023 (inverted word)
  put_word(image, 0x01C, 0x0A8E);  // channel 2 receives 179.9 Hz
  const radio_data d = unpack(image).data;
  // Tones are in tenths of a hertz, so 670 is 67.0 Hz. A tone decides the squelch type, yet the
  // code beside it is still decoded: channel 1 is of the tone type and has tx_code 23 as well.
  EXPECT_EQ(d.tx_squelch_type, (std::array<std::int16_t, 2>{kSquelchAcg, kSquelchNcg}));
  EXPECT_EQ(d.tx_tone, (std::array<std::int16_t, 2>{670, 0}));
  EXPECT_EQ(d.tx_code, (std::array<std::int16_t, 2>{23, 23}));
  EXPECT_EQ(d.rx_squelch_type, (std::array<std::int16_t, 2>{kSquelchNcg, kSquelchAcg}));
  EXPECT_EQ(d.rx_code, (std::array<std::int16_t, 2>{23, 0}));
  EXPECT_EQ(d.rx_tone, (std::array<std::int16_t, 2>{0, 1799}));
}

TEST(Unpack, CodeFlagClearsThePolarityAfterTheLookup) {
  codeplug_image image = filled_image(0x00);
  image[0x028] = 0xFF;
  image[0x034] = 0x04;
  put_word(image, 0x02E, 0x8130);
  const radio_data d = unpack(image).data;
  EXPECT_EQ(d.rx_code[0], 23);  // looked up as a normal word
  EXPECT_FALSE(d.rx_code_normal);
}

TEST(Unpack, ClockShiftBits) {
  codeplug_image image = filled_image(0xFF);
  // Only bit 1 is set, so the first entry must follow that bit and the second must not; the 0xFF
  // of an unprogrammed image turns both on.
  image[0x131] = 0x02;
  EXPECT_EQ(unpack(image).data.clock_shift, (std::array<bool, 2>{true, false}));
}

TEST(Unpack, PagingWithoutTones) {
  struct Case {
    std::uint8_t mode, options;
    bool enabled;
    std::array<std::int16_t, 3> tones;
  };
  for (const Case& c : {Case{0x00, 0x00, false, {2885, 28400, 0}}, Case{0x18, 0x00, true, {2885, 28400, 0}},
                        Case{0x00, 0x01, true, {0, 0, 0}}}) {
    codeplug_image image = filled_image(0xFF);
    std::fill(image.begin() + 0x102, image.begin() + 0x108, 0);
    image[0x0B9] = c.mode;
    // The option goes into all three copies so that it wins the vote. Paging is then enabled with
    // tones of 0; without the option the same zero words give 2885, 28400 and 0, and mode 0x18
    // still enables paging.
    image[0x038] = image[0x0FD] = image[0x135] = c.options;
    const radio_data d = unpack(image).data;
    EXPECT_EQ(d.dual_page_enabled, c.enabled) << int{c.mode} << " " << int{c.options};
    EXPECT_EQ(d.paging_tone, c.tones) << int{c.mode} << " " << int{c.options};
  }
}

TEST(Unpack, CallAlertsComeInTheirOwnOrder) {
  codeplug_image image = filled_image(0xFF);
  const std::uint8_t stored[6] = {1, 2, 3, 4, 5, 6};  // AC, AB, CB, C, B, CA
  std::copy(stored, stored + 6, image.begin() + 0x126);
  // The fields run AB, AC, CB, CA, B, C, so the stored 2 (AB) comes first and the stored 4 (C)
  // last.
  EXPECT_EQ(unpack(image).data.call_alert, (std::array<std::int16_t, 6>{2, 1, 3, 6, 5, 4}));
}

TEST(Unpack, ModelCodes) {
  codeplug_image image = filled_image(0xFF);
  image[0x0F6] = 3;
  image[0x0F7] = 6;
  EXPECT_EQ(unpack(image).header.model_number, "V34WEF7110_Z");  // family 3 reads as 0

  image[0x0F6] = 1;
  image[0x0F7] = 5;
  // An unknown family and variant is no failure. The helper would start with new outputs, so
  // p_unpk is called directly to show that limits set beforehand survive.
  Unpacked u;
  u.data.band_lower_limit = 11;
  u.data.band_upper_limit = 22;
  ASSERT_EQ(p_unpk(image, u.data, u.header), UnpackStatus::ok);
  EXPECT_EQ(u.header.model_number, "");
  EXPECT_EQ(u.data.band_lower_limit, 11);  // an unknown pair leaves the band
  EXPECT_EQ(u.data.band_upper_limit, 22);
}

TEST(Unpack, InvalidSerialNumberChangesNothing) {
  // One bad prefix, then lower case, a hyphen, a blank, all zeros and a non-ASCII byte. The last
  // literal is split because "\xff67" would be read as one hex escape.
  for (const char* serial : {"2751234ABC", "273123abcd", "273-234567", "27312345 7", "0000000000",
                             "2721234\xff"
                             "67"}) {
    codeplug_image image = filled_image(0x00);
    testing::set_serial(image, std::string_view(serial).substr(0, 10));
    Unpacked u;
    // A value set beforehand tells an untouched string from one that was cleared, so the serial
    // number has to be checked before anything is written.
    u.header.serial_number = "kept";
    u.header.model_number = "kept";
    EXPECT_EQ(p_unpk(image, u.data, u.header), UnpackStatus::invalid_serial) << serial;
    EXPECT_EQ(u.data, radio_data{});
    EXPECT_EQ(u.header.serial_number, "kept");
    EXPECT_EQ(u.header.model_number, "kept");
  }
}

TEST(Unpack, AcceptedSerialPrefixes) {
  // 272, 273 and 274 are accepted, followed by seven digits or capital letters.
  for (const char* serial : {"2720000000", "273ZZZZZZZ", "2749A8B7C6"}) {
    codeplug_image image = filled_image(0x00);
    testing::set_serial(image, serial);
    EXPECT_EQ(unpack(image).header.serial_number, serial);
  }
}

}  // namespace
}  // namespace orvk20::codeplug
