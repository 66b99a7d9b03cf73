#pragma once
// The radio and its interface box, as seen from the bus: the box echoes every
// character; the radio collects request frames, answers them from its 512
// bytes of memory at 0xB600 and switches speed when told. Faults are injected
// by request number. The frames are handled here from the wire format alone.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace orvk20::radiosim {

inline constexpr std::size_t kMemorySize = 512;
inline constexpr std::uint16_t kMemoryBase = 0xB600;
inline constexpr std::uint32_t kSlowBaud = 952;
inline constexpr std::uint32_t kFastBaud = 7680;

using Memory = std::array<std::uint8_t, kMemorySize>;

// A blank radio with a valid serial number, model family 0 variant 0, no options.
Memory builtin_image();

// Requests number `from` to from + count - 1, counted from 1 by their start character.
struct FaultWindow {
  unsigned count = 0;
  unsigned from = 1;
  bool hits(unsigned request) const { return request >= from && request - from < count; }
};

struct Faults {
  FaultWindow nak{};                 // negative acknowledge
  FaultWindow bad_checksum{};        // reply checksum off by one
  FaultWindow garbled_echo{};        // the start character comes back changed
  FaultWindow lost_reply{};          // no reply at all
  FaultWindow broken_reply{};        // the reply breaks off half-way
  FaultWindow stale_reply{};         // the reply to the request before, again
  unsigned silent_after_blocks = 0;  // stop answering after this many reads and writes; 0 never
  bool busy_line = false;            // someone else talks on the bus without pause
  bool no_echo = false;              // no interface box: nothing comes back
};

// What goes back on the wire for one received character.
struct Response {
  std::optional<std::uint8_t> echo;
  std::string reply;  // when the character ended a request
};

class RadioCore {
 public:
  using Log = std::function<void(std::string_view)>;
  RadioCore(const Memory& memory, const Faults& faults, Log log = {});

  // ch from the PC, heard at `baud` bits per second (0: not 7E1, unreadable).
  Response receive(std::uint8_t ch, std::uint32_t baud);

  std::uint32_t speed() const { return speed_; }
  bool stopped() const { return stopped_; }
  const Faults& faults() const { return faults_; }
  const Memory& memory() const { return memory_; }
  // True once after a connection with writes in it has been reset.
  bool take_programmed();

 private:
  std::string answer(const std::string& frame);
  std::string reply_frame(std::uint8_t opcode, std::uint16_t address, std::string_view data, bool spoil);
  void note(std::string_view text) const;

  Memory memory_;
  Faults faults_;
  Log log_;
  std::uint32_t speed_ = kSlowBaud;
  bool stopped_ = false;
  bool in_frame_ = false;
  std::string frame_;
  std::string last_reply_;
  unsigned request_ = 0;
  unsigned blocks_ = 0;
  bool written_ = false;
  bool programmed_ = false;
};

}  // namespace orvk20::radiosim
