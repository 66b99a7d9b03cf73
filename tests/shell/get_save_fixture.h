#pragma once
// The GET/SAVE menu on the test platform with the simulated radio on COM1,
// in virtual time. The screen is caught at every pause of a second or more
// and at the start of every request the radio hears.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "codeplug/unpack.h"
#include "platform/test_platform.h"
#include "radio/radio_link.h"
#include "shell/get_save_menu.h"
#include "support/keys.h"
#include "tools/radiosim/radio_core.h"
#include "tools/radiosim/radio_on_line.h"
#include "ui/colors.h"

namespace orvk20::shell::testing {

using radio::RadioLink;
using radio::TransferContext;

// The test platform with a clock that tells of long pauses.
class ObservedPlatform final : public platform::Platform {
 public:
  // Holds a reference, so the TestPlatform must outlive it. The clock gets *this before
  // construction has finished, which works because it merely stores the reference.
  explicit ObservedPlatform(platform::TestPlatform& p) : p_(p), clock_(p.clock(), *this) {}

  std::function<void()> on_pause;
  // Every wait of the program's own, as asked for; the bus's waits on the line are not among them.
  std::vector<platform::Clock::Duration> pauses;

  platform::Video& video() override { return p_.video(); }
  platform::Keyboard& keyboard() override { return p_.keyboard(); }
  platform::Clock& clock() override { return clock_; }
  platform::Files& files() override { return p_.files(); }
  platform::SerialPorts& serial_ports() override { return p_.serial_ports(); }
  platform::Printer& printer() override { return p_.printer(); }
  void beep() override { p_.beep(); }
  void set_break_checking(bool on) override { p_.set_break_checking(on); }
  bool break_checking() const override { return p_.break_checking(); }
  void restore_terminal() override { p_.restore_terminal(); }
  void prepare_fatal_screen(const platform::FatalScreen& s) override { p_.prepare_fatal_screen(s); }
  void set_critical_handler(platform::CriticalHandler h) override { p_.set_critical_handler(std::move(h)); }

 protected:
  // Goes through the test platform, which reports the end of the program as a ProgramTerminated
  // exception that a test can catch.
  [[noreturn]] void end_run(int exit_status) override { p_.terminate(exit_status); }

 private:
  class PauseClock final : public platform::Clock {
   public:
    PauseClock(platform::VirtualClock& c, ObservedPlatform& owner) : c_(c), owner_(owner) {}
    platform::DateTime now() override { return c_.now(); }
    Duration monotonic() override { return c_.monotonic(); }
    void sleep_for(Duration d) override {
      owner_.pauses.push_back(d);
      if (d >= std::chrono::seconds(1) && owner_.on_pause) owner_.on_pause();
      c_.sleep_for(d);
    }

   private:
    platform::VirtualClock& c_;
    ObservedPlatform& owner_;
  };
  platform::TestPlatform& p_;
  PauseClock clock_;
};

// The radio, with a look at the screen whenever a request starts.
class WatchedRadio final : public platform::MemoryLineDevice {
 public:
  WatchedRadio(const radiosim::Memory& memory, const radiosim::Faults& faults) : core(memory, faults) {}
  std::function<void()> on_request;
  void on_receive(platform::MemorySerialLine& line, std::uint8_t ch, platform::Clock::Duration at) override {
    // Byte 0x04 opens a request. The callback runs before the simulator gets the byte, so the
    // screen is still as it was before any reply.
    if (ch == 0x04 && on_request) on_request();
    inner.on_receive(line, ch, at);
  }
  void on_advance(platform::MemorySerialLine& line, platform::Clock::Duration until) override {
    inner.on_advance(line, until);
  }
  // Must stay above inner, which is built from it.
  radiosim::RadioCore core;
  radiosim::RadioOnLine inner{core};
};

inline radiosim::Memory sample(const std::string& name) {
  std::ifstream in(std::string(ORVK20_SAMPLES) + "/" + name, std::ios::binary);
  radiosim::Memory m{};
  in.read(reinterpret_cast<char*>(m.data()), static_cast<std::streamsize>(m.size()));
  // A file shorter than the radio memory also fails this check, since a partial read sets the
  // stream's fail state; the rest of the memory is then zero.
  EXPECT_TRUE(in) << name;
  return m;
}

class TransferFixture : public ::testing::Test {
 protected:
  // The title block shows the session's model number, as the shell wires it.
  TransferFixture() { ui.model_number = &session.header.model_number; }
  void radio(const radiosim::Memory& memory, const radiosim::Faults& faults = {}) {
    watched = std::make_unique<WatchedRadio>(memory, faults);
    platform.serial_ports().line(1).attach(watched.get());
  }
  // Loads the session as a READ of `image` would, without the bus.
  void loaded(const codeplug::codeplug_image& image) {
    ASSERT_EQ(codeplug::p_unpk(image, session.data, session.header), codeplug::UnpackStatus::ok);
    session.base_image = image;
    session.codeplug_state = codeplug::CP_LOADED;
  }
  void fkeys(std::initializer_list<int> keys) { orvk20::testing::fkeys(platform.keyboard(), keys); }
  // Runs the menu until it is left (true) or the script ends (false, the screen in `stopped`).
  bool run() {
    try {
      get_save_menu(ctx, config, {}, 3);
      return true;
    } catch (const platform::ScriptExhausted& end) {
      stopped = end.screen;
      return false;
    }
  }
  std::string text(int row, int from, int to) const { return platform::screen_chars(platform.video(), row, from, to); }
  std::uint8_t attr(int column, int row) const { return platform.video().cell(column - 1, row - 1).attr; }
  static std::string row_of(const std::string& screen, int row) {
    std::size_t at = 0;
    for (int r = 1; r < row && at != std::string::npos; ++r) at = screen.find('\n', at) + 1;
    return screen.substr(at, screen.find('\n', at) - at);
  }
  bool stopped_on(const std::string& words) const { return stopped.find(words) != std::string::npos; }
  std::vector<std::uint8_t> wire() {
    const auto& s = platform.serial_ports().line(1).sent();
    return {s.begin(), s.end()};
  }
  // The files kept in HISTORY, by name.
  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> history() const {
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> kept;
    const auto dir = std::filesystem::path(platform.directory()) / "HISTORY";
    if (!std::filesystem::exists(dir)) return kept;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      std::ifstream in(entry.path(), std::ios::binary);
      kept.emplace_back(entry.path().filename().string(),
                        std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {}));
    }
    std::sort(kept.begin(), kept.end());
    return kept;
  }

  // Later members are built from earlier ones: the observed platform from this one, the Ui from
  // both it and the colours, the link from the Ui and the context from the link's bus. Keep the
  // order.
  platform::TestPlatform platform;
  ObservedPlatform observed{platform};
  ui::ColorRoles colors = ui::kColorDefaults;
  ui::Ui ui{observed, colors};
  codeplug::CodeplugSession session;
  RadioLink link{observed, ui, [] { return 1; }};
  TransferContext ctx{observed, ui, session, link.bus, 1};
  setup::Config config;  // the archive in the start directory
  std::unique_ptr<WatchedRadio> watched;
  std::string stopped;
};

}  // namespace orvk20::shell::testing
