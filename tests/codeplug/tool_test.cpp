// The orvk20-codeplug binary on the sample images and on files it must refuse.
#include "tools/codeplug/tool.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <tuple>
#include <vector>

#include "expected_images.h"
#include "support/pdf_reader.h"
#include "support/simulated_radio.h"
#include "test_images.h"
#include "tools/radiosim/sim_process.h"

namespace orvk20::codeplug {
namespace {

namespace fs = std::filesystem;

// What one run of the tool left behind. The status is the exit code, or -1 when the shell did not
// end by exiting; out and err hold the whole text of the two streams.
struct Result {
  int status;
  std::string out, err;
};

// A file that cannot be opened gives an empty string and no error, which lets the signal test poll
// a stderr file that may not exist yet. Binary mode keeps CR LF and zero bytes as they are.
std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The stream is a temporary and closes at the end of the statement, so the file is complete before
// the tool opens it. An existing file is replaced.
void spit(const fs::path& p, const std::string& content) {
  std::ofstream(p, std::ios::binary) << content;
}

class Tool : public ::testing::Test {
 protected:
  void SetUp() override {
    // The name is built from the seed and the test's name, so two tests of one run do not share
    // files.
    dir_ = fs::temp_directory_path() /
           ("orvk20-codeplug-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that broke off may have left a folder of the same name, and its old output would upset
    // the checks that nothing was written.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // `environment`: assignments for the tool, such as "LC_ALL=C".
  Result run(const std::string& arguments, const std::string& environment = "") {
    return run_program(ORVK20_CODEPLUG_TOOL, arguments, environment);
  }
  Result run_program(const std::string& program, const std::string& arguments, const std::string& environment = "") {
    // Redirections in `arguments` come after these, and win.
    const std::string command = "cd '" + dir_.string() + "' && { " + environment + " '" + program + "' " + arguments +
                                "; } >'" + (dir_ / "stdout").string() + "' 2>'" + (dir_ / "stderr").string() + "'";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(dir_ / "stdout"), slurp(dir_ / "stderr")};
  }

  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  static std::string sample(const std::string& name) { return std::string(ORVK20_SAMPLES) + "/" + name + ".dta"; }

  fs::path dir_;
};

const char* const kSamples[] = {"vhf-options", "uhf-plain", "lowband", "busy-tone", "free-tone", "blank-board"};

TEST_F(Tool, SamplesDecodeAsTheirKindOfRadio) {
  struct Case {
    const char* name;
    const char* model;
    const char* serial;
    const char* kind;
  };
  for (const Case& c : {Case{"vhf-options", "V43RZA7120_Z", "2730001234", "\"opt_ptt_encoding\": true"},
                        Case{"uhf-plain", "V34RZA7120_Z", "2730004567", "\"opt_advanced_paging\": false"},
                        Case{"lowband", "V41RZA7110_Z", "2720001111", "\"band_lower_limit\": 300"},
                        Case{"busy-tone", "V33WEF7110_Z", "2730002222", "\"busy_tone_radio\": true"},
                        Case{"free-tone", "V34WEF7110_Z", "2730003333", "\"free_tone_radio\": true"},
                        Case{"blank-board", "VXXRZA7120_Z", "2740000001", "\"band_upper_limit\": 0"}}) {
    const Result r = run("decode '" + sample(c.name) + "'");
    ASSERT_EQ(r.status, 0) << c.name << r.err;
    EXPECT_NE(r.out.find(std::string("\"model_number\": \"") + c.model + "\""), std::string::npos) << c.name;
    EXPECT_EQ(r.out.find("current_model_number"), std::string::npos) << "older files' second copy: input only";
    EXPECT_NE(r.out.find(std::string("\"serial_number\": \"") + c.serial + "\""), std::string::npos) << c.name;
    EXPECT_NE(r.out.find(c.kind), std::string::npos) << c.name;
  }
}

// A script reads the JSON by docs/codeplug-json.md: each member decode gives has its row there.
TEST_F(Tool, EveryDecodedMemberIsDocumented) {
  const std::string doc = slurp(std::string(ORVK20_SOURCE) + "/docs/codeplug-json.md");
  ASSERT_FALSE(doc.empty());
  const Result r = run("decode '" + sample("vhf-options") + "'");
  ASSERT_EQ(r.status, 0);
  std::istringstream lines(r.out);
  int members = 0;
  for (std::string line; std::getline(lines, line);) {
    const auto open = line.find('"');
    if (open == std::string::npos) continue;
    const std::string key = line.substr(open + 1, line.find('"', open + 1) - open - 1);
    ++members;
    const bool row = doc.find("\n| `" + key + "`") != std::string::npos ||
                     doc.find(", `" + key + "` |") != std::string::npos ||
                     doc.find("\n## `" + key + "`") != std::string::npos;
    EXPECT_TRUE(row) << key;
  }
  EXPECT_GT(members, 40);
}

// Takes content of any length: a short one leaves zeros at the end and a long one is cut, so the
// fixed offsets used by the callers exist whatever the tool wrote. The file's length has to be
// checked elsewhere.
codeplug_image as_image(const std::string& bytes) {
  codeplug_image image{};
  std::copy_n(bytes.begin(), std::min(bytes.size(), image.size()), image.begin());
  return image;
}

TEST_F(Tool, RepackWritesWhatSaveWrites) {
  const codeplug_image unprogrammed = testing::filled_image(0xFF);
  spit(path("in.dta"), std::string(unprogrammed.begin(), unprogrammed.end()));
  ASSERT_EQ(run("repack '" + path("in.dta") + "' '" + path("out.dta") + "'").status, 0);
  // This image is written out by hand and not packed by the test, so the tool and the packing code
  // cannot agree on the same mistake.
  const codeplug_image expected = testing::packed_unprogrammed_image();
  EXPECT_EQ(slurp(path("out.dta")), std::string(expected.begin(), expected.end()));

  for (unsigned seed = 1; seed <= 5; ++seed) {  // the bytes no field owns stay as they were
    const codeplug_image read = testing::random_image(seed);
    spit(path("in.dta"), std::string(read.begin(), read.end()));
    ASSERT_EQ(run("repack '" + path("in.dta") + "' '" + path("out.dta") + "'").status, 0);
    const codeplug_image out = as_image(slurp(path("out.dta")));
    // The end offsets are exclusive: 0x1FF leaves out the checksum, which changes with the packed
    // fields, and 0x055 is where the repeater delay starts.
    EXPECT_TRUE(std::equal(read.begin() + 0x136, read.begin() + 0x1FF, out.begin() + 0x136)) << seed;
    EXPECT_TRUE(std::equal(read.begin() + 0x045, read.begin() + 0x055, out.begin() + 0x045)) << seed;
    EXPECT_EQ(out[0x1FF], testing::checksum_by_subtraction(out)) << seed;
  }
  for (const char* name : kSamples) {  // the samples were packed, and pack no further
    ASSERT_EQ(run("repack '" + sample(name) + "' '" + path("out.dta") + "'").status, 0);
    EXPECT_EQ(slurp(path("out.dta")), slurp(sample(name))) << name;
  }
}

// Encoding the values decoded from an image, over that image, writes what SAVE writes: for the
// unprogrammed image the bytes written out by hand, and for a sample the sample itself.
TEST_F(Tool, EncodeOfDecodeChangesNothing) {
  const codeplug_image unprogrammed = testing::filled_image(0xFF);
  spit(path("unprogrammed.dta"), std::string(unprogrammed.begin(), unprogrammed.end()));
  const codeplug_image packed = testing::packed_unprogrammed_image();
  const codeplug_image odd = testing::random_image(99);
  spit(path("odd.dta"), std::string(odd.begin(), odd.end()));
  for (const auto& [image, expected] : std::initializer_list<std::pair<std::string, std::string>>{
           {path("unprogrammed.dta"), std::string(packed.begin(), packed.end())},
           {sample("vhf-options"), slurp(sample("vhf-options"))},
           {sample("busy-tone"), slurp(sample("busy-tone"))},
           {path("odd.dta"), ""},  // odd values the limits do not allow are carried, not refused
       }) {
    const Result decoded = run("decode '" + image + "'");
    ASSERT_EQ(decoded.status, 0);
    spit(path("values.json"), decoded.out);
    const Result encoded = run("encode '" + path("values.json") + "' --base '" + image + "' '" + path("out.dta") + "'");
    ASSERT_EQ(encoded.status, 0) << image << ": " << encoded.err;
    if (!expected.empty()) {
      EXPECT_EQ(slurp(path("out.dta")), expected) << image;
    }
  }
}

// The sample's values as the byte map places them, over an unprogrammed image.
TEST_F(Tool, UhfPlainSampleHoldsItsValuesWhereTheByteMapPutsThem) {
  // The sample is read straight from its file and the tool is not run, so this pins the file that
  // the other tests take as their expectation.
  const codeplug_image s = as_image(slurp(sample("uhf-plain")));
  struct Bytes {
    std::size_t at;
    std::vector<std::uint8_t> bytes;
    const char* what;
  };
  // Words are stored with the high byte first. The transmit word for 131.8 Hz is 2430000 / 1318 =
  // 1844, or 0x0734, and the receive word 4860000 / 1318 = 3687, or 0x0E67.
  const Bytes expected[] = {
      {0x010, {0xFF, 0xFF, 0x00, 0x00, 0x07, 0x34, 0xFF, 0xFF}, "channel 2 transmits 131.8 Hz: word 1844"},
      {0x018, {0x0A, 0x8E, 0x00, 0x00, 0x0E, 0x67, 0x0A, 0x8E}, "channel 2 receives 131.8 Hz: word 3687"},
      {0x020, {0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF}, "no transmit codes"},
      {0x028, {0xFE}, "receive codes inverted"},
      {0x038, {0x00}, "no options"},
      {0x039, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, "no DTMF digits"},
      {0x043, {0x0C, 0x03}, "DTMF 200 ms and 50 ms"},
      {0x055, {0xFF, 0xFF}, "no repeater delay"},
      {0x057, {0x3C, 0x2D, 0x2D, 0x3C}, "timers 60, 45, 45, 60 s"},
      {0x05B, {0xFF, 0xFF, 0xFF, 0xFF}, "auxiliary timers kept, reading as 5 s"},
      {0x062, {0x3B}, "good radio alert"},
      {0x0B9, {0x40}, "conventional, both pairs clear"},
      {0x0CC, {0x02}, "PTT monitor"},
      {0x0D1, {0x00}, "no PTT encoding"},
      {0x0EA, {'2', '7', '3', '0', '0', '0', '4', '5', '6', '7'}, "serial number"},
      {0x0F6, {0x00, 0x02}, "family 0 variant 2, V34RZA7120_Z"},
      {0x0FD, {0x00}, "no options"},
      {0x102, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, "no DUAL-PAGE II tones"},
      {0x108, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, "blank decoder settings"},
      {0x112, {0x04}, "not three tones"},
      {0x114, {0x06, 0x06, 0x06, 0x06, 0x06, 0x06}, "blank decoder settings"},
      {0x123, {0x00, 0x00}, "no calls decoded"},
      {0x126, {0x00, 0x07, 0x00, 0x06, 0x06, 0x00}, "standard alerts: AB 7, B 6, C 6"},
      {0x131, {0x00, 0xFF, 0x00}, "no clock shift; not a busy-tone radio"},
      {0x135, {0x00}, "no options"},
  };
  // The text of the entry is printed on failure, so the field is named and not just an offset.
  for (const Bytes& e : expected) EXPECT_TRUE(std::equal(e.bytes.begin(), e.bytes.end(), s.begin() + e.at)) << e.what;
  EXPECT_EQ(s[0x1FF], testing::checksum_by_subtraction(s));
}

TEST_F(Tool, EncodeSetsTheNamedFields) {
  spit(path("change.json"),
       R"({"radio_header": {"serial_number": "2749999999"},
           "radio_data": {"timer_seconds": [60, 15, 15, 60], "tx_squelch_type": [2, 1],
                          "tx_code": [23, 0]}})");
  ASSERT_EQ(
      run("encode '" + path("change.json") + "' --base '" + sample("uhf-plain") + "' '" + path("out.dta") + "'").status,
      0);
  const Result d = run("diff '" + sample("uhf-plain") + "' '" + path("out.dta") + "'");
  ASSERT_EQ(d.status, 1) << d.err;
  EXPECT_EQ(d.out,
            "radio_header.serial_number: \"2730004567\" -> \"2749999999\"\n"
            "radio_data.timer_seconds: [60,45,45,60] -> [60,15,15,60]\n"
            "radio_data.tx_squelch_type: [0,1] -> [2,1]\n"
            "radio_data.tx_code: [0,0] -> [23,0]\n");
  EXPECT_EQ(run("diff '" + sample("lowband") + "' '" + sample("lowband") + "'").out, "");
}

TEST_F(Tool, RefusesBadFilesAndWritesNothing) {
  codeplug_image bad_serial = testing::filled_image(0xFF);
  // The serial number keeps its ten characters, so it is refused for its lower-case letters and
  // not for its length.
  testing::set_serial(bad_serial, "273abcdefg");
  spit(path("bad-serial.dta"), std::string(bad_serial.begin(), bad_serial.end()));
  // One byte below the size of an image; the next file is one byte above it, so both sides of the
  // limit are tried.
  spit(path("short.dta"), std::string(511, '\xff'));
  spit(path("long.dta"), slurp(sample("uhf-plain")) + "x");
  spit(path("broken.json"), "{\"radio_data\": {");
  spit(path("unknown.json"), R"({"radio_data": {"timer": 1}})");
  // A number where the field is a flag: 1 is not taken for true.
  spit(path("type.json"), R"({"radio_data": {"good_radio_alert": 1}})");
  spit(path("range.json"), R"({"radio_data": {"model_family": 40000}})");
  // One value for a field that holds two, so a short array is not filled up from the base.
  spit(path("length.json"), R"({"radio_data": {"call_mask": [1]}})");
  spit(path("serial.json"), R"({"radio_header": {"serial_number": "12345"}})");
  spit(path("ok.json"), "{}");
  // A FIFO nobody writes to would hold an open for ever.
  ASSERT_EQ(::mkfifo(path("fifo.dta").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo(path("fifo.json").c_str(), 0600), 0);
  // The base is a good image, which leaves the JSON file as the one thing wrong in the cases that
  // use it.
  const std::string base = " --base '" + sample("uhf-plain") + "' ";
  for (const std::string& arguments : {
           "repack '" + path("bad-serial.dta") + "'",
           "repack '" + path("short.dta") + "'",
           "repack '" + path("long.dta") + "'",
           "repack '" + path("missing.dta") + "'",
           "repack '" + path("fifo.dta") + "'",
           "encode '" + path("fifo.json") + "'" + base,
           "encode '" + path("ok.json") + "' --base '" + path("short.dta") + "'",
           "encode '" + path("broken.json") + "'" + base,
           "encode '" + path("unknown.json") + "'" + base,
           "encode '" + path("type.json") + "'" + base,
           "encode '" + path("range.json") + "'" + base,
           "encode '" + path("length.json") + "'" + base,
           "encode '" + path("serial.json") + "'" + base,
       }) {
    // The cases can share one output name because none of them may create the file; a leftover
    // would be found right after the case that made it.
    const Result r = run(arguments + " '" + path("out.dta") + "'");
    EXPECT_EQ(r.status, 1) << arguments;
    // An error is told in exactly one line, which also rules out a usage text or a second message
    // that follows from the first.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << arguments << ": " << r.err;
    EXPECT_FALSE(fs::exists(path("out.dta"))) << arguments;
  }
  const Result r = run("decode '" + path("bad-serial.dta") + "'");
  EXPECT_EQ(r.status, 1);
  // Nothing may reach stdout before the image is accepted, or a redirected decode would leave part
  // of a JSON file.
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("serial number \"273abcdefg\" is not valid"), std::string::npos) << r.err;
  EXPECT_NE(run("diff '" + sample("lowband") + "' '" + path("short.dta") + "'").err.find("511 bytes, expected 512"),
            std::string::npos);
  EXPECT_NE(run("decode '" + path("fifo.dta") + "'").err.find("fifo.dta: not a regular file"), std::string::npos);
}

// Each value the image cannot hold, or would give back as another, is refused with its field
// named; nothing is written.
TEST_F(Tool, EncodeRefusesValuesOutsideTheirLimits) {
  // The JSON to encode, and the piece of the message that must name the field, its index and the
  // value. Where the piece ends in a blank, the value must end there too, so 9 does not match 90.
  struct Case {
    const char* values;
    const char* named;
  };
  // The base is a UHF radio, family 0 variant 2, with the band 403.0 to 512.0 MHz, and a value is
  // judged together with the base's fields. That is why 151812.5 kHz fails as it stands and 450000
  // kHz fails once the variant is changed to a VHF one. The values that read back differently
  // share a word with another tone: 2256 and 2257 both give 1077, and 12500 gives 777.6, cut to
  // 777, which reads as 12514.
  const Case refused[] = {
      {R"({"radio_data": {"call_alert": [7, 0, 0, 9, 6, 6]}})", "radio_data.call_alert[3]: 9 "},
      {R"({"radio_data": {"timer_seconds": [60, 300, 300, 60]}})", "radio_data.timer_seconds[1]: 300 "},
      {R"({"radio_data": {"timer_seconds": [60, 20, 20, 60]}})", "radio_data.timer_seconds[1]: 20 "},
      {R"({"radio_data": {"dtmf_digit_ms": 5000}})", "radio_data.dtmf_digit_ms: 5000 "},
      {R"({"radio_data": {"dtmf_digit_ms": 75}})", "radio_data.dtmf_digit_ms: 75 "},
      {R"({"radio_data": {"repeater_delay_ms": 1050}})", "radio_data.repeater_delay_ms: 1050 "},
      {R"({"radio_data": {"five_tone_ms": [50, 50, 0, 50, 50]}})", "radio_data.five_tone_ms[2]: 0 "},
      {R"({"radio_data": {"five_tone_freq": [10250, 0, 0, 0, 0]}})", "radio_data.five_tone_freq[0]: 10250 "},
      {R"({"radio_data": {"paging_tone": [2884, 0, 0]}})", "radio_data.paging_tone[0]: 2884 "},
      {R"({"radio_data": {"tx_code": [24, 0]}})", "radio_data.tx_code[0]: 24 "},
      {R"({"radio_data": {"rx_tone": [2258, 0]}})", "radio_data.rx_tone[0]: 2258 "},
      {R"({"radio_data": {"dtmf_digits": [49, 69, 0, 0, 0, 0, 0, 0, 0, 0]}})", "radio_data.dtmf_digits[1]: 69 "},
      {R"({"radio_data": {"model_family": 4}})", "radio_data.model_family: 4 "},
      {R"({"radio_data": {"model_variant": 8}})", "radio_data.model_variant: 8 "},
      {R"({"radio_header": {"rx_frequency": [600000, 0]}})", "radio_header.rx_frequency[0]: 600000"},
      {R"({"radio_header": {"rx_frequency": [151812.5, 0]}})", "radio_header.rx_frequency[0]: 151812.5"},  // VHF
      {R"({"radio_data": {"model_variant": 0}, "radio_header": {"rx_frequency": [450000, 0]}})",
       "radio_header.rx_frequency[0]: 450000"},  // UHF, but the variant is a VHF radio
      // Inside the limits, but the image gives them back as other values.
      {R"({"radio_data": {"tx_squelch_type": [1, 1], "tx_tone": [2256, 1318]}})",
       "radio_data.tx_tone: [2256,1318] would read back from the image as [2257,1318]"},
      {R"({"radio_data": {"five_tone_freq": [12500, 0, 0, 0, 0]}})",
       "radio_data.five_tone_freq: [12500,0,0,0,0] would read back from the image as [12514,0,0,0,0]"},
      {R"({"radio_data": {"timer_aux": [0, 5, 5, 5]}})",
       "radio_data.timer_aux: [0,5,5,5] would read back from the image as [5,5,5,5]"},
      // Model numbers: none that decoding could give, or one for another family and variant.
      {R"({"radio_header": {"model_number": "V34RZA7120"}})", "radio_header.model_number: \"V34RZA7120\" is not a"},
      {R"({"current_model_number": "V34RVA7216_Z"})", "current_model_number: \"V34RVA7216_Z\" is not a"},
      {R"({"radio_header": {"model_number": "V33RZA7120_Z"}})",
       "radio_header.model_number: \"V33RZA7120_Z\" is not the model number of model family 0 variant 2"},
      {R"({"radio_data": {"band_lower_limit": 1360}})", "radio_data.band_lower_limit: 1360 is not the band"},
  };
  // Contains the output name as well, so the loops below add nothing but the file of values.
  const std::string base = " --base '" + sample("uhf-plain") + "' '" + path("out.dta") + "'";
  for (const Case& c : refused) {
    spit(path("values.json"), c.values);
    const Result r = run("encode '" + path("values.json") + "'" + base);
    EXPECT_EQ(r.status, 1) << c.values;
    // The whole message is printed on failure, since a refusal for some other reason would also
    // give status 1 and pass the check above.
    EXPECT_NE(r.err.find(c.named), std::string::npos) << c.values << ": " << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_FALSE(fs::exists(path("out.dta"))) << c.values;
  }

  // Values at or near the limits that must still pass. 403000 and 512000 kHz are the two ends of
  // the base's band, and V41RZA7120_Z is the entered name of family 1 variant 0, which its codes
  // alone would give as V41RZA7110_Z.
  const char* const accepted[] = {
      R"({"radio_data": {"call_alert": [8, 0, 5, 0, 6, 6], "dtmf_digit_ms": 1000, "repeater_delay_ms": 0}})",
      R"({"radio_data": {"timer_seconds": [0, 15, 15, 0], "five_tone_freq": [8500, 20500, 10069, 2885, 0]}})",
      R"({"radio_data": {"busy_tone_radio": true, "busy_pair_clear": false, "timer_seconds": [60, 254, 254, 60]}})",
      R"({"radio_header": {"rx_frequency": [403000, 512000], "model_number": "V34RZA7120_Z"}})",
      R"({"radio_data": {"model_family": 1, "model_variant": 0}, "current_model_number": "V41RZA7120_Z"})",
      R"({"radio_data": {"model_family": 5, "model_variant": 1}})",  // a blank board has no band to check
      R"({"radio_data": {"tx_squelch_type": [2, 0], "tx_code": [754, 0]}})",
  };
  for (const char* values : accepted) {
    spit(path("values.json"), values);
    const Result r = run("encode '" + path("values.json") + "'" + base);
    EXPECT_EQ(r.status, 0) << values << ": " << r.err;
    // Removed so that the next values also start without an output file.
    fs::remove(path("out.dta"));
  }
}

TEST_F(Tool, RefusalLeavesAnExistingOutputAlone) {
  // An output from earlier work must survive a failed run, so the tool may not open or empty it
  // before the input has been accepted.
  spit(path("out.dta"), "old");
  spit(path("short.dta"), "x");
  EXPECT_EQ(run("repack '" + path("short.dta") + "' '" + path("out.dta") + "'").status, 1);
  EXPECT_EQ(slurp(path("out.dta")), "old");
  // Here the input is good and the folder of the output is missing, so the failure comes at the
  // writing.
  EXPECT_EQ(run("repack '" + sample("lowband") + "' '" + path("no-such-dir/out.dta") + "'").status, 1);
  // The four are out.dta, short.dta and the captured stdout and stderr. A fifth would be a
  // temporary file left behind by one of the two failed runs.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 4);
}

TEST_F(Tool, ReportGivesThePrintersBytesOrTheSameAsText) {
  for (const char* name : kSamples) {
    // Two separate runs over the same sample, one asking for the bytes sent to a printer and one
    // for plain text, which should differ in nothing but the control characters and the clock.
    const Result bytes = run("report --printer " + sample(name));
    const Result text = run("report " + sample(name));
    ASSERT_EQ(bytes.status, 0) << name << bytes.err;
    ASSERT_EQ(text.status, 0) << name << text.err;
    // One page: 60 lines, the footer line, each ended by CR LF, then a form feed.
    std::size_t crlf = 0;
    // The search goes on two bytes after a match, past both CR and LF, so a line end is counted
    // once.
    for (std::size_t at = bytes.out.find("\r\n"); at != std::string::npos; at = bytes.out.find("\r\n", at + 2)) ++crlf;
    EXPECT_EQ(crlf, 61u) << name;
    EXPECT_EQ(bytes.out.back(), '\f') << name;
    EXPECT_NE(bytes.out.find("CONFIGURATION SUMMARY"), std::string::npos) << name;
    std::string expected_text;
    // Taking CR and form feed out of the printer's bytes must give the text report, which ends its
    // lines with LF alone.
    for (char c : bytes.out) {
      if (c != '\r' && c != '\f') expected_text += c;
    }
    // The first three lines carry the date and time, which may have moved on between the runs.
    auto after_time = [](const std::string& t) { return t.substr(t.find('\n', t.find('\n', t.find('\n') + 1) + 1)); };
    EXPECT_EQ(after_time(text.out), after_time(expected_text)) << name;
  }
  // A missing argument is a usage error with status 2, while a file that cannot be read gives
  // status 1.
  EXPECT_EQ(run("report").status, 2);
  EXPECT_EQ(run("report " + path("missing.dta")).status, 1);
}

TEST_F(Tool, ReportWritesThePageAsAPdf) {
  if (!orvk20::testing::pdf_tools_installed()) GTEST_SKIP() << "poppler-utils is not installed";
  const Result made = run("report " + sample("vhf-options") + " --pdf '" + path("summary.pdf") + "'");
  ASSERT_EQ(made.status, 0) << made.err;
  EXPECT_EQ(made.out, "");
  const Result text = run("report " + sample("vhf-options"));
  const orvk20::testing::PdfContent pdf = orvk20::testing::read_pdf(path("summary.pdf"));
  EXPECT_EQ(pdf.pages, 1);
  // The date and time lines aside, which may have moved on between the runs.
  auto pages = orvk20::testing::page_words(pdf.text);
  auto expected = orvk20::testing::page_words(text.out);
  ASSERT_EQ(pages.size(), 1u);
  ASSERT_EQ(expected.size(), 1u);
  pages[0].erase(pages[0].begin(), pages[0].begin() + 2);
  expected[0].erase(expected[0].begin(), expected[0].begin() + 2);
  EXPECT_EQ(pages, expected);
  EXPECT_EQ(run("report --printer --pdf '" + path("other.pdf") + "' " + sample("vhf-options")).status, 2);
  EXPECT_EQ(run("report " + sample("vhf-options") + " --pdf '" + path("no-such-dir/x.pdf") + "'").status, 1);
  EXPECT_FALSE(fs::exists(path("other.pdf")));
}

TEST_F(Tool, UsageErrors) {
  const std::string lowband = " '" + sample("lowband") + "'";
  for (const std::string& arguments : {std::string(""),
                                       std::string("frobnicate x"),
                                       std::string("-x decode") + lowband,
                                       "decode" + lowband + lowband,
                                       std::string("decode"),
                                       "decode --frob" + lowband,
                                       "decode -z" + lowband,
                                       std::string("repack a"),
                                       std::string("repack a b c"),
                                       std::string("encode a b"),
                                       std::string("encode a b --base"),
                                       std::string("encode a --base b"),
                                       std::string("encode a --base=b c d"),
                                       std::string("diff a"),
                                       std::string("read out.dta"),
                                       std::string("read --port"),
                                       std::string("read --port=/dev/null --verify out.dta"),
                                       "program --port=/dev/null --verify=yes" + lowband,
                                       "clone" + lowband,
                                       "clone --port=/dev/null --port=/dev/null" + lowband,
                                       "clone --port=/dev/null --customer=ACME" + lowband,
                                       "clone --port=/dev/null --archive=. --customer=0123456789ABCDEF" + lowband,
                                       std::string("archive"),
                                       std::string("archive sort x")}) {
    const Result r = run(arguments);
    EXPECT_EQ(r.status, 2) << arguments;
    EXPECT_EQ(r.out, "") << arguments;
    EXPECT_NE(r.err, "") << arguments;
  }
  EXPECT_NE(run("read out.dta").err.find("--port=DEV is required"), std::string::npos);
  EXPECT_NE(run("read out.dta --port").err.find("--port needs DEV"), std::string::npos);
}

// Options before, between and after the operands, with their value joined by = or not; after
// --, a name that starts with - is an operand.
TEST_F(Tool, OptionsInAnyOrder) {
  spit(path("change.json"), R"({"radio_data": {"timer_seconds": [60, 15, 15, 60]}})");
  const std::string json = "'" + path("change.json") + "'", base = "'" + sample("uhf-plain") + "'",
                    out = "'" + path("out.dta") + "'";
  std::string first;
  for (const std::string& arguments :
       {"encode --base " + base + " " + json + " " + out, "encode " + json + " --base=" + base + " " + out,
        "encode " + json + " " + out + " -b " + base, "encode -b" + base + " -- " + json + " " + out}) {
    fs::remove(path("out.dta"));
    const Result r = run(arguments);
    ASSERT_EQ(r.status, 0) << arguments << ": " << r.err;
    if (first.empty()) first = slurp(path("out.dta"));
    EXPECT_EQ(slurp(path("out.dta")), first) << arguments;
  }
  EXPECT_NE(run("diff " + base + " " + out).out.find("timer_seconds: [60,45,45,60] -> [60,15,15,60]"),
            std::string::npos);

  fs::copy_file(sample("lowband"), path("-v.dta"));
  const Result r = run("decode -- -v.dta");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\"serial_number\": \"2720001111\""), std::string::npos);
  EXPECT_EQ(run("decode -v.dta").status, 2);
  EXPECT_EQ(run("report " + base + " --printer").out, run("report --printer " + base).out);
}

// "-" is standard input wherever a file is read and standard output wherever one is written.
TEST_F(Tool, DashIsStandardInputOrOutput) {
  const std::string lowband = "'" + sample("lowband") + "'", uhf = "'" + sample("uhf-plain") + "'";
  EXPECT_EQ(run("decode - <" + lowband).out, run("decode " + lowband).out);
  EXPECT_EQ(run("decode - <" + lowband).status, 0);
  const Result repacked = run("repack - - <" + lowband);
  EXPECT_EQ(repacked.status, 0) << repacked.err;
  EXPECT_EQ(repacked.out, slurp(sample("lowband")));
  EXPECT_EQ(run("diff - " + uhf + " <" + lowband).out, run("diff " + lowband + " " + uhf).out);
  EXPECT_EQ(run("report - <" + lowband).out.substr(200), run("report " + lowband).out.substr(200));

  spit(path("change.json"), R"({"radio_data": {"timer_seconds": [60, 15, 15, 60]}})");
  const Result encoded = run("encode - --base=" + uhf + " - <'" + path("change.json") + "'");
  ASSERT_EQ(encoded.status, 0) << encoded.err;
  spit(path("encoded.dta"), encoded.out);
  EXPECT_EQ(run("diff " + uhf + " '" + path("encoded.dta") + "'").out,
            "radio_data.timer_seconds: [60,45,45,60] -> [60,15,15,60]\n");
  const Result based = run("encode '" + path("change.json") + "' --base - '" + path("out.dta") + "' <" + uhf);
  EXPECT_EQ(based.status, 0) << based.err;
  EXPECT_EQ(slurp(path("out.dta")), encoded.out);

  // One standard input cannot be two files.
  const Result twice = run("diff - - <" + lowband);
  EXPECT_EQ(twice.status, 2);
  EXPECT_NE(twice.err.find("standard input (-) can be read only once"), std::string::npos) << twice.err;
  const Result empty = run("decode - </dev/null");
  EXPECT_EQ(empty.status, 1);
  EXPECT_NE(empty.err.find("standard input: not a codeplug image (0 bytes, expected 512)"), std::string::npos);
  // A full disk behind standard output fails the command.
  EXPECT_EQ(run("decode " + lowband + " >/dev/full").status, 1);
  EXPECT_EQ(run("repack " + lowband + " - >/dev/full").status, 1);
}

// An output that is there and is not a regular file is refused, before any work, and left as it
// is: renaming a new file over a device or FIFO would replace the node itself.
TEST_F(Tool, OutputsThatAreNotRegularFilesAreRefusedAndLeftAlone) {
  ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
  fs::create_symlink("/dev/null", path("null"));  // a device, without touching the machine's /dev/null
  fs::create_directories(path("folder"));
  spit(path("values.json"), "{}");
  const std::string lowband = "'" + sample("lowband") + "'";
  struct stat null_before {};
  ASSERT_EQ(::stat("/dev/null", &null_before), 0);
  for (const char* out : {"fifo", "null", "folder"}) {
    for (const std::string& command : {"repack " + lowband, "encode --base " + lowband + " values.json",
                                       std::string("read --port /nonexistent/tty")}) {
      const Result r = run(command + " " + out);
      EXPECT_EQ(r.status, 1) << command << " " << out;
      EXPECT_NE(r.err.find(std::string("orvk20-codeplug: ") + out + ": "), std::string::npos) << r.err;
      EXPECT_EQ(r.err.find("bus error"), std::string::npos) << "refused before the transfer: " << r.err;
    }
  }
  EXPECT_NE(run("repack " + lowband + " fifo").err.find("fifo: not a regular file"), std::string::npos);
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(path("fifo"))));
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(path("null"))));
  EXPECT_EQ(fs::read_symlink(path("null")), "/dev/null");
  EXPECT_TRUE(fs::is_empty(path("folder")));
  struct stat null_after {};
  ASSERT_EQ(::stat("/dev/null", &null_after), 0);
  EXPECT_TRUE(S_ISCHR(null_after.st_mode));
  EXPECT_EQ(null_after.st_rdev, null_before.st_rdev);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 6)
      << "fifo, null, folder, values.json, stdout, stderr: no temporary file left";
}

// As diff(1): 0 when the images are the same, 1 when they differ, 2 when one cannot be read.
TEST_F(Tool, DiffTellsByItsStatus) {
  spit(path("short.dta"), "x");
  struct Case {
    std::string a, b;
    int status;
  };
  for (const Case& c : {Case{sample("lowband"), sample("lowband"), 0}, Case{sample("lowband"), sample("uhf-plain"), 1},
                        Case{sample("lowband"), path("short.dta"), 2}, Case{path("missing.dta"), sample("lowband"), 2},
                        Case{sample("lowband"), "", 2}}) {
    const Result r = run("diff '" + c.a + "'" + (c.b.empty() ? "" : " '" + c.b + "'"));
    EXPECT_EQ(r.status, c.status) << c.a << " " << c.b << ": " << r.err;
    EXPECT_EQ(r.out.empty(), c.status != 1) << c.a << " " << c.b;
  }
}

TEST_F(Tool, HelpAndVersion) {
  const std::string version = std::string(" ") + ORVK20_PROJECT_VERSION + " (screens R02.00.00 of 15-JUL-93)\n";
  EXPECT_EQ(run("--version").out, "orvk20-codeplug" + version);
  EXPECT_EQ(run("-V").status, 0);
  EXPECT_EQ(run_program(ORVK20_RADIOSIM, "--version").out, "orvk20-radiosim" + version);

  struct Case {
    std::string arguments;
    const char* says;
  };
  const Case helps[] = {
      {"--help", "encode --base=FILE JSON OUT"},
      {"-h", "Exit status:"},
      {"decode --help", "codeplug-json.md"},
      {"repack -h FILE OUT", "Usage: orvk20-codeplug repack FILE OUT"},
      {"encode --help", "-b, --base=FILE"},
      {"diff --help", "A B"},
      {"report --help", "--printer"},
      {"read --help", "-q, --quiet"},
      {"program --help", "--verify"},
      {"archive list --help", "archive list DIR"},
      {"archive find --help", "DIR SERIAL"},
      {"archive export --help", "--encoding=ENCODING"},
  };
  for (const Case& c : helps) {
    const Result r = run(c.arguments);
    EXPECT_EQ(r.status, 0) << c.arguments << ": " << r.err;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << c.arguments << ": " << r.out;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) EXPECT_LT(line.size(), 80u) << c.arguments << ": " << line;
  }
  const Result sim_help = run_program(ORVK20_RADIOSIM, "--help");
  EXPECT_EQ(sim_help.status, 0);
  EXPECT_NE(sim_help.out.find("--stale-reply=N[@K]"), std::string::npos) << sim_help.out;
  std::istringstream lines(sim_help.out);
  for (std::string line; std::getline(lines, line);) EXPECT_LT(line.size(), 80u) << line;
}

// The simulator refuses what it cannot use before it opens its pseudo-terminal.
TEST_F(Tool, SimulatorUsageErrors) {
  for (const char* arguments : {"--frob", "stray", "--nak", "--nak=x", "--nak=1@0", "--persist", "--busy-line=1",
                                "--serial=273000123", "--serial=27300012345", "--serial=273000123a",
                                "--serial=27300A1234 --count=2", "--serial=9999999999 --count=2"}) {
    const Result r = run_program(ORVK20_RADIOSIM, arguments);
    EXPECT_EQ(r.status, 2) << arguments;
    EXPECT_EQ(r.out, "") << arguments;
    EXPECT_NE(r.err.find("orvk20-radiosim: "), std::string::npos) << arguments;
  }
}

}  // namespace
}  // namespace orvk20::codeplug

namespace orvk20::codeplug {
namespace {

// Transfers with the simulator on a pseudo-terminal, in real time: one READ and
// one PROGRAM on a real serial device, and the simulator's own options.
class ToolOnRadio : public Tool {};

// read and program on a serial device, against the simulated radio on a pseudo-terminal.
TEST_F(ToolOnRadio, TransfersOnASerialDevice) {
  const std::string radio = path("radio.dta");
  fs::copy_file(sample("uhf-plain"), radio);
  radiosim::SimulatorProcess sim(ORVK20_RADIOSIM, {"--image", radio, "--persist"});
  ASSERT_FALSE(sim.path().empty());

  ASSERT_EQ(run("read --port '" + sim.path() + "' '" + path("read.dta") + "'").status, 0);
  EXPECT_EQ(slurp(path("read.dta")), slurp(sample("uhf-plain")));

  const Result refused = run("program --port '" + sim.path() + "' '" + sample("lowband") + "'");
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("orvk20-codeplug: "), std::string::npos) << refused.err;
  EXPECT_EQ(slurp(radio), slurp(sample("uhf-plain"))) << "an incompatible radio is not written";

  ASSERT_EQ(run("program --port '" + sim.path() + "' '" + sample("uhf-plain") + "'").status, 0);
  // Kept in HISTORY of the current directory: the READ and the PROGRAM, not the refused one.
  std::vector<std::string> kept;
  for (const auto& entry : fs::directory_iterator(dir_ / "HISTORY")) {
    kept.push_back(entry.path().filename().string());
    EXPECT_EQ(slurp(entry.path()), slurp(sample("uhf-plain"))) << kept.back();
  }
  ASSERT_EQ(kept.size(), 2u);
  const auto kind = [](const std::string& name) { return name.substr(name.size() - 8); };
  EXPECT_NE(kind(kept[0]), kind(kept[1]));
  for (const std::string& name : kept) {
    EXPECT_TRUE(name.starts_with("2730004567-")) << name;
    EXPECT_TRUE(kind(name) == "READ.DTA" || kind(name) == "PROG.DTA") << name;
  }
}

// Simulated radios given a serial number answer with it; a --count counts on from it, the rest of
// the memory as the image holds it.
TEST_F(ToolOnRadio, SimulatedRadiosTakeTheSerialNumberGiven) {
  radiosim::SimulatorProcess sim(ORVK20_RADIOSIM, {"--image", sample("uhf-plain"), "--serial=2730000099", "--count=2"},
                                 2);
  ASSERT_EQ(sim.paths().size(), 2u);
  std::string plain = slurp(sample("uhf-plain"));
  for (const char* serial : {"2730000099", "2730000100"}) {
    SCOPED_TRACE(serial);
    const std::string port = sim.paths()[serial[9] == '9' ? 0 : 1];
    ASSERT_EQ(run("read --port '" + port + "' '" + path(serial) + "'").status, 0);
    plain.replace(0x0EA, 10, serial);
    EXPECT_EQ(slurp(path(serial)), plain);
  }
}

TEST_F(ToolOnRadio, SimulatorTakesItsImageFromStandardInput) {
  const std::string script =
      "cd '" + dir_.string() + "' && { '" + ORVK20_RADIOSIM + "' --image - --link radio.pty <'" + sample("busy-tone") +
      "' >/dev/null 2>&1 & sim=$!; for i in $(seq 100); do [ -e radio.pty ] && break; sleep 0.1; "
      "done; '" +
      ORVK20_CODEPLUG_TOOL +
      "' read --port radio.pty read.dta; status=$?; kill $sim; "
      "wait $sim; exit $status; }";
  ASSERT_EQ(std::system(script.c_str()), 0);
  EXPECT_EQ(slurp(path("read.dta")), slurp(sample("busy-tone")));
}

// The devices of a test, each a simulated radio in memory on a virtual clock of its own.
class MemoryLines final : public codeplug_tool::RadioLines {
 public:
  struct Device {
    std::unique_ptr<orvk20::testing::SimulatedRadio> radio;
    int held = 0;  // the tool's ports of it not yet given up
  };
  std::map<std::string, Device> devices;

  std::unique_ptr<platform::SerialPorts> open(const std::string& device, codeplug_tool::PortReport&) override {
    Device& d = devices.at(device);
    return std::make_unique<Held>(d.radio->ports, d.held);
  }
  platform::Clock& clock(const std::string& device) override { return devices.at(device).radio->clock; }

 private:
  // The device's ports, counted as held until the tool lets them go.
  class Held final : public platform::SerialPorts {
   public:
    Held(platform::SerialPorts& ports, int& held) : ports_(ports), held_(held) { ++held_; }
    ~Held() override { --held_; }
    platform::SerialPort* open(int com, platform::PortProblem& problem) override { return ports_.open(com, problem); }
    void close(int com) override { ports_.close(com); }
    void save_state() override { ports_.save_state(); }
    void restore_state() override { ports_.restore_state(); }

   private:
    platform::SerialPorts& ports_;
    int& held_;
  };
};

// The radio commands run in this process against simulated radios in memory:
// the same program, with every wait of the bus in virtual time.
class ToolOnMemoryRadio : public Tool {
 protected:
  // A radio on `device` whose memory holds `bytes`.
  orvk20::testing::SimulatedRadio& radio(const std::string& device, const std::string& bytes,
                                         const radiosim::Faults& faults = {}, radiosim::RadioCore::Log log = {}) {
    radiosim::Memory memory{};
    EXPECT_EQ(bytes.size(), memory.size());
    std::copy_n(bytes.begin(), std::min(bytes.size(), memory.size()), memory.begin());
    auto& d = lines_.devices[device];
    d.radio = std::make_unique<orvk20::testing::SimulatedRadio>(memory, faults, std::move(log));
    return *d.radio;
  }
  // A device that is not there: opening it fails as a missing device does.
  void unplugged(const std::string& device) {
    radio(device, std::string(radiosim::kMemorySize, '\0')).ports.refuse_open(1, {"No such file or directory", device});
  }
  std::string memory(const std::string& device) {
    const auto& m = lines_.devices.at(device).radio->core.memory();
    return {m.begin(), m.end()};
  }
  int held(const std::string& device) { return lines_.devices.at(device).held; }

  // orvk20-codeplug with `args`, in the test's folder; standard output and error
  // go to the files or terminals named, or are caught in the result.
  Result run_here(std::vector<std::string> args, const std::string& out_to = "", const std::string& err_to = "") {
    const std::string out_path = out_to.empty() ? path("stdout") : out_to;
    const std::string err_path = err_to.empty() ? path("stderr") : err_to;
    std::cout.flush();
    std::fflush(nullptr);
    const int saved_out = ::dup(STDOUT_FILENO), saved_err = ::dup(STDERR_FILENO);
    for (const auto& [fd, target] : {std::pair{STDOUT_FILENO, out_path}, std::pair{STDERR_FILENO, err_path}}) {
      const int opened = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY, 0644);
      EXPECT_GE(opened, 0) << target;
      ::dup2(opened, fd);
      ::close(opened);
    }
    const fs::path cwd = fs::current_path();
    fs::current_path(dir_);
    args.insert(args.begin(), "orvk20-codeplug");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int status = codeplug_tool::run_tool(static_cast<int>(args.size()), argv.data(), lines_);
    std::cout.flush();
    std::fflush(nullptr);
    fs::current_path(cwd);
    ::dup2(saved_out, STDOUT_FILENO);
    ::dup2(saved_err, STDERR_FILENO);
    ::close(saved_out);
    ::close(saved_err);
    return {status, out_to.empty() ? slurp(out_path) : "", err_to.empty() ? slurp(err_path) : ""};
  }

  MemoryLines lines_;
};

constexpr const char* kDevice = "/dev/ttyUSB0";

// program of another radio's image: refused with its own status until --write-serial.
TEST_F(ToolOnMemoryRadio, ProgramRefusesAnotherRadiosSerialNumberUnlessTold) {
  std::string other = slurp(sample("uhf-plain"));
  other.replace(0x0EA, 10, "2730007777");
  radio(kDevice, other);

  const Result refused = run_here({"program", "--port", kDevice, sample("uhf-plain")});
  EXPECT_EQ(refused.status, 4) << refused.err;
  EXPECT_NE(refused.err.find(": the radio's serial number 2730007777 is not the image's 2730004567: nothing was "
                             "written (--write-serial gives the radio the image's serial number)"),
            std::string::npos)
      << refused.err;
  EXPECT_EQ(memory(kDevice), other);
  EXPECT_FALSE(fs::exists(dir_ / "HISTORY"));

  const Result told = run_here({"program", "--port", kDevice, sample("uhf-plain"), "--write-serial", "--verify"});
  EXPECT_EQ(told.status, 0) << told.err;
  EXPECT_EQ(memory(kDevice), slurp(sample("uhf-plain")));
}

// The sample with bytes of a radio's own: its serial number, factory bytes and a
// preserved range.
std::string own_radio(const std::string& sample_bytes, const std::string& serial, char fill) {
  std::string radio = sample_bytes;
  radio.replace(0x0EA, 10, serial);
  radio.replace(0x000, 16, std::string(16, fill));
  radio.replace(0x140, 16, std::string(16, static_cast<char>(fill + 1)));
  return radio;
}

// The checksum of an image: the sum of 0x000-0x0D1 and 0x100-0x1FE in its last byte.
std::string with_checksum(std::string image) {
  unsigned sum = 0;
  for (std::size_t at = 0; at < 0x1FF; ++at)
    sum += at < 0x0D2 || at >= 0x100 ? static_cast<unsigned char>(image[at]) : 0;
  image[0x1FF] = static_cast<char>(sum);
  return image;
}

// clone onto five radios at once: two that take the template, one of another
// model, one whose line fails mid-PROGRAM, one unplugged before the start. The
// good ones keep their identity and each has its record in the archive.
TEST_F(ToolOnMemoryRadio, CloneProgramsEachRadioAsItReallyEnds) {
  const std::string plain = slurp(sample("uhf-plain"));
  const std::string good = own_radio(plain, "2730000001", 'a'), failing = own_radio(plain, "2730000002", 'c'),
                    second = own_radio(plain, "2730000003", 'e');
  fs::create_directory(path("archive"));
  const std::vector<std::string> ports = {"/dev/ttyUSB0", "/dev/ttyUSB1", "/dev/ttyUSB2", "/dev/ttyUSB3",
                                          "/dev/ttyUSB4"};
  radio(ports[0], good);
  radio(ports[1], slurp(sample("lowband")));
  // The failing radio falls silent after its READ (64 blocks), the check's five
  // reads and ten blocks written.
  radiosim::Faults falls_silent;
  falls_silent.silent_after_blocks = 79;
  radio(ports[2], failing, falls_silent);
  unplugged(ports[3]);
  radio(ports[4], second);
  std::vector<std::string> args = {"clone", sample("uhf-plain")};
  for (const std::string& p : ports) args.insert(args.end(), {"--port", p});
  args.insert(args.end(), {"--log", "clone.csv", "--archive", "archive", "--customer", "ACME TAXI"});
  const Result r = run_here(args);
  EXPECT_EQ(r.status, 1) << r.err;

  EXPECT_EQ(memory(ports[0]), with_checksum(good)) << "the template's settings, the radio's own bytes";
  EXPECT_EQ(memory(ports[4]), with_checksum(second));
  EXPECT_EQ(memory(ports[1]), slurp(sample("lowband")));
  const std::string partly = memory(ports[2]);
  EXPECT_EQ(partly.substr(160), failing.substr(160)) << "blocks 11 to 32 are not written";

  struct Expected {
    std::string line_start;
    const char* reason;
    const char* row;
  };
  const Expected expected[] = {
      {ports[0] + ": 2730000001 V34RZA7120_Z: verified, 32 blocks, ", nullptr, "2730000001,V34RZA7120_Z,verified,32,"},
      {ports[1] + ": 2720001111 V41RZA7110_Z: refused, 0 blocks, ", "the radio cannot be programmed with this codeplug",
       "2720001111,V41RZA7110_Z,refused,0,"},
      {ports[2] + ": 2730000002 V34RZA7120_Z: partly programmed, 10 blocks, ",
       "10 of 32 blocks were written: the radio is only partly programmed",
       "2730000002,V34RZA7120_Z,partly programmed,10,"},
      {ports[3] + ": failed, 0 blocks, ", "reading the radio failed: bus error #5 - Power Failure", ",,failed,0,"},
      {ports[4] + ": 2730000003 V34RZA7120_Z: verified, 32 blocks, ", nullptr, "2730000003,V34RZA7120_Z,verified,32,"},
  };
  const std::string log = slurp(path("clone.csv"));
  EXPECT_TRUE(log.starts_with("time,port,serial,model,result,blocks,seconds\r\n")) << log;
  std::size_t lines = 0;
  std::istringstream out(r.out);
  for (std::string line; std::getline(out, line);) ++lines;
  EXPECT_EQ(lines, 5u) << r.out;
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.line_start);
    const auto at = r.out.find(e.line_start);
    ASSERT_NE(at, std::string::npos) << r.out;
    const std::string line = r.out.substr(at, r.out.find('\n', at) - at);
    if (e.reason) {
      EXPECT_NE(line.find(e.reason), std::string::npos) << line;
      EXPECT_NE(r.err.find("  " + line + "\n"), std::string::npos) << "listed as failed:\n" << r.err;
    } else {
      EXPECT_EQ(r.err.find(e.line_start), std::string::npos) << r.err;
    }
    const std::string row = e.line_start.substr(0, e.line_start.find(':')) + "," + e.row;
    EXPECT_NE(log.find(row), std::string::npos) << row << "\n" << log;
  }
  EXPECT_NE(r.err.find("3 of 5 radios not programmed and verified"), std::string::npos) << r.err;
  for (const std::string& p : ports) EXPECT_EQ(held(p), 0) << p << " is still held";

  // One record for each radio programmed, and its data file.
  const Result records = run("archive export archive");
  ASSERT_EQ(records.status, 0) << records.err;
  for (const char* record : {"2730000001,V34RZA7120_Z,D2730000.001,", "2730000003,V34RZA7120_Z,D2730000.003,"}) {
    const auto at = records.out.find(std::string("\r\n") + record);
    ASSERT_NE(at, std::string::npos) << records.out;
    EXPECT_TRUE(records.out.substr(at + 2, records.out.find('\r', at + 2) - at - 2).ends_with(",ACME TAXI"))
        << records.out;
  }
  EXPECT_EQ(std::count(records.out.begin(), records.out.end(), '\n'), 3) << records.out;
  EXPECT_EQ(slurp(dir_ / "archive" / "D2730000.001"), with_checksum(good));
  EXPECT_EQ(slurp(dir_ / "archive" / "D2730000.003"), with_checksum(second));
}

// A pseudo-terminal for a tool's standard error or output.
struct Terminal {
  Terminal() {
    master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    EXPECT_GE(master, 0);
    EXPECT_EQ(::grantpt(master), 0);
    EXPECT_EQ(::unlockpt(master), 0);
    path = ::ptsname(master);
    // Held open, so that what was shown stays readable once the tool has closed its side.
    slave = ::open(path.c_str(), O_RDWR | O_NOCTTY);
    EXPECT_GE(slave, 0);
  }
  ~Terminal() {
    ::close(slave);
    ::close(master);
  }
  std::string shown() const {
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = ::read(master, buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
    return text;
  }
  int master = -1, slave = -1;
  std::string path;
};

// Progress goes to standard error only when that is a terminal, and --quiet silences it there.
TEST_F(ToolOnMemoryRadio, ProgressOnlyOnATerminal) {
  radio(kDevice, slurp(sample("uhf-plain")));
  // read --port DEV, then `more`.
  const auto read = [](std::vector<std::string> more) {
    more.insert(more.begin(), {"read", "--port", kDevice});
    return more;
  };

  const Result to_file = run_here(read({path("read.dta")}));
  EXPECT_EQ(to_file.status, 0) << to_file.err;
  EXPECT_EQ(to_file.err, "");

  struct Case {
    std::vector<std::string> options;
    bool progress;
  };
  for (const Case& c : {Case{{"-"}, true}, Case{{"--quiet", "-"}, false}}) {
    SCOPED_TRACE(c.options[0]);
    Terminal terminal;
    const Result r = run_here(read(c.options), path("out.dta"), terminal.path);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(slurp(path("out.dta")), slurp(sample("uhf-plain")));
    const std::string shown = terminal.shown();
    EXPECT_EQ(shown.find("reading block 64 of 64") != std::string::npos, c.progress) << shown;
  }
  // An image is no text to show.
  Terminal terminal;
  const Result r = run_here(read({"-"}), terminal.path);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("standard output is a terminal"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("reading"), std::string::npos) << "refused before the transfer: " << r.err;
  EXPECT_EQ(terminal.shown(), "");
}

TEST_F(ToolOnMemoryRadio, ARadioThatDoesNotAnswerIsRefusedAndNothingIsWritten) {
  radiosim::Faults no_box;
  no_box.no_echo = true;
  radio(kDevice, slurp(sample("uhf-plain")), no_box);
  const Result r = run_here({"read", "--port", kDevice, path("read.dta")});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("#5 - Power Failure"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(path("read.dta")));
}

TEST_F(ToolOnMemoryRadio, AHistoryCopyThatCannotBeKeptIsToldAndTheReadStands) {
  spit(dir_ / "HISTORY", "a file in the folder's place");
  radio(kDevice, slurp(sample("uhf-plain")));
  const Result r = run_here({"read", "--port", kDevice, path("read.dta")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(slurp(path("read.dta")), slurp(sample("uhf-plain")));
  EXPECT_NE(r.err.find("orvk20-codeplug: no copy kept in HISTORY: HISTORY is not a folder"), std::string::npos)
      << r.err;
}

// Every block read but the reset unanswered: the image is whole and written, and the status
// says the radio stays stopped.
TEST_F(ToolOnMemoryRadio, AReadWhoseResetIsNotAnsweredWritesTheImageAndSaysSo) {
  // Stop and speed, 64 reads, then the reset, tried five times.
  radiosim::Faults reset_lost;
  reset_lost.lost_reply = {5, 67};
  radio(kDevice, slurp(sample("uhf-plain")), reset_lost);
  const Result r = run_here({"read", "--port", kDevice, path("read.dta")});
  EXPECT_EQ(r.status, 3) << r.err;
  EXPECT_EQ(slurp(path("read.dta")), slurp(sample("uhf-plain")));
  EXPECT_NE(r.err.find("all 64 blocks were read, but the radio did not answer its reset and did not restart: switch "
                       "it off and on before use"),
            std::string::npos)
      << r.err;
}

// A program that breaks off after some blocks, or whose radio never answers the reset that
// ends it, is no plain success: the tool says what the radio holds.
TEST_F(ToolOnMemoryRadio, ProgramSaysWhatItLeftInTheRadio) {
  struct Case {
    radiosim::Faults faults;
    int status;
    const char* says;
  };
  // Five byte reads of the check and the serial number's read come before the
  // blocks; the reset is request 44.
  radiosim::Faults silent, reset_lost;
  silent.silent_after_blocks = 16;
  reset_lost.lost_reply = {5, 44};
  const Case cases[] = {
      {silent, 1,
       "10 of 32 blocks were written: the radio is only partly programmed and must be programmed again before use"},
      {reset_lost, 3,
       "all 32 blocks were written, but the radio did not answer its reset and did not restart: switch it off and on"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    radio(kDevice, slurp(sample("vhf-options")), c.faults);
    const Result r = run_here({"program", "--port", kDevice, sample("vhf-options")});
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
}

// A signal in the middle of a transfer: the port is as it was found and let go for the next
// user, a stopped radio is reset, nothing is left half-written, and the status tells which.
TEST_F(ToolOnMemoryRadio, SignalMidTransferPutsPortAndRadioBack) {
  struct Case {
    int signal;
    const char* command;
  };
  for (const Case c : {Case{SIGINT, "read"}, Case{SIGTERM, "program"}, Case{SIGHUP, "read"}}) {
    SCOPED_TRACE(c.command + std::string(" ") + ::strsignal(c.signal));
    std::string heard;
    // A few blocks into the transfer (the check of program takes five requests).
    const auto log = [&heard, &c](std::string_view text) {
      heard += std::string(text) + "\n";
      if (text.starts_with("request 12 ")) ::raise(c.signal);
    };
    auto& sim = radio(kDevice, slurp(sample("vhf-options")), {}, log);
    const platform::LineFormat before = sim.ports.line(1).format();

    const std::string out = path("out.dta");
    const Result r =
        run_here({c.command, "--port", kDevice, c.command == std::string("read") ? out : sample("vhf-options")});

    EXPECT_EQ(r.status, 128 + c.signal) << r.err;
    EXPECT_NE(r.err.find("the port is as it was and the radio was reset"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(out));
    EXPECT_EQ(sim.ports.line(1).format(), before) << "the port's settings";
    EXPECT_EQ(held(kDevice), 0) << "the port is still held";
    EXPECT_NE(heard.rfind("RESET"), std::string::npos);
    EXPECT_GT(heard.rfind("RESET"), heard.rfind(c.command == std::string("read") ? "READ" : "WRITE")) << heard;
    if (c.command == std::string("program")) {
      EXPECT_NE(r.err.find("blocks were written: the radio is only partly programmed and must be programmed again"),
                std::string::npos)
          << r.err;
    }
  }
}
}  // namespace
}  // namespace orvk20::codeplug

namespace orvk20::codeplug {
namespace {

// A table of two radios written out byte by byte, in a folder whose table
// name is in lower case, as a copy from another system may be.
std::string two_radio_table() {
  std::string h = std::string("\x03\x57\x03\x0A\x02\x00\x00\x00\xC2\x00\x3E\x00", 12) + std::string(20, '\0');
  for (const auto& [name, type, length] :
       {std::tuple{"SERIAL", 'C', 10}, std::tuple{"MODEL", 'C', 16}, std::tuple{"FILENAME", 'C', 12},
        std::tuple{"DATEPGM", 'D', 8}, std::tuple{"CUSTOMER", 'C', 15}}) {
    std::string d(32, '\0');
    d.replace(0, std::string_view(name).size(), name);
    d[11] = type;
    d[16] = static_cast<char>(length);
    h += d;
  }
  h += std::string("\x0D\x00", 2);
  h += " 2731234567H01KJH7AA3DK    D2731234.56719930310ACME, INC.     ";
  h += " 273ABCDEFGV34RZA7120_Z    D273ABCD.EFG20241231M\x9aLLER S\x99HNE   ";  // code page 437
  return h;
}

TEST_F(Tool, ArchiveListFindAndExport) {
  fs::create_directories(path("shop"));
  spit(path("shop/orvk20m.dbf"), two_radio_table());

  // The customer text in UTF-8 when the locale writes UTF-8, else as the table holds it.
  Result r = run("archive list '" + path("shop") + "'", "LC_ALL=C.UTF-8");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "#         SERIAL      MODEL             FILENAME      DATE        CUSTOMER\n"
            "1         2731234567  H01KJH7AA3DK      D2731234.567  03-10-1993  ACME, INC.\n"
            "2         273ABCDEFG  V34RZA7120_Z      D273ABCD.EFG  12-31-2024  M\u00dcLLER S\u00d6HNE\n");
  EXPECT_EQ(run("archive list '" + path("shop") + "'", "LC_ALL=C").out.substr(r.out.find("\n2 ")),
            "\n2         273ABCDEFG  V34RZA7120_Z      D273ABCD.EFG  12-31-2024  M\x9aLLER S\x99HNE\n");

  r = run("archive find '" + path("shop") + "' 273ABCDEFG", "LC_ALL=C.UTF-8");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("2         273ABCDEFG  V34RZA7120_Z      D273ABCD.EFG  12-31-2024  M\u00dcLLER"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(run("archive find '" + path("shop") + "' 2739999999").status, 1);

  // CSV in UTF-8 whatever the locale, unless the raw bytes are asked for; ISO dates when asked.
  struct Export {
    const char* options;
    const char* second_row;
  };
  for (const Export& e : {
           Export{"", "273ABCDEFG,V34RZA7120_Z,D273ABCD.EFG,12-31-2024,M\u00dcLLER S\u00d6HNE\r\n"},
           Export{"--encoding=UTF-8 ", "273ABCDEFG,V34RZA7120_Z,D273ABCD.EFG,12-31-2024,M\u00dcLLER S\u00d6HNE\r\n"},
           Export{"--encoding cp437 ", "273ABCDEFG,V34RZA7120_Z,D273ABCD.EFG,12-31-2024,M\x9aLLER S\x99HNE\r\n"},
           Export{"--iso-dates ", "273ABCDEFG,V34RZA7120_Z,D273ABCD.EFG,2024-12-31,M\u00dcLLER S\u00d6HNE\r\n"},
       }) {
    r = run("archive export " + std::string(e.options) + "'" + path("shop") + "'", "LC_ALL=C");
    ASSERT_EQ(r.status, 0) << e.options << r.err;
    const bool iso = std::string(e.options) == "--iso-dates ";
    EXPECT_EQ(r.out, std::string("serial,model,filename,date,customer\r\n") + "2731234567,H01KJH7AA3DK,D2731234.567," +
                         (iso ? "1993-03-10" : "03-10-1993") + ",\"ACME, INC.\"\r\n" + e.second_row)
        << e.options;
  }
  EXPECT_EQ(run("archive export --encoding=latin1 '" + path("shop") + "'").status, 2);

  std::string damaged = two_radio_table();
  damaged[4] = 3;  // counts a record that is not there
  spit(path("shop/orvk20m.dbf"), damaged);
  r = run("archive list '" + path("shop") + "'");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("not a valid archive table"), std::string::npos) << r.err;
  EXPECT_EQ(run("archive list '" + path("nowhere") + "'").status, 1);
  EXPECT_EQ(run("archive list").status, 2);
  EXPECT_EQ(run("archive sort '" + path("shop") + "'").status, 2);
}

}  // namespace
}  // namespace orvk20::codeplug
