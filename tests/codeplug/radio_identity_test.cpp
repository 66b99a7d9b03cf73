#include "codeplug/radio_identity.h"

#include <gtest/gtest.h>

#include <string>

#include "codeplug/unpack.h"
#include "test_images.h"

namespace orvk20::codeplug {
namespace {

TEST(RadioIdentity, OnlyAnotherProgrammedSerialNumberDiffers) {
  struct Case {
    const char* what;
    std::string radio;
    bool differs;
  };
  const Case cases[] = {
      {"the same radio", "2730001234", false},
      {"another radio", "2730007777", true},
      {"never programmed", std::string(10, '\xFF'), false},
      {"partly programmed", std::string(9, '\xFF') + "7", true},
      {"not a valid serial number", "ABCDEFGHIJ", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(identity_differs(c.radio, "2730001234"), c.differs);
  }
}

// The template's settings whole, blanks too; the radio's own bytes its own.
TEST(RadioIdentity, SettingsGoOntoTheRadiosOwnBytes) {
  codeplug_image codeplug = testing::filled_image(0xFF);
  put_word(codeplug, offset::five_tone_words, 0x0000);  // 5-tone tone 1 blank
  codeplug[offset::timer_seconds] = 30;
  radio_data data;
  radio_header header;
  ASSERT_EQ(p_unpk(codeplug, data, header), UnpackStatus::ok);

  codeplug_image radio = testing::random_image(7);
  testing::set_serial(radio, "2730007777");
  put_word(radio, offset::five_tone_words, 648);  // 1500.0 Hz

  const RadioCodeplug onto = settings_onto_radio(radio, codeplug, data, header);
  EXPECT_EQ(onto.header.serial_number, "2730007777");
  EXPECT_EQ(image_serial_number(onto.image), "2730007777");
  EXPECT_EQ(get_word(onto.image, offset::five_tone_words), 0x0000) << "the template's blank tone";
  EXPECT_EQ(onto.image[offset::timer_seconds], 30);
  for (std::size_t at = 0x000; at <= 0x00F; ++at) EXPECT_EQ(onto.image[at], radio[at]) << "factory byte " << at;
  for (std::size_t at : {0x0F8, 0x0FB, 0x0FE, 0x0FF, 0x029, 0x054, 0x08F, 0x0D2, 0x0F4, 0x12F, 0x136, 0x1FE})
    EXPECT_EQ(onto.image[at], radio[at]) << at;
  unsigned sum = 0;  // 0x000-0x0D1 and 0x100-0x1FE
  for (std::size_t at = 0; at < 0x1FF; ++at) sum += at < 0x0D2 || at >= 0x100 ? onto.image[at] : 0;
  EXPECT_EQ(onto.image[0x1FF], static_cast<std::uint8_t>(sum));
}

}  // namespace
}  // namespace orvk20::codeplug
