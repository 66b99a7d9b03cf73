/*
 * Turns radio operations into checksummed request frames and checks the replies. Control passes
 * through three layers: attempt sends a frame once and decodes the answer, bus_exchange repeats
 * it, and bus_transaction adds a recovery that brings line and radio back to a known state.
 * fast_mode_ and radio_stopped_ record the state that recovery has to rebuild, so the connect and
 * disconnect calls must keep them current. Reads expect a connection to have been set up first,
 * and their data comes back at the start of the shared buffer.
 */
#include "radio/bus/bus_protocol.h"

#include <algorithm>

#include "codeplug/options.h"

namespace orvk20::radio {

namespace {

constexpr int kAttempts = 5;
constexpr std::size_t kReplyHeaderChars = 11;  // start character and bytes 1 to 5

// Indexed by bus status, so the order must follow the kBus codes.
constexpr std::array<std::string_view, 10> kErrorTexts = {
    "",
    " #1 - Parity Error",
    " #2 - No Acknowledge",
    " #3 - Inter-Packet Delay Violation",
    " #4 - Invalid Checksum",
    " #5 - Power Failure",
    " #6 - Multiple Collisions",
    " #7 - Invalid Opcode",
    " #8 - Negative Acknowledge",
    " #9 - No-Program Acknowledge",
};

// Each half of the byte becomes one character from 0x30 to 0x3F: 0xB6 is sent as 0x3B, 0x36.
void put_byte(std::string& frame, std::uint8_t byte) {
  frame += static_cast<char>(0x30 + (byte >> 4));
  frame += static_cast<char>(0x30 + (byte & 0x0F));
}

// n counts the data bytes sent, while length is only the header field. They differ for a read,
// which sends no data but names the length it wants back.
std::string request_frame(std::uint8_t n, std::uint8_t opcode, std::uint8_t length, std::uint16_t address,
                          const BusData& data) {
  const std::array<std::uint8_t, 5> header = {0x00, opcode, length, static_cast<std::uint8_t>(address >> 8),
                                              static_cast<std::uint8_t>(address & 0xFF)};
  std::string frame(1, static_cast<char>(REQUEST_START));
  std::uint8_t sum = 0;
  for (const auto byte : header) {
    put_byte(frame, byte);
    sum += byte;
  }
  for (std::size_t i = 0; i < n; ++i) {
    put_byte(frame, data[i]);
    sum += data[i];
  }
  // The checksum is the negated sum, so all bytes including it add up to 0 modulo 256; attempt
  // tests replies the same way.
  put_byte(frame, static_cast<std::uint8_t>(-sum));
  return frame;
}

// What a request asks for: a reply that does not answer it is as bad as a
// spoilt one, so that a late reply to an earlier request never lands in a block.
struct Asked {
  std::uint8_t opcode;
  std::uint8_t length;
  std::uint16_t address;
};

// The reply's opcode and address are the request's; a read's length is the one asked
// for (D1 and the n bytes), while what the other replies carry is the radio's affair.
bool answers(const Asked& asked, const std::uint8_t* reply) {
  if (reply[1] != asked.opcode) return false;
  if (((reply[3] << 8) | reply[4]) != asked.address) return false;
  return asked.opcode != OP_READ_MEMORY || reply[2] == asked.length;
}

// Undoes put_byte: 0x3B, 0x36 gives 0xB0 + 0x06 = 0xB6.
std::uint8_t get_byte(const std::uint8_t* chars) {
  return static_cast<std::uint8_t>(((chars[0] - 0x30) << 4) + (chars[1] - 0x30));
}

// The reply data after D1 moves down to data[0], so that callers find it there.
void move_reply_down(BusData& data) {
  // attempt stores the reply from data[1], so the five header bytes fill 1 to 5, D1 is at 6 and
  // the first byte after it at 7. The ranges overlap, which std::copy allows when moving down.
  std::copy(data.begin() + 7, data.end(), data.begin());
}

// One try: wait for quiet, send with an echo check per character, then receive, drain and verify.
// data is written only on success, so a failed try leaves the caller's bytes alone.
BusStatus attempt(BusDriver& driver, const std::string& request, const Asked& asked, BusData& data) {
  if (const auto st = driver.bus_wait_quiet()) return st;
  for (const char ch : request)
    if (const auto st = driver.bus_send_char(static_cast<std::uint8_t>(ch))) return st;

  std::array<std::uint8_t, kReplyHeaderChars + 2 * 256> reply{};
  reply[0] = REPLY_START;
  if (const auto st = driver.bus_wait_for_char(REPLY_START)) return st;
  if (const auto st = driver.bus_receive_chars(std::span(reply).subspan(1, kReplyHeaderChars - 1))) return st;
  // Byte 2 of the reply is its data length. It is used before the checksum is verified, but the
  // masks limit it to 255, which both buffers can hold. A length of 9 means 20 more characters: 9
  // data bytes and the checksum, two characters each.
  const std::size_t length = ((reply[5] & 0x0F) << 4) | (reply[6] & 0x0F);
  const std::size_t bytes = 5 + length + 1;
  if (const auto st = driver.bus_receive_chars(std::span(reply).subspan(kReplyHeaderChars, 2 * (length + 1))))
    return st;
  // The bus must fall silent before the reply is judged, so that a retry does not start in the
  // middle of leftover characters.
  if (const auto st = driver.bus_drain()) return st;

  std::array<std::uint8_t, 5 + 255 + 1> decoded{};
  std::uint8_t sum = 0;
  for (std::size_t i = 0; i < bytes; ++i) {
    decoded[i] = get_byte(&reply[1 + 2 * i]);
    sum += decoded[i];
  }
  if (sum != 0) return kBusInvalidChecksum;
  // Tested before answers, which would report the differing opcode as an invalid checksum.
  if (decoded[1] == REPLY_NAK) return kBusNegativeAck;
  if (!answers(asked, decoded.data())) return kBusInvalidChecksum;
  std::copy_n(decoded.begin(), 5 + length, data.begin() + 1);
  return kBusOk;
}

}  // namespace

std::string_view bus_error_text(BusStatus status) {
  return status < kErrorTexts.size() ? kErrorTexts[status] : std::string_view{};
}

BusStatus BusProtocol::bus_exchange(std::uint8_t n, std::uint8_t opcode, std::uint8_t length, std::uint16_t address,
                                    BusData& data) {
  // Built once, before the loop, so that every retry sends the same frame.
  const auto request = request_frame(n, opcode, length, address, data);
  for (int left = kAttempts;;) {
    const BusStatus status = attempt(driver_, request, {opcode, length, address}, data);
    // A bus taken by someone else: trying again would not help.
    if (status == kBusOk || status == kBusBusy || --left == 0) return status;
  }
}

BusStatus BusProtocol::bus_transaction(std::uint8_t n, std::uint8_t opcode, std::uint8_t length, std::uint16_t address,
                                       BusData& data) {
  display_.status_message(1, true);
  data[0] = 0;
  // A copy of the request data is needed because move_reply_down shifts the buffer even after a
  // failure and the recovery requests write into it.
  const BusData kept = data;
  BusStatus status = bus_exchange(n, opcode, length, address, data);
  move_reply_down(data);
  if (status == 0) return status;

  display_.message_lines("Attempting Serial Bus Recovery.", "");
  display_.beep();
  // Recovery starts at the slow speed, asks for the fast one again if it was in use, and then
  // repeats the stop. The results of these steps are ignored; the repeated request below decides
  // the outcome.
  driver_.bus_set_line(BUS_SLOW_BAUD, BUS_LINE_7E1);
  if (fast_mode_) {
    data[0] = 0x00;
    data[1] = kSpeedCodeFast;
    bus_exchange(2, OP_SET_SPEED, 2, 0, data);
    driver_.bus_set_line(BUS_FAST_BAUD, BUS_LINE_7E1);
  }
  if (radio_stopped_) bus_exchange(0, OP_STOP, 0, 0, data);
  data = kept;
  status = bus_exchange(n, opcode, length, address, data);
  move_reply_down(data);
  display_.message_lines("", "");
  return status;
}

void BusProtocol::show_bus_error(BusStatus st) {
  // The reason why the port failed goes as soon as it works.
  if (port_problem_shown_ && driver_.port_problem().empty()) {
    display_.port_problem({});
    port_problem_shown_ = false;
  }
  if (st == 0) {
    clear_status_window();
    return;
  }
  display_.status_lines("Serial Bus Error:", bus_error_text(st));
  const platform::PortProblem problem = driver_.port_problem();
  if (!problem.empty()) {
    display_.port_problem(problem);
    port_problem_shown_ = true;
  }
}

void BusProtocol::bus_set_slow() {
  driver_.bus_set_line(BUS_SLOW_BAUD, BUS_LINE_7E1);
  show_bus_error(0);
}

BusStatus BusProtocol::bus_stop() {
  // Set before the request, so that a recovery during this very call already repeats the stop.
  radio_stopped_ = true;
  const BusStatus status = bus_transaction(0, OP_STOP, 0, 0, data_);
  show_bus_error(status);
  return status;
}

BusStatus BusProtocol::set_radio_speed(std::uint8_t speed_code) {
  fast_mode_ = speed_code == kSpeedCodeFast;
  // Only the second data byte is set here, because bus_transaction zeroes data[0].
  data_[1] = speed_code;
  const BusStatus status = bus_transaction(2, OP_SET_SPEED, 2, 0, data_);
  show_bus_error(status);
  return status;
}

BusStatus BusProtocol::bus_set_radio_fast() {
  return set_radio_speed(kSpeedCodeFast);
}

BusStatus BusProtocol::bus_set_radio_code7() {
  return set_radio_speed(kSpeedCodeProgram);
}

// The line goes to the fast speed even when the radio did not confirm it. The returned status is
// that of the speed request alone; a failed stop shows up only through what follows.
BusStatus BusProtocol::bus_connect_for_read() {
  bus_set_slow();
  bus_stop();
  const BusStatus status = bus_set_radio_fast();
  driver_.bus_set_line(BUS_FAST_BAUD, BUS_LINE_7E1);
  clear_status_window();
  return status;
}

// The code 7 request clears fast_mode_, so recovery stays slow. The closing bus_set_slow also
// empties the status area, which leaves the returned status to tell of a failure.
BusStatus BusProtocol::bus_connect_for_write() {
  bus_set_slow();
  bus_stop();
  const BusStatus status = bus_set_radio_code7();
  bus_set_slow();
  return status;
}

BusStatus BusProtocol::bus_disconnect() {
  fast_mode_ = false;
  radio_stopped_ = false;
  // Sent at the speed still in use, and through bus_exchange, so a failed reset is retried but
  // starts no recovery. The line turns slow only afterwards.
  const BusStatus reset = bus_exchange(0, OP_RESET, 0, 0, data_);
  show_bus_error(reset);
  bus_set_slow();
  return reset;
}

// Unlike bus_disconnect, this goes slow before the reset and leaves any error on display.
BusStatus BusProtocol::bus_comm_test() {
  bus_set_slow();
  fast_mode_ = false;
  radio_stopped_ = false;
  const BusStatus status = bus_exchange(0, OP_RESET, 0, 0, data_);
  show_bus_error(status);
  return status;
}

BusRead<std::uint8_t> BusProtocol::bus_read_byte(std::uint16_t address) {
  // A length of 2 asks for D1 and one byte. The address is absolute here, while bus_read_memory
  // adds RADIO_MEMORY_BASE.
  const BusStatus status = bus_transaction(0, OP_READ_MEMORY, 2, address, data_);
  show_bus_error(status);
  return {status, data_[0]};
}

BusStatus BusProtocol::bus_read_bytes(std::uint16_t address, std::span<std::uint8_t> destination) {
  constexpr std::size_t kPiece = 8;
  BusStatus status = kBusOk;
  // Ten bytes are read as pieces of 8 and 2, with request lengths 9 and 3. An empty destination
  // sends nothing and returns kBusOk.
  for (std::size_t done = 0; done < destination.size(); done += kPiece) {
    const auto n = static_cast<std::uint8_t>(std::min(kPiece, destination.size() - done));
    status = bus_transaction(0, OP_READ_MEMORY, static_cast<std::uint8_t>(n + 1),
                             static_cast<std::uint16_t>(address + done), read_data_);
    show_bus_error(status);
    std::copy_n(read_data_.begin(), n, destination.begin() + static_cast<std::ptrdiff_t>(done));
    // A later piece that succeeds must not hide a failed one.
    if (status != 0) return status;
  }
  return status;
}

// The destination may hold at most 254 bytes, since n + 1 must fit the length byte. It is filled
// even on a failure, so check the status before using it.
BusStatus BusProtocol::bus_read_memory(std::uint16_t offset, std::span<std::uint8_t> destination) {
  const auto n = static_cast<std::uint8_t>(destination.size());
  const BusStatus status = bus_transaction(0, OP_READ_MEMORY, static_cast<std::uint8_t>(n + 1),
                                           static_cast<std::uint16_t>(RADIO_MEMORY_BASE + offset), data_);
  std::copy_n(data_.begin(), n, destination.begin());
  return status;
}

BusStatus BusProtocol::bus_write_memory(std::uint16_t offset, std::span<const std::uint8_t> source) {
  const auto n = static_cast<std::uint8_t>(source.size());
  // D1 is set here because bus_exchange, unlike bus_transaction, does not do it. A failed write is
  // therefore retried but brings no recovery. The source has the same limit of 254 bytes.
  data_[0] = 0x00;
  std::copy(source.begin(), source.end(), data_.begin() + 1);
  return bus_exchange(static_cast<std::uint8_t>(n + 1), OP_WRITE_MEMORY, static_cast<std::uint8_t>(n + 1),
                      static_cast<std::uint16_t>(RADIO_MEMORY_BASE + offset), data_);
}

BusRead<std::string> BusProtocol::read_radio_serial() {
  bus_set_slow();
  bus_stop();
  std::array<std::uint8_t, 10> serial{};
  const BusStatus status = bus_read_bytes(kRadioSerialAddress, serial);
  return {status, {serial.begin(), serial.end()}};
}

BusRead<std::uint8_t> BusProtocol::read_radio_model_bytes(int which) {
  bus_set_slow();
  bus_stop();
  // 2 selects the model variant, one address above the family; any other value reads the family.
  return bus_read_byte(which == 2 ? kRadioModelAddress + 1 : kRadioModelAddress);
}

BusRead<std::uint8_t> BusProtocol::read_radio_options() {
  bus_set_slow();
  bus_stop();
  std::array<std::uint8_t, 3> copies{};
  for (std::size_t i = 0; i < copies.size(); ++i) {
    const BusRead<std::uint8_t> copy = bus_read_byte(kRadioOptionAddresses[i]);
    // A failed read gives no byte to vote with.
    if (copy.status != 0) return {copy.status, 0};
    copies[i] = copy.value;
  }
  // As unpacking reads them, so that a radio read as having no options can be programmed.
  return {kBusOk, codeplug::voted_options(copies[0], copies[1], copies[2])};
}

}  // namespace orvk20::radio
