/*
 * Reads and writes tty settings through the kernel's termios2 calls, which take the speed as a
 * plain number. Setting a line is a read, a change of selected flags and a write back, so the rest
 * of the device's setting survives. Saving and restoring copy the whole structure as raw bytes,
 * which keeps the kernel's type out of the callers' sight.
 */
#include "platform/linux_serial_termios2.h"

#include <asm/ioctls.h>
#include <asm/termbits.h>
#include <linux/serial.h>
#include <sys/ioctl.h>

#include <cerrno>
#include <cstring>

namespace orvk20::platform::tty {

// save() and restore() copy a whole termios2, so the byte array must be able to hold one.
static_assert(sizeof(termios2) <= sizeof(Saved::bytes));

namespace {

int get(int fd, termios2& t) {
  return ::ioctl(fd, TCGETS2, &t) == 0 ? 0 : errno;
}
int put(int fd, const termios2& t) {
  // TCSETS2 takes effect at once, without waiting for queued output to drain.
  return ::ioctl(fd, TCSETS2, &t) == 0 ? 0 : errno;
}

}  // namespace

int save(int fd, Saved& out) {
  termios2 t{};
  if (const int e = get(fd, t)) return e;
  std::memcpy(out.bytes, &t, sizeof t);
  return 0;
}

int restore(int fd, const Saved& saved) {
  termios2 t{};
  std::memcpy(&t, saved.bytes, sizeof t);
  return put(fd, t);
}

int set_raw_line(int fd, const LineFormat& f) {
  termios2 t{};
  if (const int e = get(fd, t)) return e;
  // IGNBRK and IGNPAR would discard the breaks and errors that are to be marked, and ISTRIP would
  // cut the eighth bit, 0xFF included.
  t.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | IGNPAR | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF | IXANY |
                                      IMAXBEL | IUCLC);
  t.c_iflag |= INPCK | PARMRK;
  t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  // Modem lines stay as the port opened them: HUPCL is left alone.
  t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS | CBAUD | (CBAUD << IBSHIFT));
  // BOTHER makes the kernel take the speed from c_ospeed, and shifted by IBSHIFT from c_ispeed.
  // CLOCAL ignores the modem status lines.
  t.c_cflag |= CLOCAL | CREAD | BOTHER | (BOTHER << IBSHIFT);
  switch (f.data_bits) {
    case 5:
      t.c_cflag |= CS5;
      break;
    case 6:
      t.c_cflag |= CS6;
      break;
    case 7:
      t.c_cflag |= CS7;
      break;
    // Widths other than 5, 6 and 7 are set as 8 bits.
    default:
      t.c_cflag |= CS8;
      break;
  }
  switch (f.parity) {
    case Parity::none:
      break;
    case Parity::even:
      t.c_cflag |= PARENB;
      break;
    case Parity::odd:
      t.c_cflag |= PARENB | PARODD;
      break;
    // CMSPAR fixes the parity bit: at 0 for space, and at 1 with PARODD for mark.
    case Parity::space:
      t.c_cflag |= PARENB | CMSPAR;
      break;
    case Parity::mark:
      t.c_cflag |= PARENB | CMSPAR | PARODD;
      break;
  }
  if (f.stop_bits == 2) t.c_cflag |= CSTOPB;
  t.c_ispeed = t.c_ospeed = f.baud;
  // With both at 0 a read returns at once, even with nothing to give.
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  return put(fd, t);
}

std::optional<std::uint32_t> speed(int fd) {
  termios2 t{};
  if (get(fd, t)) return std::nullopt;
  return t.c_ospeed;
}

std::optional<ErrorCounts> error_counts(int fd) {
  serial_icounter_struct c{};
  if (::ioctl(fd, TIOCGICOUNT, &c) != 0) return std::nullopt;
  // A break is marked in the input like a framing error, so the two are added. The cast comes
  // first, so the sum is made in 64 bits.
  return ErrorCounts{static_cast<std::uint64_t>(c.parity), static_cast<std::uint64_t>(c.frame) + c.brk,
                     static_cast<std::uint64_t>(c.overrun) + c.buf_overrun};
}

}  // namespace orvk20::platform::tty
