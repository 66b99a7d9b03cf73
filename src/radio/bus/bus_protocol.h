#pragma once
// The request/reply protocol spoken with the radio: frames
// with echo check and checksum, five attempts per exchange, one recovery pass
// per transaction, and the radio operations built on them.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "radio/bus/bus_display.h"
#include "radio/bus/bus_driver.h"

namespace orvk20::radio {

inline constexpr std::uint8_t REQUEST_START = 0x04;
inline constexpr std::uint8_t REPLY_START = 0x1C;
inline constexpr std::uint8_t REPLY_NAK = 0x25;

inline constexpr std::uint8_t OP_STOP = 0x21;
inline constexpr std::uint8_t OP_RESET = 0x23;
inline constexpr std::uint8_t OP_SET_SPEED = 0x2E;
inline constexpr std::uint8_t OP_READ_MEMORY = 0x79;
inline constexpr std::uint8_t OP_WRITE_MEMORY = 0x59;

inline constexpr std::uint8_t kSpeedCodeFast = 4;
inline constexpr std::uint8_t kSpeedCodeProgram = 7;

inline constexpr std::uint16_t RADIO_MEMORY_BASE = 0xB600;
inline constexpr std::uint16_t kRadioSerialAddress = 0xB6EA;
inline constexpr std::uint16_t kRadioModelAddress = 0xB6F6;
inline constexpr std::array<std::uint16_t, 3> kRadioOptionAddresses = {0xB638, 0xB6FD, 0xB735};

// Request data in, reply data out: a reply of 255 data bytes fills [6..260].
using BusData = std::array<std::uint8_t, 261>;

// " #4 - Invalid Checksum" and the like; empty for 0 and unknown codes.
std::string_view bus_error_text(BusStatus status);

// A value read from the radio, with the status of the read: on a failure the
// value is whatever the reply buffer held.
template <typename T>
struct BusRead {
  BusStatus status = kBusOk;
  T value{};
};

class BusProtocol {
 public:
  BusProtocol(BusDriver& driver, BusDisplay& display) : driver_(driver), display_(display) {}

  // Connection state: the radio was told to use the fast speed / was stopped.
  bool fast_mode() const { return fast_mode_; }
  bool radio_stopped() const { return radio_stopped_; }

  // One request with data[0..n-1]; on success data[1..5] are reply bytes 1
  // to 5 and data[6..5+L] the reply data D1..DL.
  BusStatus bus_exchange(std::uint8_t n, std::uint8_t opcode, std::uint8_t length, std::uint16_t address,
                         BusData& data);
  // bus_exchange with a recovery pass; the reply data after D1 ends up from data[0] on.
  BusStatus bus_transaction(std::uint8_t n, std::uint8_t opcode, std::uint8_t length, std::uint16_t address,
                            BusData& data);

  void bus_set_slow();
  BusStatus bus_stop();
  BusStatus bus_set_radio_fast();
  BusStatus bus_set_radio_code7();
  // The status of the speed setting, the last step of the connection.
  BusStatus bus_connect_for_read();
  BusStatus bus_connect_for_write();
  // Returns the radio's answer to the reset.
  BusStatus bus_disconnect();
  BusStatus bus_comm_test();
  BusRead<std::uint8_t> bus_read_byte(std::uint16_t address);
  BusStatus bus_read_bytes(std::uint16_t address, std::span<std::uint8_t> destination);
  // destination.size() (at most 254) codeplug bytes from image offset `offset`;
  // on a failure destination gets what the reply buffer held.
  BusStatus bus_read_memory(std::uint16_t offset, std::span<std::uint8_t> destination);
  // source (at most 254 bytes) into the radio at image offset `offset`.
  BusStatus bus_write_memory(std::uint16_t offset, std::span<const std::uint8_t> source);
  BusRead<std::string> read_radio_serial();
  // which: 1 for the model family byte, 2 for the variant.
  BusRead<std::uint8_t> read_radio_model_bytes(int which);
  // The voted option byte, as unpacking reads it.
  BusRead<std::uint8_t> read_radio_options();

  void show_bus_error(BusStatus status);

  BusDriver& driver() { return driver_; }

 private:
  void clear_status_window() { display_.status_message(0, false); }
  // OP_SET_SPEED with the radio's speed code.
  BusStatus set_radio_speed(std::uint8_t speed_code);

  BusDriver& driver_;
  BusDisplay& display_;
  // The operations' request and reply buffer, and bus_read_bytes' own.
  BusData data_{};
  BusData read_data_{};
  bool port_problem_shown_ = false;
  bool fast_mode_ = false;
  bool radio_stopped_ = false;
};

}  // namespace orvk20::radio
