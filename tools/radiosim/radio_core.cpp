/*
 * Plays the radio's side of the bus one character at a time. receive() returns the echo, gathers a
 * request in frame_ from its start character on, and passes it to answer() once the length in its
 * header is reached. answer() checks it, acts on the memory and the speed, and has reply_frame()
 * encode the result. The count of start characters in request_ picks the requests that faults hit,
 * and written memory is reported by take_programmed() only after a RESET.
 */
#include "tools/radiosim/radio_core.h"

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <utility>
#include <vector>

namespace orvk20::radiosim {

namespace {

constexpr std::uint8_t REQUEST_START = 0x04;
constexpr std::uint8_t REPLY_START = 0x1C;
constexpr std::uint8_t NAK = 0x25;
constexpr std::uint8_t STOP = 0x21;
constexpr std::uint8_t RESET = 0x23;
constexpr std::uint8_t kSetSpeed = 0x2E;
constexpr std::uint8_t READ = 0x79;
constexpr std::uint8_t WRITE = 0x59;
constexpr std::size_t kHeaderChars = 10;  // five bytes after the start character

// Digits run from 0x30 to 0x3F, so ':' is 10 and '?' is 15; receive() has dropped anything else.
std::uint8_t digit_value(char c) {
  return static_cast<std::uint8_t>(c - '0');
}

std::string hex(const std::vector<std::uint8_t>& bytes) {
  std::string out;
  char buf[4];
  for (const auto b : bytes) {
    std::snprintf(buf, sizeof buf, " %02X", b);
    out += buf;
  }
  return out;
}

const char* opcode_name(std::uint8_t op) {
  switch (op) {
    case STOP:
      return "STOP";
    case RESET:
      return "RESET";
    case kSetSpeed:
      return "SET SPEED";
    case READ:
      return "READ";
    case WRITE:
      return "WRITE";
    default:
      return "unknown opcode";
  }
}

}  // namespace

Memory builtin_image() {
  Memory m;
  m.fill(0xFF);
  const std::string_view notice = "(C) KAVENTRA 1993  ";
  std::copy(notice.begin(), notice.end(), m.begin() + 0xD6);
  m[0xE9] = 0x00;
  const std::string_view serial = "2730000001";
  std::copy(serial.begin(), serial.end(), m.begin() + 0xEA);
  m[0xF6] = 0;  // family 0, variant 0
  m[0xF7] = 0;
  m[0x38] = m[0xFD] = m[0x135] = 0x00;  // no options
  // The radio accepts its memory by this sum, which leaves out 0xD2 to 0xFF.
  const auto sum =
      std::accumulate(m.begin(), m.begin() + 0xD2, 0u) + std::accumulate(m.begin() + 0x100, m.end() - 1, 0u);
  // Stored last, in the one byte the second range leaves out. Here 463 bytes of 0xFF add up to
  // 118065, whose low byte is 0x31.
  m[0x1FF] = static_cast<std::uint8_t>(sum);
  return m;
}

RadioCore::RadioCore(const Memory& memory, const Faults& faults, Log log)
    : memory_(memory), faults_(faults), log_(std::move(log)) {}

void RadioCore::note(std::string_view text) const {
  if (log_) log_(text);
}

bool RadioCore::take_programmed() {
  return std::exchange(programmed_, false);
}

Response RadioCore::receive(std::uint8_t ch, std::uint32_t baud) {
  Response r;
  if (faults_.no_echo) return r;
  r.echo = ch;
  if (ch == REQUEST_START) {
    // Counted even at the wrong speed, so fault numbers follow the start characters sent. The
    // fault changes only the echo, 0x04 to 0x05; the radio itself hears the true one.
    ++request_;
    if (faults_.garbled_echo.hits(request_)) r.echo = static_cast<std::uint8_t>(ch ^ 0x01);
  }
  if (baud != speed_) {
    if (in_frame_ || ch == REQUEST_START)
      note("request " + std::to_string(request_) + ": heard at " + std::to_string(baud) + " bit/s, radio is at " +
           std::to_string(speed_) + ": ignored");
    in_frame_ = false;
    return r;
  }
  if (ch == REQUEST_START) {
    in_frame_ = true;
    frame_.clear();
    return r;
  }
  if (!in_frame_) return r;
  if (ch < 0x30 || ch > 0x3F) {
    note("request " + std::to_string(request_) + ": not a frame character, dropped");
    in_frame_ = false;
    return r;
  }
  frame_ += static_cast<char>(ch);
  if (frame_.size() < kHeaderChars) return r;
  const std::uint8_t opcode = static_cast<std::uint8_t>((digit_value(frame_[2]) << 4) | digit_value(frame_[3]));
  const std::uint8_t length = static_cast<std::uint8_t>((digit_value(frame_[4]) << 4) | digit_value(frame_[5]));
  // A READ names the number of bytes it wants and carries none. A WRITE with length 9 ends at 10 +
  // 18 + 2 = 30 digits, the last two being the checksum.
  const std::size_t data_bytes = opcode == READ ? 0 : length;
  if (frame_.size() < kHeaderChars + 2 * data_bytes + 2) return r;
  in_frame_ = false;
  r.reply = answer(frame_);
  // answer() has already dealt with the request; only its reply is swapped. With the fault on
  // requests 3 and 4 both get the reply to 2, if it had one, as last_reply_ then keeps the older
  // one.
  if (faults_.stale_reply.hits(request_) && !last_reply_.empty()) {
    note("  answered with the reply to the request before (fault)");
    r.reply = last_reply_;
  }
  last_reply_ = r.reply;
  if (!r.reply.empty() && faults_.broken_reply.hits(request_)) {
    r.reply.resize(r.reply.size() / 2);
    note("  the reply breaks off half-way (fault)");
  }
  return r;
}

std::string RadioCore::answer(const std::string& frame) {
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i + 1 < frame.size(); i += 2)
    bytes.push_back(static_cast<std::uint8_t>((digit_value(frame[i]) << 4) | digit_value(frame[i + 1])));
  const std::uint8_t opcode = bytes[1];
  const std::uint8_t length = bytes[2];
  const std::uint16_t address = static_cast<std::uint16_t>((bytes[3] << 8) | bytes[4]);
  const std::vector<std::uint8_t> data(bytes.begin() + 5, bytes.end() - 1);
  const bool spoil = faults_.bad_checksum.hits(request_);
  note("request " + std::to_string(request_) + " " + opcode_name(opcode) + ":" + hex(bytes));

  const auto nak = [&](std::string_view why) {
    note(std::string("  NAK: ") + std::string(why));
    return reply_frame(NAK, 0, {}, spoil);
  };
  // Both silent cases come before any action, so a WRITE hit by them leaves the memory as it was.
  if (faults_.silent_after_blocks && blocks_ >= faults_.silent_after_blocks) {
    note("  no reply: the radio has fallen silent (fault)");
    return {};
  }
  if (faults_.lost_reply.hits(request_)) {
    note("  no reply (fault)");
    return {};
  }
  // All bytes with the checksum must add up to a multiple of 256: 00 21 00 00 00 DF gives 0x100.
  if (std::accumulate(bytes.begin(), bytes.end(), 0u) % 256 != 0) return nak("request checksum wrong");
  if (faults_.nak.hits(request_)) return nak("fault");

  const auto in_memory = [&](std::size_t n) {
    // The base is tested first so that the subtraction cannot go below zero. Eight bytes at 0xB7F8
    // end at 504 + 8 = 512 and fit; nine do not.
    return address >= kMemoryBase && address - kMemoryBase + n <= kMemorySize;
  };
  switch (opcode) {
    case STOP:
      stopped_ = true;
      return reply_frame(opcode, address, {}, spoil);
    case RESET:
      stopped_ = false;
      speed_ = kSlowBaud;
      programmed_ = programmed_ || written_;
      written_ = false;
      return reply_frame(opcode, address, {}, spoil);
    case kSetSpeed:
      // The length is tested first, since data[1] exists only with two bytes. The new speed holds
      // from the next character received on.
      if (length != 2 || (data[1] != 4 && data[1] != 7)) return nak("unknown speed code");
      speed_ = data[1] == 4 ? kFastBaud : kSlowBaud;
      return reply_frame(opcode, address, {}, spoil);
    case READ: {
      // The length includes one byte ahead of the memory bytes: 9 stands for 8 of them. Zero is
      // refused first, as length - 1u would wrap.
      if (length == 0 || !in_memory(length - 1u)) return nak("outside the memory");
      ++blocks_;
      std::string out(1, '\0');
      const auto* from = memory_.data() + (address - kMemoryBase);
      out.append(reinterpret_cast<const char*>(from), length - 1u);
      return reply_frame(opcode, address, out, spoil);
    }
    case WRITE:
      if (length == 0 || !in_memory(length - 1u)) return nak("outside the memory");
      ++blocks_;
      std::copy(data.begin() + 1, data.end(), memory_.begin() + (address - kMemoryBase));
      written_ = true;
      return reply_frame(opcode, address, {}, spoil);
    default:
      return nak("unknown opcode");
  }
}

std::string RadioCore::reply_frame(std::uint8_t opcode, std::uint16_t address, std::string_view data, bool spoil) {
  std::vector<std::uint8_t> bytes = {0x00, opcode, static_cast<std::uint8_t>(data.size()),
                                     static_cast<std::uint8_t>(address >> 8), static_cast<std::uint8_t>(address)};
  bytes.insert(bytes.end(), data.begin(), data.end());
  const auto sum = std::accumulate(bytes.begin(), bytes.end(), 0u);
  // Brings the total to a multiple of 256; when the sum already is one, 0x100 is cut to 0. A
  // spoilt reply leaves a remainder of 1.
  bytes.push_back(static_cast<std::uint8_t>(0x100 - sum % 256 + (spoil ? 1 : 0)));
  note(std::string("  reply") + (spoil ? " (checksum spoilt, fault)" : "") + ":" + hex(bytes));
  std::string out(1, static_cast<char>(REPLY_START));
  for (const auto b : bytes) {
    // 0xDB goes out as '=' and ';'.
    out += static_cast<char>('0' + (b >> 4));
    out += static_cast<char>('0' + (b & 0x0F));
  }
  return out;
}

}  // namespace orvk20::radiosim
