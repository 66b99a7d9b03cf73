/*
 * Drives the GET/SAVE menu with scripted function keys against a simulated radio, then checks the
 * radio's memory, the session, the screen and the kept history. A test hands an image to the
 * radio, queues the keys and calls run(); hooks on the radio's requests and on the pauses copy
 * screen text while a transfer is still going. The session outlives a single run, so a test can
 * read, change a field and program in separate openings of the menu.
 */
#include <algorithm>
#include <array>

#include "get_save_fixture.h"
#include "radio/read_program.h"

namespace orvk20::shell::testing {
namespace {

using codeplug::codeplug_image;

constexpr char kShade = static_cast<char>(0xB1);

class ReadProgram : public TransferFixture {};

TEST_F(ReadProgram, ReadCopiesTheRadioAndShowsItsProgressAndModel) {
  const auto memory = sample("vhf-options.dta");
  radio(memory);
  std::vector<std::string> counters;
  std::string bar_at_reset, at_decoding;
  // Runs at each request the radio sees. The bar is overwritten every time, so what remains
  // afterwards is the bar as it stood at the last request, the reset.
  watched->on_request = [&] {
    counters.push_back(text(14, 48, 55));
    bar_at_reset = text(20, 10, 70);
  };
  observed.on_pause = [&] {
    // Keeps the screen of the first pause; a later one must not replace it.
    if (at_decoding.empty()) at_decoding = platform::screen_text(platform.video());
  };
  fkeys({2, 10});
  ASSERT_TRUE(run());

  ASSERT_TRUE(session.base_image);
  EXPECT_TRUE(std::equal(memory.begin(), memory.end(), session.base_image->begin()));
  EXPECT_EQ(session.codeplug_state, codeplug::CP_LOADED);
  EXPECT_FALSE(watched->core.stopped());

  // Stop and speed, 64 reads, the reset.
  ASSERT_EQ(counters.size(), 2u + 64u + 1u);
  // Entries 0 and 1 belong to stop and speed, so block 1 is at index 2 and block 64 at 65. Block
  // numbers below 10 get a leading blank, which keeps the text at the 8 columns from 48 to 55.
  for (int block = 1; block <= 64; ++block) {
    EXPECT_EQ(counters[1 + block], (block < 10 ? " " : "") + std::to_string(block) + " of 64");
  }
  // Columns 10 to 70 inclusive make 61 cells, so the bar has to be full before the reset goes out.
  EXPECT_EQ(bar_at_reset, std::string(61, kShade));

  EXPECT_NE(at_decoding.find("Decoding Codeplug Data. Please Wait."), std::string::npos);
  EXPECT_NE(at_decoding.find("READ RADIO CODEPLUG"), std::string::npos);
  EXPECT_NE(at_decoding.find("GET/SAVE:READ CODEPLUG"), std::string::npos);
  EXPECT_EQ(row_of(at_decoding, 24), std::string(80, ' '));
  EXPECT_EQ(text(3, 17, 23), "Model: ");
  // The model starts at column 24, so its last column is 23 plus its length. An empty model number
  // would compare nothing, hence the check that follows.
  EXPECT_EQ(text(3, 24, 23 + static_cast<int>(session.header.model_number.size())), session.header.model_number);
  EXPECT_FALSE(session.header.model_number.empty());

  const auto kept = history();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_TRUE(kept[0].first.starts_with(session.header.serial_number + "-20240101-09"));
  EXPECT_TRUE(kept[0].first.ends_with("-READ.DTA"));
  // With both ends given, std::equal compares the lengths too, so a kept file that is too short or
  // too long fails.
  EXPECT_TRUE(std::equal(memory.begin(), memory.end(), kept[0].second.begin(), kept[0].second.end()));
}

}  // namespace
}  // namespace orvk20::shell::testing

namespace orvk20::shell::testing {
namespace {

// A radio whose bytes outside the radio data are not 0xFF, so that packing onto
// anything but the image read would show.
radiosim::Memory busy_radio() {
  radiosim::Memory m{};
  std::uint32_t x = 12345;
  // The seed is fixed, so every call returns the same bytes and separate calls can stand for the
  // same radio. Each byte is bits 16 to 23 of the generator's state.
  for (auto& byte : m) byte = static_cast<std::uint8_t>((x = x * 1103515245u + 12345u) >> 16);
  const std::string serial = "2731234ABC";
  std::copy(serial.begin(), serial.end(), m.begin() + codeplug::offset::serial_number);
  m[codeplug::offset::model_family] = 1;
  m[codeplug::offset::model_variant] = 3;
  // 0x0B sets bits 0, 1 and 3 and leaves bit 2 clear, in each copy. The compatibility cases flip
  // single bits against this value.
  for (auto at : codeplug::kOptionByteCopies) m[at] = 0x0B;
  return m;
}

codeplug_image as_image(const radiosim::Memory& m) {
  codeplug_image image;
  std::copy(m.begin(), m.end(), image.begin());
  return image;
}

TEST_F(ReadProgram, ProgramAfterLeavingTheMenuWritesThePackOfTheReadImage) {
  const auto memory = busy_radio();
  radio(memory);
  fkeys({2, 10});
  ASSERT_TRUE(run());
  ASSERT_EQ(session.codeplug_state, codeplug::CP_LOADED);

  // An edit on a CHANGE/VIEW screen, between two openings of the menu.
  session.data.timer_seconds[0] = 30;
  // Set by hand, so that the CP_LOADED expected at the end has to come from programming and is not
  // left over from the read.
  session.codeplug_state = codeplug::CP_CHANGED;

  std::vector<std::string> counters;
  watched->on_request = [&] { counters.push_back(text(14, 50, 57)); };
  fkeys({8, 8, 2, 10});  // F2 answers the receive-frequency warning
  ASSERT_TRUE(run());

  // The bytes no field owns are the radio's own, the edit is in, and the checksum covers the rest.
  const codeplug_image programmed = as_image(watched->core.memory());
  // Both ends of a range are included: {0x0F4, 0x0F5} checks two bytes.
  for (const auto& [first, last] : std::initializer_list<std::pair<std::size_t, std::size_t>>{
           {0x029, 0x02B}, {0x045, 0x054}, {0x08F, 0x0B8}, {0x0D2, 0x0D5}, {0x0F4, 0x0F5}, {0x136, 0x1FE}}) {
    for (std::size_t at = first; at <= last; ++at) EXPECT_EQ(programmed[at], memory[at]) << at;
  }
  EXPECT_EQ(programmed[0x057], 30);
  // The end is exclusive: 0x0E9 - 0x0D6 is 19 characters, the two trailing blanks included. The
  // radio's memory was pseudo-random here, so the text has to come from the pack.
  EXPECT_EQ(std::string(programmed.begin() + 0x0D6, programmed.begin() + 0x0E9), "(C) KAVENTRA 1993  ");
  unsigned sum = 0;  // 0x000-0x0D1 and 0x100-0x1FE
  // The conditional binds more loosely than ||, so bytes 0x0D2 to 0x0FF add 0. The loop ends
  // before 0x1FF, which holds the sum itself, reduced to its low 8 bits.
  for (std::size_t at = 0; at < 0x1FF; ++at) sum += at < 0x0D2 || at >= 0x100 ? programmed[at] : 0;
  EXPECT_EQ(programmed[0x1FF], static_cast<std::uint8_t>(sum));
  EXPECT_TRUE(watched->core.take_programmed());
  EXPECT_EQ(session.codeplug_state, codeplug::CP_LOADED);
  // Eight requests of the check, stop and speed, 32 writes, the reset.
  ASSERT_EQ(counters.size(), 8u + 2u + 32u + 1u);
  for (int block = 1; block <= 32; ++block) {
    // Eight check requests and two for stop and speed fill indexes 0 to 9, so block 1 is at index
    // 10.
    EXPECT_EQ(counters[9 + block], (block < 10 ? " " : "") + std::to_string(block) + " of 32");
  }
  const auto kept = history();
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_TRUE(kept[0].first.ends_with("-READ.DTA"));
  EXPECT_TRUE(kept[1].first.ends_with("-PROG.DTA"));
  EXPECT_TRUE(std::equal(programmed.begin(), programmed.end(), kept[1].second.begin(), kept[1].second.end()));
}

TEST_F(ReadProgram, TheRadioMustMatchTheModelAndTheComparedOptions) {
  struct Case {
    const char* what;
    std::function<void(radiosim::Memory&)> radio_side;
    bool programmed;
  };
  const Case cases[] = {
      {"same radio", [](radiosim::Memory&) {}, true},
      {"other variant", [](radiosim::Memory& m) { m[codeplug::offset::model_variant] = 4; }, false},
      {"other family", [](radiosim::Memory& m) { m[codeplug::offset::model_family] = 0; }, false},
      {"blank board takes any model",
       [](radiosim::Memory& m) {
         // Family 5 and variant 7 differ from the loaded 1 and 3, and programming must still go
         // through.
         m[codeplug::offset::model_family] = 5;
         m[codeplug::offset::model_variant] = 7;
       },
       true},
      {"option bit 1 differs",
       [](radiosim::Memory& m) {
         // 0x09 is 0x0B with bit 1 cleared, in every copy, so the vote cannot hide the difference.
         for (auto at : codeplug::kOptionByteCopies) m[at] = 0x09;
       },
       false},
      {"option bit 3 differs, one copy outvoted",
       [](radiosim::Memory& m) {
         // The copies become 0x0B, 0x03, 0x03. The majority, 0x03, lacks bit 3, so the one copy
         // that still matches must not save the transfer.
         m[codeplug::kOptionByteCopies[1]] = 0x03;
         m[codeplug::kOptionByteCopies[2]] = 0x03;
       },
       false},
      {"option bit 2 is not compared",
       [](radiosim::Memory& m) {
         // 0x0F is 0x0B with bit 2 set as well; the other three low bits agree.
         for (auto at : codeplug::kOptionByteCopies) m[at] = 0x0F;
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto memory = busy_radio();
    // The session takes the image before radio_side alters it, so the two sides differ by exactly
    // what the case changes.
    loaded(as_image(memory));
    // With both channels marked as changed the receive-frequency warning stays away, so the keys
    // hold no F2 to answer it.
    session.data.rx_freq_changed = {true, true};
    c.radio_side(memory);
    radio(memory);
    fkeys({8, 8});
    run();
    EXPECT_EQ(watched->core.take_programmed(), c.programmed);
    EXPECT_EQ(stopped_on("Radio Cannot Be Programmed Due To"), !c.programmed);
    if (!c.programmed) {
      EXPECT_TRUE(stopped_on("Model/Option Incompatibilities"));
      // A refusal must come before the first write: the whole memory still equals what the radio
      // started with.
      EXPECT_EQ(watched->core.memory(), memory);
    }
    if (!c.programmed) fkeys({2});
    fkeys({10});
    EXPECT_TRUE(run());
  }
}

// Option copies that READ shows as no options must not stop PROGRAM.
TEST_F(ReadProgram, OptionCopiesThatReadAsNoOptionsCanBeProgrammed) {
  struct Case {
    const char* what;
    std::array<std::uint8_t, 3> copies;
  };
  const Case cases[] = {
      {"never programmed", {0xFF, 0xFF, 0xFF}},
      {"no two copies agree", {0x01, 0x02, 0x08}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto memory = busy_radio();
    // 0xFF in all three copies has every option bit set, and three different values have no
    // majority. Both must read as no options.
    for (std::size_t i = 0; i < c.copies.size(); ++i) memory[codeplug::kOptionByteCopies[i]] = c.copies[i];
    radio(memory);
    // F2 reads, F8 twice programs, the second F2 answers the warning and F10 leaves.
    fkeys({2, 8, 8, 2, 10});
    ASSERT_TRUE(run());
    EXPECT_FALSE(session.data.opt_advanced_paging || session.data.opt_dtmf_keypad || session.data.opt_ptt_encoding);
    EXPECT_TRUE(watched->core.take_programmed());
  }
}

// Auxiliary timer bytes of 0x00 are carried: READ, PROGRAM, READ, PROGRAM leaves the radio's memory
// as it was.
TEST_F(ReadProgram, UneditedReadAndProgramTwiceLeavesTheRadioAsItWas) {
  auto memory = sample("uhf-plain.dta");
  std::fill_n(memory.begin() + 0x05B, 4, 0x00);
  // Turning 0xFF into 0x00 takes 255 off the sum, which is +1 modulo 256; four such bytes make +4.
  memory[0x1FF] = static_cast<std::uint8_t>(memory[0x1FF] + 4);  // four covered bytes 0xFF less
  radio(memory);
  // The second round starts from what the first one wrote, in the same session.
  for (int round = 1; round <= 2; ++round) {
    fkeys({2, 8, 8, 2, 10});
    ASSERT_TRUE(run()) << "round " << round;
    EXPECT_TRUE(watched->core.take_programmed()) << "round " << round;
    EXPECT_EQ(watched->core.memory(), memory) << "round " << round;
  }
}

}  // namespace
}  // namespace orvk20::shell::testing

namespace orvk20::shell::testing {
namespace {

using std::chrono::milliseconds;

// READ, PROGRAM, GET and SAVE wait once, for a second, with "Decoding Codeplug Data. Please Wait." up.
TEST_F(ReadProgram, EachTransferPausesOnceForASecondAroundItsDecoding) {
  struct Case {
    const char* what;
    // The lambdas below are outside this struct, so run() in them is the fixture's method; this
    // member is reached as c.run().
    std::function<void()> run;
  };
  const Case cases[] = {
      {"READ",
       [this] {
         fkeys({2, 10});
         EXPECT_TRUE(run());
       }},
      {"PROGRAM",
       [this] {
         loaded(as_image(busy_radio()));
         session.data.rx_freq_changed = {true, true};
         fkeys({8, 8, 10});
         EXPECT_TRUE(run());
         EXPECT_TRUE(watched->core.take_programmed());
       }},
      // GET and SAVE decode and encode as READ and PROGRAM do, between their archive steps.
      {"GET's decoding", [this] { radio::unpack_into_session(ctx, as_image(busy_radio())); }},
      {"SAVE's encoding",
       [this] {
         loaded(as_image(busy_radio()));
         codeplug_image image = as_image(busy_radio());
         radio::pack_from_session(ctx, image);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    radio(busy_radio());
    // Drops pauses recorded by earlier cases, since the list is compared as a whole.
    observed.pauses.clear();
    std::string during;
    observed.on_pause = [&] { during = text(4, 42, 79); };
    c.run();
    // A list of one entry checks the count and the length of the pauses together.
    EXPECT_EQ(observed.pauses, std::vector<platform::Clock::Duration>{milliseconds(1000)});
    // Columns 42 to 79 are 38 cells; the message fills 36, which leaves two blanks.
    EXPECT_EQ(during, "Decoding Codeplug Data. Please Wait.  ");
    EXPECT_EQ(text(4, 42, 79), std::string(38, ' ')) << "cleared after it";
  }
}

}  // namespace
}  // namespace orvk20::shell::testing
