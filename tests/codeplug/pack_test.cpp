/*
 * Checks packing by unpacking an image, editing the resulting data or header, and packing back
 * over the same image. Offsets and bytes are written as literals, so a change of the layout has to
 * be made here too. Packing also writes to the data: it clears or derives settings that do not fit
 * the radio's mode, and several tests check those fields after the pack. A second pack of the same
 * object therefore starts from the first one's bytes and its adjusted data. The last tests cover
 * the clock shift choice, first by itself and then through packing.
 */
#include "codeplug/pack.h"

#include <gtest/gtest.h>

#include "codeplug/clock_shift.h"
#include "codeplug/unpack.h"
#include "expected_images.h"
#include "test_images.h"

namespace orvk20::codeplug {
namespace {

using testing::filled_image;
using testing::random_image;

// An image unpacked, ready to be edited and packed back into itself.
struct Loaded {
  // The members are built before this body runs, so the image is already copied when it is
  // unpacked. EXPECT records a failed unpack but does not stop the test.
  explicit Loaded(const codeplug_image& read) : image(read) {
    EXPECT_EQ(p_unpk(image, data, header), UnpackStatus::ok);
  }
  // Packs over the member image and returns a copy. What the packer leaves alone keeps its value
  // from the read or from an earlier pack, which several tests below rely on.
  codeplug_image pack() {
    p_pack(image, data, header);
    return image;
  }
  codeplug_image image;
  radio_data data;
  radio_header header;
};

// Both ends are inclusive, so a single byte has first equal to last.
struct Range {
  std::size_t first, last;
};
// Bytes an unedited pack must carry over from the radio. The last range ends at 0x1FE because
// 0x1FF is the checksum, which is recomputed.
constexpr Range kPreserved[] = {{0x010, 0x011}, {0x016, 0x017}, {0x020, 0x021}, {0x026, 0x027},
                                {0x029, 0x02B}, {0x045, 0x054}, {0x08F, 0x0B8}, {0x0D2, 0x0D5},
                                {0x0F4, 0x0F5}, {0x12F, 0x12F}, {0x136, 0x1FE}};

TEST(Pack, KeepsPreservedBytesAndIsIdempotent) {
  for (unsigned seed = 1; seed <= 200; ++seed) {
    const codeplug_image read = random_image(seed);
    Loaded loaded(read);
    const codeplug_image once = loaded.pack();
    for (const Range& r : kPreserved)
      for (std::size_t at = r.first; at <= r.last; ++at)
        ASSERT_EQ(once[at], read[at]) << "seed " << seed << " offset " << at;
    EXPECT_EQ(once[0x1FF], testing::checksum_by_subtraction(once)) << "seed " << seed;
    // Packs the already packed image with the data as the first pack left it, so a setting
    // adjusted once must not be adjusted again.
    EXPECT_EQ(loaded.pack(), once) << "seed " << seed;
  }
}

TEST(Pack, RewritesFixedBytes) {
  struct Fixed {
    std::size_t at;
    std::uint8_t byte;
  };
  constexpr Fixed kFixed[] = {{0x034, 0x00}, {0x035, 0x00}, {0x036, 0x01}, {0x037, 0x00}, {0x05F, 0x02}, {0x060, 0x4D},
                              {0x06E, 0x29}, {0x08E, 0x08}, {0x0CD, 0xAA}, {0x0CE, 0x55}, {0x0CF, 0xAA}, {0x0D0, 0x40},
                              {0x0D6, '('},  {0x0E8, ' '},  {0x0E9, 0x00}, {0x0F9, 0x4F}, {0x0FA, 0x00}, {0x0FC, 0x00},
                              {0x100, 0x01}, {0x101, 0x44}, {0x111, 0x00}, {0x113, 0x3A}, {0x11A, 0xF0}, {0x121, 0x03},
                              {0x122, 0x00}, {0x125, 0x00}, {0x12C, 0x75}, {0x12D, 0x00}, {0x12E, 0xEF}, {0x130, 0x10},
                              {0x134, 0x00}};
  // Three fills, so that a byte the packer failed to write cannot pass by luck: a fixed 0x00 would
  // match the 0x00 fill but not 0x5A or 0xFF.
  for (std::uint8_t fill : {0x00, 0x5A, 0xFF}) {
    const codeplug_image packed = Loaded(filled_image(fill)).pack();
    for (const Fixed& f : kFixed) EXPECT_EQ(packed[f.at], f.byte) << f.at << " fill " << int{fill};
    EXPECT_EQ(std::string(packed.begin() + 0x0D6, packed.begin() + 0x0E9), "(C) KAVENTRA 1993  ");
  }
}

TEST(Pack, UnprogrammedImage) {
  const codeplug_image packed = Loaded(filled_image(0xFF)).pack();
  const codeplug_image expected = testing::packed_unprogrammed_image();
  for (std::size_t at = 0; at < kImageSize; ++at) EXPECT_EQ(packed[at], expected[at]) << "offset " << at;
}

// Each slot has a tone word and a code word, and the one its squelch type does not use is written
// as 0. A code's decimal digits are taken as octal, shifted left by 4 and joined with 0x8000: 754
// is octal 0x1EC, giving 0x9EC0, and 23 is 0x13, giving 0x8130.
TEST(Pack, SquelchWords) {
  Loaded l(filled_image(0xFF));
  l.data.tx_squelch_type = {kSquelchAcg, kSquelchNcg};
  l.data.tx_tone = {670, 1000};
  l.data.tx_code = {23, 754};
  l.data.rx_squelch_type = {kSquelchNcg, kSquelchAcg};
  l.data.rx_code = {23, 25};
  l.data.rx_tone = {0, 2035};
  l.data.rx_code_normal = false;
  codeplug_image p = l.pack();
  EXPECT_EQ(get_word(p, 0x012), 3627);
  EXPECT_EQ(get_word(p, 0x014), 0);
  EXPECT_EQ(get_word(p, 0x022), 0);
  EXPECT_EQ(get_word(p, 0x024), 0x9EC0);
  EXPECT_EQ(get_word(p, 0x02E), 0x8270);  // 023's inverted partner 047
  EXPECT_EQ(get_word(p, 0x030), 0);
  EXPECT_EQ(get_word(p, 0x01A), 0);
  EXPECT_EQ(get_word(p, 0x01C), 2388);

  l.data.rx_code_normal = true;
  l.data.tx_squelch_type[0] = kSquelchCsq;
  p = l.pack();
  EXPECT_EQ(get_word(p, 0x02E), 0x8130);
  EXPECT_EQ(get_word(p, 0x012), 0);
  EXPECT_EQ(p[0x028], 0xFF);

  l.data.rx_squelch_type[0] = kSquelchNcg;
  l.data.rx_code[0] = 36;  // no code: nothing is written
  // The pack before this one left 0x8130 in the word, so a 0 here shows that it is cleared and
  // does not keep the old code.
  EXPECT_EQ(get_word(l.pack(), 0x02E), 0);
}

// The image holds 023 with 0x028 at 0xFF, yet bit 0x04 of 0x034 makes the read take the code as
// inverted, so packing writes 047: octal 0x27, word 0x8270. Packing also resets 0x034 to 0x00.
TEST(Pack, CodeFlagMakesTheNextPackWriteThePartner) {
  codeplug_image image = filled_image(0x00);
  image[0x028] = 0xFF;
  image[0x034] = 0x04;
  put_word(image, 0x02E, 0x8130);
  EXPECT_EQ(get_word(Loaded(image).pack(), 0x02E), 0x8270);
}

TEST(Pack, FiveTones) {
  Loaded l(filled_image(0x00));
  // Put into the image after unpacking, so the data knows nothing of it; the packer has to look at
  // the old word itself to see that a tone was blanked.
  put_word(l.image, 0x0C2, 0x1234);  // 9720000 / 4660 = 2085 tenths: a 200.0 Hz tone
  l.data.five_tone_freq = {15000, 10500, 2885, 10501, 0};
  l.data.five_tone_ms = {50, 0, 1000, 4200, 0};
  const codeplug_image p = l.pack();
  // The word is 9720000 divided by the frequency in tenths of a hertz, cut and not rounded: 15000
  // gives 648, and 10500 gives 925.7, stored as 925.
  EXPECT_EQ(get_word(p, 0x0BA), 648);
  EXPECT_EQ(get_word(p, 0x0BC), 925);
  EXPECT_EQ(get_word(p, 0x0BE), 3369);
  EXPECT_EQ(get_word(p, 0x0C0), 0);       // neither a multiple of 50 Hz nor a table tone
  EXPECT_EQ(get_word(p, 0x0C2), 0x0000);  // blanked: the tone no longer sounds
  // Durations run at about 59.35 counts a second and are rounded: 50 ms is 2.97, stored as 3, and
  // 4200 ms is 249.3, stored as 249.
  EXPECT_EQ(p[0x0C4], 3);
  EXPECT_EQ(p[0x0C5], 0x00);  // zero duration: left as it was
  EXPECT_EQ(p[0x0C6], 59);
  EXPECT_EQ(p[0x0C7], 249);
}

TEST(Pack, ABlankToneOfAnUnprogrammedRadioStaysUnprogrammed) {
  Loaded l(filled_image(0xFF));  // 9720000 / 65535 = 148 tenths, which rounds to no tone
  l.data.five_tone_freq = {0, 0, 0, 0, 0};
  const codeplug_image p = l.pack();
  for (std::size_t at = 0x0BA; at <= 0x0C2; at += 2) EXPECT_EQ(get_word(p, at), 0xFFFF) << at;
}

TEST(Pack, PagingTonesAndDecoderSettings) {
  Loaded l(filled_image(0xFF));
  l.data.dual_page_enabled = true;
  // One tone in range, one absent and one a tenth of a hertz above the 2840.0 Hz limit, so each of
  // the three ways of filling the decoder settings is met.
  l.data.paging_tone = {2885, 0, 28401};
  codeplug_image p = l.pack();
  EXPECT_EQ(get_word(p, 0x102), 3151);
  EXPECT_EQ(p[0x108], 0x7D);
  EXPECT_EQ(get_word(p, 0x10B), 0x00F1);
  EXPECT_EQ(p[0x114], 0x08);
  EXPECT_EQ(p[0x115], 0x0C);
  EXPECT_EQ(get_word(p, 0x104), 0);
  EXPECT_EQ(p[0x109], 0xFF);
  EXPECT_EQ(get_word(p, 0x10D), 0xFFFF);
  EXPECT_EQ(p[0x116], 0x06);
  EXPECT_EQ(p[0x10A], 0xFF);  // above 2840.0 Hz: the settings stay as they were
  EXPECT_EQ(p[0x112], 0x04);

  l.data.dual_page_enabled = false;
  p = l.pack();
  // Turning dual paging off clears the tones in the data as well as in the image, so turning it on
  // again would not bring them back.
  EXPECT_EQ(l.data.paging_tone, (std::array<std::int16_t, 3>{}));
  EXPECT_EQ(get_word(p, 0x102), 0);
}

TEST(Pack, CallsWithoutTheAdvancedPagingOption) {
  struct Case {
    std::uint8_t mode;
    bool dual_page;
    std::array<std::int16_t, 3> tones;
    std::array<std::int16_t, 2> masks;
  };
  // In mode 0x18 the masks follow the tones: a third tone equal to the second gives 0x12, a
  // different one 0x0A, and none leaves 0x02 in the first mask and the second as entered. With
  // dual paging off the second mask is 0 in both modes.
  for (const Case& c : {
           Case{0x00, true, {2885, 28400, 0}, {0x21, 0x3F}},  // conventional: masks kept
           Case{0x00, false, {2885, 28400, 0}, {0, 0}},
           Case{0x18, true, {2885, 28400, 0}, {0x02, 0x3F}},
           Case{0x18, true, {2885, 28400, 28400}, {0x12, 0x12}},
           Case{0x18, true, {2885, 28400, 3000}, {0x0A, 0x0A}},
           Case{0x18, false, {2885, 28400, 3000}, {0x02, 0}},
       }) {
    codeplug_image image = filled_image(0x00);
    image[0x0B9] = c.mode;
    Loaded l(image);
    l.data.dual_page_enabled = c.dual_page;
    l.data.paging_tone = c.tones;
    l.data.call_mask = {0x21, 0x3F};
    l.data.call_alert = {1, 2, 3, 4, 5, 8};
    const codeplug_image p = l.pack();
    EXPECT_EQ(l.data.call_mask, c.masks) << int{c.mode} << " " << c.dual_page << " " << c.tones[2];
    EXPECT_EQ(p[0x123], c.masks[0]);
    EXPECT_EQ(p[0x124], c.masks[1]);
    // The entered alerts are replaced by fixed ones. The data is ordered AB, AC, CB, CA, B, C but
    // the image AC, AB, CB, C, B, CA, so the same six values appear in another order below.
    EXPECT_EQ(l.data.call_alert, (std::array<std::int16_t, 6>{7, 0, 0, 0, 6, 6}));
    const std::uint8_t alerts[6] = {0, 7, 0, 6, 6, 0};  // AC, AB, CB, C, B, CA
    EXPECT_TRUE(std::equal(alerts, alerts + 6, p.begin() + 0x126));
  }
}

TEST(Pack, CallsWithTheAdvancedPagingOption) {
  codeplug_image image = filled_image(0x00);
  // The option byte is held in three places, and all of them are set alike. With bit 0x01 on, the
  // entered masks and alerts are packed unchanged apart from the image's own order of alerts.
  image[0x038] = image[0x0FD] = image[0x135] = 0x01;
  Loaded l(image);
  l.data.call_mask = {0x21, 0x3F};
  l.data.call_alert = {1, 2, 3, 4, 5, 8};  // AB, AC, CB, CA, B, C
  const codeplug_image p = l.pack();
  EXPECT_EQ(p[0x123], 0x21);
  EXPECT_EQ(p[0x124], 0x3F);
  const std::uint8_t alerts[6] = {2, 1, 3, 8, 5, 4};
  EXPECT_TRUE(std::equal(alerts, alerts + 6, p.begin() + 0x126));
}

TEST(Pack, ModeAndKeypadBytes) {
  struct Case {
    std::uint8_t mode_read, options;
    std::uint8_t mode, pair0, pair1, b132, b133, keypad;
  };
  // In the mode byte, bits 1-2 and 3-4 are the pairs, and a mixed pair is written with its upper
  // bit set. 0x0B has 0x02 and 0x08, which become 0x04 and 0x10; with 0x40 for conventional and
  // bit 0 dropped that makes 0x54. In the keypad byte, 0x02 is the PTT monitor and 0x01 follows
  // option bit 0x02.
  for (const Case& c : {
           Case{0x00, 0x00, 0x40, 0x00, 0x01, 0xFF, 0x00, 0x02}, Case{0xFF, 0x02, 0x44, 0x00, 0x01, 0xFF, 0x00, 0x03},
           Case{0x06, 0x02, 0x07, 0x02, 0x51, 0xFE, 0x07, 0x03}, Case{0x06, 0x00, 0x07, 0x00, 0x01, 0x00, 0x07, 0x02},
           Case{0x18, 0x02, 0x19, 0x00, 0x01, 0xFF, 0x00, 0x01},  // no PTT monitor on free-tone
           Case{0x1F, 0x00, 0x1F, 0x00, 0x01, 0x00, 0x07, 0x00},
           Case{0x0B, 0x00, 0x54, 0x00, 0x01, 0xFF, 0x00, 0x02},  // mixed pairs, bit 0 dropped
       }) {
    codeplug_image image = filled_image(0x00);
    image[0x0B9] = c.mode_read;
    image[0x038] = image[0x0FD] = image[0x135] = c.options;
    Loaded l(image);
    l.data.ptt_monitor = c.mode_read != 0x1F;
    const codeplug_image p = l.pack();
    EXPECT_EQ(p[0x0B9], c.mode) << int{c.mode_read};
    // Packing sets talkback in the data too, and it must agree with bit 0 of the mode byte
    // written.
    EXPECT_EQ(l.data.talkback, (c.mode & 1) != 0) << int{c.mode_read};
    EXPECT_EQ(p[0x0CA], c.pair0) << int{c.mode_read};
    EXPECT_EQ(p[0x0CB], c.pair1) << int{c.mode_read};
    EXPECT_EQ(p[0x132], c.b132) << int{c.mode_read};
    EXPECT_EQ(p[0x133], c.b133) << int{c.mode_read};
    EXPECT_EQ(p[0x0CC], c.keypad) << int{c.mode_read};
  }
}

TEST(Pack, TimesAndDigits) {
  Loaded l(filled_image(0x00));
  // 0, a space and 255 all count as no digit and are stored as 0xFF.
  l.data.dtmf_digits = {'1', '#', '*', 'D', 0, ' ', 255, 0, 0, 0};
  l.data.dtmf_digit_ms = 0;
  l.data.dtmf_gap_ms = 0;
  l.data.repeater_delay_ms = 350;
  l.data.timer_seconds = {1, 30, 30, 200};
  l.data.timer_aux = {0, 5, 0, 5};
  l.data.five_tone_gap_ms = 1000;
  l.data.ptt_five_tone = {true, false};
  l.data.ptt_dtmf = {false, true};
  l.data.good_radio_alert = false;
  const codeplug_image p = l.pack();
  const std::uint8_t digits[10] = {'1', '#', '*', 'D', 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  EXPECT_TRUE(std::equal(digits, digits + 10, p.begin() + 0x039));
  EXPECT_EQ(p[0x043], 0xFF);
  EXPECT_EQ(p[0x044], 0x00);
  EXPECT_EQ(p[0x055], 0x00);
  // 350 ms is 20.8 counts, rounded to 21.
  EXPECT_EQ(p[0x056], 21);
  const std::uint8_t timers[8] = {1, 30, 30, 200, 0x00, 5, 0x00, 5};  // a 0 s byte 0x00 is kept
  EXPECT_TRUE(std::equal(timers, timers + 8, p.begin() + 0x057));
  EXPECT_EQ(p[0x0C9], 59);
  EXPECT_EQ(p[0x0D1], 0x42);
  EXPECT_EQ(p[0x062], 0x00);
}

// The auxiliary timers are carried: an unedited read and program, twice over, leaves their bytes
// as the radio had them, whatever they were.
TEST(Pack, CarriedAuxTimersComeBackAsTheRadioHadThem) {
  codeplug_image radio = filled_image(0x00);
  const std::uint8_t aux[4] = {0x00, 0xFF, 0x05, 0x37};
  std::copy(aux, aux + 4, radio.begin() + 0x05B);
  for (int round = 1; round <= 2; ++round) {
    radio = Loaded(radio).pack();
    EXPECT_TRUE(std::equal(aux, aux + 4, radio.begin() + 0x05B)) << "round " << round;
  }

  // A radio already packed once, its auxiliary timer bytes 0x00: nothing of it ever changes.
  codeplug_image packed = testing::packed_unprogrammed_image();
  std::fill_n(packed.begin() + 0x05B, 4, 0x00);
  packed[0x1FF] = 0x60;  // four covered bytes 0xFF less: 0x5C + 4 * 1 (mod 256)
  const codeplug_image first = Loaded(packed).pack();
  EXPECT_EQ(first, packed);
  EXPECT_EQ(Loaded(first).pack(), packed);

  Loaded edited(radio);
  // 0x00 reads as 0 s, while 0xFF, 0x05 and 0x37 all read as 5 s, so the value alone cannot tell
  // which byte the radio had.
  EXPECT_EQ(edited.data.timer_aux, (std::array<std::int16_t, 4>{0, 5, 5, 5}));
  // The last timer is still the 5 s its byte reads as, so 0x37 stays; the first goes from 0 to 5
  // and is written as 0x05.
  edited.data.timer_aux = {5, 0, 0, 5};
  const std::uint8_t written[4] = {0x05, 0xFF, 0xFF, 0x37};
  const codeplug_image p = edited.pack();
  EXPECT_TRUE(std::equal(written, written + 4, p.begin() + 0x05B));
}

TEST(Pack, SerialNumberFromTheHeader) {
  Loaded l(filled_image(0xFF));
  l.header.serial_number = "2749876543";
  EXPECT_EQ(image_serial_number(l.pack()), "2749876543");
}

// At 155 MHz the injection lies 35.8 MHz below the receive frequency, at 145 MHz the same distance
// above, and at 40 MHz 29.15 MHz above.
TEST(ClockShift, InjectionFrequency) {
  EXPECT_DOUBLE_EQ(injection_frequency(155.0e6), 119.2e6);
  EXPECT_DOUBLE_EQ(injection_frequency(145.0e6), 180.8e6);
  EXPECT_DOUBLE_EQ(injection_frequency(40.0e6), 69.15e6);
  EXPECT_DOUBLE_EQ(injection_frequency(450.0e6), 360.0e6);
}

// Both harmonics are of 1.944 MHz: 80 times that is 155.52 MHz, and 62 times is 120.528 MHz, which
// is 156.328 less 35.8. Either the receive or the injection frequency can call for the shift.
TEST(ClockShift, Choice) {
  EXPECT_FALSE(clock_shift_choice(155.0e6));
  EXPECT_TRUE(clock_shift_choice(155.52e6));   // the 80th harmonic
  EXPECT_TRUE(clock_shift_choice(156.328e6));  // injection on the 62nd, receive clear of the shift
}

TEST(ClockShift, RecomputedOnlyWhenChannelOneWasEntered) {
  Loaded l(filled_image(0xFF));
  // The header holds kilohertz, while the clock shift functions above take hertz. Channel 1 needs
  // the shift and channel 2 does not, but without the change flag both keep the setting they were
  // read with.
  l.header.rx_frequency = {155520.0f, 155000.0f};
  l.pack();
  EXPECT_EQ(l.data.clock_shift, (std::array<bool, 2>{true, true}));

  l.data.rx_freq_changed[0] = true;
  const codeplug_image p = l.pack();
  EXPECT_EQ(l.data.clock_shift, (std::array<bool, 2>{true, false}));
  // Bit 0x02 is channel 1; with both channels shifted the byte is 0x06.
  EXPECT_EQ(p[0x131], 0x02);

  l.data.busy_tone_radio = true;  // a talk-back radio has one channel to choose for
  // The frequencies are swapped so that channel 2 would now call for the shift; it stays off
  // because only channel 1 is chosen for.
  l.header.rx_frequency = {155000.0f, 155520.0f};
  l.pack();
  EXPECT_EQ(l.data.clock_shift, (std::array<bool, 2>{false, false}));
}

}  // namespace
}  // namespace orvk20::codeplug
