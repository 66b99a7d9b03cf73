// The orvk20-codeplug binary on the sample images and on files it must refuse.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "codeplug/pack.h"
#include "codeplug/unpack.h"
#include "test_images.h"
#include "tools/radiosim/sim_process.h"

namespace orvk20::codeplug {
namespace {

namespace fs = std::filesystem;

struct Result {
  int status;
  std::string out, err;
};

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void spit(const fs::path& p, const std::string& content) {
  std::ofstream(p, std::ios::binary) << content;
}

class Tool : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("orvk20-codeplug-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  Result run(const std::string& arguments) {
    const std::string command = std::string("'") + ORVK20_CODEPLUG_TOOL + "' " + arguments + " >'" +
                                (dir_ / "stdout").string() + "' 2>'" + (dir_ / "stderr").string() + "'";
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
    EXPECT_NE(r.out.find(std::string("\"current_model_number\": \"") + c.model + "\""), std::string::npos) << c.name;
    EXPECT_NE(r.out.find(std::string("\"serial_number\": \"") + c.serial + "\""), std::string::npos) << c.name;
    EXPECT_NE(r.out.find(c.kind), std::string::npos) << c.name;
  }
}

TEST_F(Tool, RepackWritesWhatSaveWrites) {
  for (unsigned seed = 1; seed <= 5; ++seed) {
    const codeplug_image read = testing::random_image(seed);
    spit(path("in.dta"), std::string(read.begin(), read.end()));
    ASSERT_EQ(run("repack '" + path("in.dta") + "' '" + path("out.dta") + "'").status, 0);
    codeplug_image expected = read;
    radio_data d;
    radio_header h;
    std::string model;
    ASSERT_EQ(p_unpk(expected, d, h, model), UnpackStatus::ok);
    p_pack(expected, d, h);
    EXPECT_EQ(slurp(path("out.dta")), std::string(expected.begin(), expected.end()));
  }
  for (const char* name : kSamples) {  // the samples were packed, and pack no further
    ASSERT_EQ(run("repack '" + sample(name) + "' '" + path("out.dta") + "'").status, 0);
    EXPECT_EQ(slurp(path("out.dta")), slurp(sample(name))) << name;
  }
}

TEST_F(Tool, EncodeOfDecodeIsRepack) {
  const codeplug_image random = testing::random_image(99);
  spit(path("random.dta"), std::string(random.begin(), random.end()));
  for (const std::string& image : {sample("vhf-options"), sample("busy-tone"), path("random.dta")}) {
    const Result decoded = run("decode '" + image + "'");
    ASSERT_EQ(decoded.status, 0);
    spit(path("values.json"), decoded.out);
    ASSERT_EQ(run("encode '" + path("values.json") + "' --base '" + image + "' '" + path("encoded.dta") + "'").status,
              0);
    ASSERT_EQ(run("repack '" + image + "' '" + path("repacked.dta") + "'").status, 0);
    EXPECT_EQ(slurp(path("encoded.dta")), slurp(path("repacked.dta"))) << image;
  }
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
  ASSERT_EQ(d.status, 0);
  EXPECT_EQ(d.out,
            "radio_header.serial_number: \"2730004567\" -> \"2749999999\"\n"
            "radio_data.timer_seconds: [60,45,45,60] -> [60,15,15,60]\n"
            "radio_data.tx_squelch_type: [0,1] -> [2,1]\n"
            "radio_data.tx_code: [0,0] -> [23,0]\n");
  EXPECT_EQ(run("diff '" + sample("lowband") + "' '" + sample("lowband") + "'").out, "");
}

TEST_F(Tool, RefusesBadFilesAndWritesNothing) {
  codeplug_image bad_serial = testing::filled_image(0xFF);
  testing::set_serial(bad_serial, "273abcdefg");
  spit(path("bad-serial.dta"), std::string(bad_serial.begin(), bad_serial.end()));
  spit(path("short.dta"), std::string(511, '\xff'));
  spit(path("long.dta"), slurp(sample("uhf-plain")) + "x");
  spit(path("broken.json"), "{\"radio_data\": {");
  spit(path("unknown.json"), R"({"radio_data": {"timer": 1}})");
  spit(path("type.json"), R"({"radio_data": {"good_radio_alert": 1}})");
  spit(path("range.json"), R"({"radio_data": {"model_family": 40000}})");
  spit(path("length.json"), R"({"radio_data": {"call_mask": [1]}})");
  spit(path("serial.json"), R"({"radio_header": {"serial_number": "12345"}})");
  spit(path("ok.json"), "{}");
  const std::string base = " --base '" + sample("uhf-plain") + "' ";
  for (const std::string& arguments : {
           "repack '" + path("bad-serial.dta") + "'",
           "repack '" + path("short.dta") + "'",
           "repack '" + path("long.dta") + "'",
           "repack '" + path("missing.dta") + "'",
           "encode '" + path("ok.json") + "' --base '" + path("short.dta") + "'",
           "encode '" + path("broken.json") + "'" + base,
           "encode '" + path("unknown.json") + "'" + base,
           "encode '" + path("type.json") + "'" + base,
           "encode '" + path("range.json") + "'" + base,
           "encode '" + path("length.json") + "'" + base,
           "encode '" + path("serial.json") + "'" + base,
       }) {
    const Result r = run(arguments + " '" + path("out.dta") + "'");
    EXPECT_EQ(r.status, 1) << arguments;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << arguments << ": " << r.err;
    EXPECT_FALSE(fs::exists(path("out.dta"))) << arguments;
  }
  const Result r = run("decode '" + path("bad-serial.dta") + "'");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("serial number \"273abcdefg\" is not valid"), std::string::npos) << r.err;
  EXPECT_NE(run("diff '" + sample("lowband") + "' '" + path("short.dta") + "'").err.find("511 bytes, expected 512"),
            std::string::npos);
}

TEST_F(Tool, RefusalLeavesAnExistingOutputAlone) {
  spit(path("out.dta"), "old");
  spit(path("short.dta"), "x");
  EXPECT_EQ(run("repack '" + path("short.dta") + "' '" + path("out.dta") + "'").status, 1);
  EXPECT_EQ(slurp(path("out.dta")), "old");
  EXPECT_EQ(run("repack '" + sample("lowband") + "' '" + path("no-such-dir/out.dta") + "'").status, 1);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 4);
}

TEST_F(Tool, UsageErrors) {
  for (const char* arguments : {"", "frobnicate x", "decode", "decode a b", "repack a", "encode a b", "encode a --base",
                                "encode a --base b c d", "diff a"}) {
    EXPECT_EQ(run(arguments).status, 2) << arguments;
  }
  const Result help = run("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("encode JSON --base FILE OUT"), std::string::npos);
}

}  // namespace
}  // namespace orvk20::codeplug

namespace orvk20::codeplug {
namespace {

// read and program on a serial device, against the simulated radio on a pseudo-terminal.
TEST_F(Tool, TransfersOnASerialDevice) {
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
}

TEST_F(Tool, ARadioThatDoesNotAnswerIsRefusedAndNothingIsWritten) {
  radiosim::SimulatorProcess sim(ORVK20_RADIOSIM, {"--no-echo"});
  ASSERT_FALSE(sim.path().empty());
  const Result r = run("read --port '" + sim.path() + "' '" + path("read.dta") + "'");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("#5 - Power Failure"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(path("read.dta")));
}

}  // namespace
}  // namespace orvk20::codeplug
