// A radio read with both options, edited on the advanced paging and PTT encoding screens,
// packed again: every byte is what the edits make of the image by hand.
#include <fstream>
#include <map>

#include "codeplug/pack.h"
#include "codeplug/unpack.h"
#include "screens/advanced_paging_screen.h"
#include "screens/channel_screen.h"
#include "screens/ptt_encoding_screen.h"
#include "screens/radio_wide_screen.h"
#include "screens/screen_fixture.h"

namespace orvk20::screens {
namespace {

using namespace codeplug;

class EditedImageTest : public testing::ScreenFixture {
 protected:
  EditedImageTest() { load("vhf-options.dta"); }
  void load(const std::string& sample) {
    std::ifstream in(std::string(ORVK20_SAMPLES) + "/" + sample, std::ios::binary);
    in.read(reinterpret_cast<char*>(base.data()), static_cast<std::streamsize>(base.size()));
    EXPECT_TRUE(in) << "the sample radio";
    EXPECT_EQ(p_unpk(base, session.data, session.header), UnpackStatus::ok);
    session.base_image = base;
  }
  // Packs copies, so that the radio data the screens open on is the one just read.
  codeplug_image packed() const {
    codeplug_image image = base;
    radio_data data = session.data;
    radio_header header = session.header;
    p_pack(image, data, header);
    return image;
  }
  void expect_packed(const codeplug_image& unedited, const std::map<std::size_t, std::uint8_t>& edited);

  codeplug_image base{};
};

// The checksum as the radio checks it: bytes 0x000-0x0D1 and 0x100-0x1FE, modulo 256.
std::uint8_t checksum_of(const codeplug_image& image) {
  unsigned sum = 0;
  for (std::size_t i = 0; i <= 0x0D1; ++i) sum += image[i];
  for (std::size_t i = 0x100; i <= 0x1FE; ++i) sum += image[i];
  return static_cast<std::uint8_t>(sum);
}

// The image packed now is `unedited` but for the bytes `edited` names, and the checksum.
void EditedImageTest::expect_packed(const codeplug_image& unedited, const std::map<std::size_t, std::uint8_t>& edited) {
  const codeplug_image image = packed();
  for (std::size_t i = 0; i < 0x1FF; ++i) {
    const auto at = edited.find(i);
    EXPECT_EQ(image[i], at == edited.end() ? unedited[i] : at->second) << std::hex << "byte 0x" << i;
  }
  EXPECT_EQ(image[0x1FF], checksum_of(image));
}

TEST_F(EditedImageTest, PackedAfterEditsOnBothScreens) {
  const codeplug_image unedited = packed();

  // Advanced paging: tone A blanked; CB on channel 1 and B on channel 2; B's alert Slow Int.
  home();
  entry("B");
  enter_times(2);  // Tone B, Tone C, then CB channel 1
  up();
  enter_times(4);  // CB channel 2, CB alert, B channel 1, B channel 2
  up();
  enter();
  up();  // 2KHz Cont to Fast Int
  up();  // to Slow Int
  fkey(10);
  advdp2(ui, session, 5);

  // PTT encoding, from tone 1.
  enter_times(2);
  entry("1500.0");  // tone 3
  enter_times(4);
  entry("4200");  // duration of tone 3
  enter_times(2);
  up();  // 5-tone inter-tone delay 0 to 50
  enter();
  entry("12A*#");  // over 12345
  entry("1000");   // digit duration
  entry("0");      // DTMF inter-tone delay, over "  50"
  down();          // repeater access delay 350 to 300
  enter();
  entry("D");  // channel 1: DTMF ANI
  up();        // channel 2: 5 Tone
  fkey(10);
  pttenc(ui, session, 5);

  EXPECT_EQ(session.codeplug_state, CP_CHANGED);
  const std::map<std::size_t, std::uint8_t> edited = {
      // DTMF ANI digits "12A*#", then no digit.
      {0x039, 0x31},
      {0x03A, 0x32},
      {0x03B, 0x41},
      {0x03C, 0x2A},
      {0x03D, 0x23},
      {0x03E, 0xFF},
      {0x03F, 0xFF},
      {0x040, 0xFF},
      {0x041, 0xFF},
      {0x042, 0xFF},
      {0x043, 0x3B},  // 1000 ms / 16.856 = 59.3
      {0x044, 0x00},  // 0 ms
      {0x055, 0x00},
      {0x056, 0x12},  // 300 ms / 16.856 = 17.8
      {0x0BE, 0x02},
      {0x0BF, 0x88},  // 9720000 / 15000 = 648
      {0x0C6, 0xF9},  // 4200 ms / 16.856 = 249.2
      {0x0C9, 0x03},  // 50 ms / 16.856 = 2.97
      {0x0D1, 0x24},  // channel 1 DTMF (bit 5), channel 2 5-tone (bit 2)
      // Tone A blank: no word, the blank decoder settings, not all three tones.
      {0x102, 0x00},
      {0x103, 0x00},
      {0x108, 0xFF},
      {0x10B, 0xFF},
      {0x10C, 0xFF},
      {0x114, 0x06},
      {0x115, 0x06},
      {0x112, 0x04},
      {0x123, 0x04},
      {0x124, 0x10},  // CB on channel 1, B on channel 2
      // Alerts AC, AB, CB, C, B, CA: CB 1KHz Cont (was 0), B Slow Int, the rest decoded by no one.
      {0x126, 0x00},
      {0x127, 0x00},
      {0x128, 0x05},
      {0x129, 0x00},
      {0x12A, 0x08},
      {0x12B, 0x00},
  };
  expect_packed(unedited, edited);
}

TEST_F(EditedImageTest, PackedAfterEditsOnTheRadioWideAndChannelScreens) {
  const codeplug_image unedited = packed();

  // Radio-wide: time-out timer 30 to 45 s, good radio alert off.
  up();
  enter();
  down();
  fkey(10);
  p_config(ui, session, 5);

  // Channel 1 at 155.0000 MHz receiving NCG 025 and sending carrier squelch; channel 2 sending
  // NCG 025; the radio's second oscillator is 18.355 MHz.
  entry("155.0000");
  entry("N");
  entry("25");     // over "Blank   "
  down();          // TX SQUELCH ACG to CSQ
  enter_times(5);  // past the hidden TX CODE and DUAL-PAGE to channel 2's TX CODE
  up();            // 023 to 025
  fkey(10);
  up();  // 17.445 to 18.355
  fkey(10);
  p_mode(ui, session, 5);

  EXPECT_EQ(session.codeplug_state, CP_CHANGED);
  EXPECT_EQ(session.header.rx_frequency[0], 155000.0f);
  const std::map<std::size_t, std::uint8_t> edited = {
      {0x012, 0x00}, {0x013, 0x00},  // channel 1 transmits no tone
      {0x01A, 0x00}, {0x01B, 0x00},  // nor receives one
      {0x024, 0x81}, {0x025, 0x50},  // channel 2 sends 025: (0x800 + 025 octal) << 4
      {0x028, 0xFF},                 // receive codes use their own data words
      {0x02E, 0x81}, {0x02F, 0x50},  // channel 1 receives 025
      {0x030, 0x81}, {0x031, 0x30},  // channel 2 receives 023 by its own word now, not 047's
      {0x058, 0x2D}, {0x059, 0x2D},  // timers 2 and 3: 45 s
      {0x062, 0x00},                 // good radio alert off
      // 155 MHz and channel 2's 136 MHz are clear of the clock's harmonics: 0x131 stays 0.
  };
  expect_packed(unedited, edited);
}

TEST_F(EditedImageTest, LookingAtBothScreensChangesNothing) {
  // Receiving NCG on both channels, so that leaving the channel screen asks for the oscillator;
  // channel 1 opens at the lower band edge, 30 MHz, whose first choice keeps the codes' own words.
  load("lowband.dta");
  const codeplug_image unedited = packed();
  enter_times(3);
  fkey(10);
  p_config(ui, session, 5);
  enter_times(3);
  fkey(10);
  fkey(10);
  p_mode(ui, session, 5);
  EXPECT_EQ(session.codeplug_state, CP_LOADED);
  expect_packed(unedited, {});
}

TEST_F(EditedImageTest, PackedAfterALongSessionOnAConventionalRadio) {
  load("uhf-plain.dta");
  const codeplug_image unedited = packed();

  // Radio-wide: time-out timer 45 to 60 s; DUAL-PAGE II on with tone A 600.9 Hz (after an
  // undecodable 856.1 Hz is refused), tone B stepped from the top of the table round to
  // 288.5 Hz, tone C 1500.0 Hz off the table; good radio alert and PTT monitor off.
  up();
  enter();
  up();
  enter();
  type(" 856.1");
  enter();
  fkey(2);
  entry(" 600.9");
  up();
  enter();
  entry("1500  ");
  down();
  enter();
  up();
  fkey(10);
  p_config(ui, session, 5);

  // Channel 1: a refused blank, then 452.9500 MHz (on a harmonic of the clock), receiving 7A,
  // sending NCG 031, no DUAL-PAGE. Channel 2: the upper band edge, its receive tone stepped from
  // 131.8 to 136.5 Hz, sending carrier squelch.
  entry("B");
  entry("452.95");
  entry("a");
  entry("7A");
  entry("n");
  entry("31");
  down();
  enter();
  down();
  enter();
  enter();
  up();
  enter();
  entry("c");
  fkey(10);
  p_mode(ui, session, 5);

  EXPECT_EQ(session.codeplug_state, CP_CHANGED);
  EXPECT_EQ(session.header.rx_frequency[0], 452950.0f);
  EXPECT_EQ(session.header.rx_frequency[1], 512000.0f);
  const std::map<std::size_t, std::uint8_t> edited = {
      {0x014, 0x00},
      {0x015, 0x00},  // channel 2 sends no tone
      {0x01A, 0x09},
      {0x01B, 0xD9},  // channel 1 receives 192.8 Hz: 486000 / 192.8 = 2521
      {0x01C, 0x0D},
      {0x01D, 0xE8},  // channel 2 receives 136.5 Hz: 3560
      {0x022, 0x81},
      {0x023, 0x90},  // channel 1 sends 031: (0x800 + 031 octal) << 4
      {0x028, 0xFF},  // no receive code is digital
      {0x058, 0x3C},
      {0x059, 0x3C},  // timers 2 and 3: 60 s
      {0x062, 0x00},  // good radio alert off
      {0x0CC, 0x00},  // PTT monitor off
      // Paging tone words: 6009, 2885 and 15000 tenths times 65536 / 60000.
      {0x102, 0x19},
      {0x103, 0xA3},
      {0x104, 0x0C},
      {0x105, 0x4F},
      {0x106, 0x40},
      {0x107, 0x00},
      // Their decoder settings.
      {0x108, 0x3E},
      {0x109, 0x7D},
      {0x10A, 0x1F},
      {0x10B, 0x00},
      {0x10C, 0x78},
      {0x10D, 0x00},
      {0x10E, 0xF1},
      {0x10F, 0x00},
      {0x110, 0x3C},
      {0x112, 0x06},  // all three tones set
      {0x114, 0x08},
      {0x115, 0x06},
      {0x116, 0x08},
      {0x117, 0x0C},
      {0x118, 0x04},
      {0x119, 0x06},
      {0x124, 0x0A},  // channel 2 decodes AB and C; channel 1 nothing
      {0x131, 0x02},  // 452.95 MHz lies on the clock's 233rd harmonic: channel 1 shifts it
  };
  expect_packed(unedited, edited);
}

}  // namespace
}  // namespace orvk20::screens
