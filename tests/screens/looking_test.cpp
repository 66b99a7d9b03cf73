// Opening a CHANGE/VIEW screen and leaving it without an edit, every question
// answered with its default, changes nothing: the radio data, the header, the
// changed mark, and the image PROGRAM would send, which is the radio's own.
#include <filesystem>
#include <fstream>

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

struct Screen {
  const char* name;
  ui::Leave (*run)(ui::Ui&, CodeplugSession&, int);
  bool (*offered)(const radio_data&);  // as the CHANGE/VIEW menu offers it
};
const Screen kScreens[] = {
    {"radio-wide", p_config, [](const radio_data&) { return true; }},
    {"channel", p_mode, [](const radio_data& d) { return !talkback_radio(d); }},
    {"advanced paging", advdp2, [](const radio_data& d) { return d.opt_advanced_paging; }},
    {"PTT encoding", pttenc, [](const radio_data& d) { return d.opt_ptt_encoding; }},
};

class LookingTest : public testing::ScreenFixture {
 protected:
  codeplug_image read_sample(const std::filesystem::path& file) {
    codeplug_image image{};
    std::ifstream in(file, std::ios::binary);
    in.read(reinterpret_cast<char*>(image.data()), static_cast<std::streamsize>(image.size()));
    EXPECT_TRUE(in) << file;
    return image;
  }
};

TEST_F(LookingTest, OpeningAndLeavingEveryScreenOfEverySampleChangesNothing) {
  int samples = 0;
  for (const auto& file : std::filesystem::directory_iterator(ORVK20_SAMPLES)) {
    if (file.path().extension() != ".dta") continue;
    ++samples;
    const codeplug_image radio = read_sample(file.path());
    for (const Screen& screen : kScreens) {
      SCOPED_TRACE(file.path().filename().string() + ", " + screen.name);
      session = {};
      ASSERT_EQ(p_unpk(radio, session.data, session.header), UnpackStatus::ok);
      session.base_image = radio;
      session.codeplug_state = CP_LOADED;
      if (!screen.offered(session.data)) continue;
      const radio_data data = session.data;
      const radio_header header = session.header;

      // F10 leaves; F10 also answers the leaving questions (the oscillator
      // dialogue, the model number warnings) with the choice that leaves.
      for (int i = 0; i < 3; ++i) fkey(10);
      screen.run(ui, session, 5);

      EXPECT_EQ(session.data, data);
      EXPECT_EQ(session.header.serial_number, header.serial_number);
      EXPECT_EQ(session.header.model_number, header.model_number);
      EXPECT_EQ(session.codeplug_state, CP_LOADED);
      codeplug_image image = radio;
      p_pack(image, session.data, session.header);
      for (std::size_t i = 0; i < image.size(); ++i) EXPECT_EQ(image[i], radio[i]) << std::hex << "byte 0x" << i;
      while (platform.keyboard().pending() > 0) platform.keyboard().read_char();
    }
  }
  EXPECT_GE(samples, 6);
}

}  // namespace
}  // namespace orvk20::screens
