#include "platform/terminal_platform.h"

#include <langinfo.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/cp437.h"
#include "platform/data_folders.h"
#include "platform/host_clock.h"
#include "platform/host_printer_command.h"
#include "platform/linux_serial.h"
#include "platform/presenting_serial.h"
#include "platform/terminal_keys.h"
#include "platform/terminal_style.h"

// Last, so that its macros never meet the names of the headers above.
#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS
#include <curses.h>

namespace orvk20::platform {

namespace {

// The terminal's own line drawing (VT100 alternate characters) for the line
// and block characters, where the locale cannot show them. Double lines
// become single ones: the VT100 set has no others.
char line_drawing(char32_t ch) {
  constexpr std::string_view kDouble = "qxlllkkkmmmjjjtttuuuwwwvvvnnn";  // U+2550..U+256C
  if (ch >= 0x2550 && ch < 0x2550 + kDouble.size()) return kDouble[ch - 0x2550];
  switch (ch) {
    case 0x2500:
      return 'q';
    case 0x2502:
      return 'x';
    case 0x250C:
      return 'l';
    case 0x2510:
      return 'k';
    case 0x2514:
      return 'm';
    case 0x2518:
      return 'j';
    case 0x251C:
      return 't';
    case 0x2524:
      return 'u';
    case 0x252C:
      return 'w';
    case 0x2534:
      return 'v';
    case 0x253C:
      return 'n';
    case 0x2591:
    case 0x2592:
    case 0x2593:
      return 'a';
    case 0x2588:
    case 0x2580:
    case 0x2584:
    case 0x258C:
    case 0x2590:
      return '0';
    case 0x00B7:
    case 0x2219:
      return '~';
    case 0x00B0:
      return 'f';
    case 0x00B1:
      return 'g';
    case 0x2264:
      return 'y';
    case 0x2265:
      return 'z';
    case 0x03C0:
      return '{';
    case 0x00A3:
      return '}';
    case 0x2191:
    case 0x25B2:
      return '-';
    case 0x2193:
    case 0x25BC:
      return '.';
    case 0x2190:
    case 0x25C4:
      return ',';
    case 0x2192:
    case 0x25BA:
      return '+';
    case 0x2666:
      return '`';
    default:
      return 0;
  }
}

bool encodable(char32_t ch) {
  char buffer[MB_LEN_MAX];
  std::mbstate_t state{};
  return std::wcrtomb(buffer, static_cast<wchar_t>(ch), &state) != static_cast<std::size_t>(-1);
}

// A string capability of the terminal; empty where it has none.
std::string_view capability(const char* name) {
  const char* text = tigetstr(name);
  return text && text != reinterpret_cast<const char*>(-1) ? text : "";
}

// A capability with its numbers filled in.
std::string capability(const char* name, int first, int second = 0) {
  const std::string_view text = capability(name);
  const char* filled = text.empty() ? nullptr : tiparm(text.data(), first, second);
  return filled ? filled : "";
}

class TerminalVideo final : public Video {
 public:
  // After the terminal library has started.
  void start() {
    if (has_colors() && start_color() == OK) {
      if (COLORS >= 16 && COLOR_PAIRS >= 128) {
        depth_ = ColourDepth::sixteen;
      } else if (COLORS >= 8 && COLOR_PAIRS >= 64) {
        depth_ = ColourDepth::eight;
      }
    }
    if (depth_ != ColourDepth::none) {
      int foregrounds = depth_ == ColourDepth::sixteen ? 16 : 8;
      // Pair 0 is the terminal's own colours, not the PC's; where there is no
      // pair to spare it is made black on black, which dark grey on black
      // (bold black on eight colours) needs.
      pair_offset_ = COLOR_PAIRS > foregrounds * 8 ? 1 : 0;
      if (pair_offset_ == 0) assume_default_colors(COLOR_BLACK, COLOR_BLACK);
      for (int key = pair_offset_ ? 0 : 1; key < foregrounds * 8; ++key) {
        init_pair(static_cast<short>(key + pair_offset_), static_cast<short>(key % foregrounds),
                  static_cast<short>(key / foregrounds));
      }
    }
    bool utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    for (int byte = 0; byte < 256; ++byte) {
      char32_t ch = cp437_to_unicode(static_cast<std::uint8_t>(byte));
      Glyph& glyph = glyphs_[byte];
      if (utf8 || (ch >= 0x20 && ch < 0x7F)) {
        glyph = {static_cast<wchar_t>(ch), A_NORMAL};
      } else if (char acs = line_drawing(ch)) {
        glyph = {static_cast<wchar_t>(acs), A_ALTCHARSET};
      } else {
        glyph = {encodable(ch) ? static_cast<wchar_t>(ch) : L'?', A_NORMAL};
      }
    }
  }

  bool monochrome() const override { return depth_ == ColourDepth::none; }
  ColourDepth depth() const { return depth_; }

  // What put_cell sends for the character, as bytes.
  std::string glyph_bytes(std::uint8_t byte) const {
    const Glyph& glyph = glyphs_[byte];
    if (glyph.attr & A_ALTCHARSET) {
      const char ch = static_cast<char>(glyph.ch);
      const std::string_view pairs = capability("acsc");
      char shown = ch;
      for (std::size_t i = 0; i + 1 < pairs.size(); i += 2)
        if (pairs[i] == ch) shown = pairs[i + 1];
      return std::string(capability("smacs")) + shown + std::string(capability("rmacs"));
    }
    char buffer[MB_LEN_MAX];
    std::mbstate_t state{};
    const std::size_t n = std::wcrtomb(buffer, glyph.ch, &state);
    return n == static_cast<std::size_t>(-1) ? std::string("?") : std::string(buffer, n);
  }

  void present() override {
    if (!active_) return;
    int rows = 0;
    int columns = 0;
    getmaxyx(stdscr, rows, columns);
    too_small_ = rows < kScreenRows || columns < kScreenColumns;
    if (too_small_) return show_too_small(rows, columns);
    if (!clear_ && presented_ == version()) return;
    presented_ = version();
    if (clear_) werase(stdscr);
    clear_ = false;
    for (int row = 0; row < kScreenRows; ++row) {
      for (int column = 0; column < kScreenColumns; ++column) put_cell(column, row);
    }
    show_cursor_state(cursor_shown() ? 1 : 0);
    wmove(stdscr, std::clamp(cursor_row(), 0, kScreenRows - 1), std::clamp(cursor_column(), 0, kScreenColumns - 1));
    wrefresh(stdscr);
  }

  void resized() {
    clear_ = true;
    present();
  }
  bool too_small() const { return too_small_; }
  void stop() { active_ = false; }

 private:
  struct Glyph {
    wchar_t ch = L' ';
    attr_t attr = A_NORMAL;
  };

  void put_cell(int column, int row) {
    Cell cell = this->cell(column, row);
    TerminalStyle style = terminal_style(cell.attr, depth_);
    const Glyph& glyph = glyphs_[cell.ch];
    attr_t attr = glyph.attr;
    if (style.bold) attr |= A_BOLD;
    if (style.blink) attr |= A_BLINK;
    if (style.underline) attr |= A_UNDERLINE;
    if (style.reverse) attr |= A_REVERSE;
    int foregrounds = depth_ == ColourDepth::sixteen ? 16 : 8;
    int key = style.background * foregrounds + style.foreground;
    short pair = depth_ == ColourDepth::none ? 0 : static_cast<short>(key + pair_offset_);
    wchar_t text[2] = {style.invisible ? L' ' : glyph.ch, L'\0'};
    cchar_t shown;
    setcchar(&shown, text, attr, pair, nullptr);
    // The bottom-right cell reports an error although it is written.
    mvwadd_wch(stdscr, row, column, &shown);
  }

  void show_too_small(int rows, int columns) {
    werase(stdscr);
    std::string lines[] = {
        "ORVK20 needs a terminal of at least 80 x 25 characters.",
        "This one is " + std::to_string(columns) + " x " + std::to_string(rows) + ": please make it larger.",
    };
    // Grey on black, as pair 0 may be black on black.
    if (depth_ != ColourDepth::none) wattrset(stdscr, COLOR_PAIR(kGreyOnBlack + pair_offset_));
    for (int i = 0; i < 2; ++i) {
      int length = static_cast<int>(lines[i].size());
      mvwaddnstr(stdscr, rows / 2 - 1 + i, std::max(0, (columns - length) / 2), lines[i].c_str(), columns);
    }
    wattrset(stdscr, A_NORMAL);
    show_cursor_state(0);
    wrefresh(stdscr);
    clear_ = true;
  }

  void show_cursor_state(int state) {
    if (state != cursor_state_) curs_set(state);
    cursor_state_ = state;
  }

  static constexpr int kGreyOnBlack = 7;  // the key of ANSI 7 on 0, whatever the depth
  std::array<Glyph, 256> glyphs_{};
  ColourDepth depth_ = ColourDepth::none;
  int pair_offset_ = 1;
  bool active_ = true;
  std::optional<std::uint64_t> presented_;
  bool clear_ = true;
  bool too_small_ = false;
  int cursor_state_ = -1;
};

class TerminalKeyboard final : public Keyboard {
 public:
  explicit TerminalKeyboard(TerminalVideo& video) : video_(video) {}
  void set_escape_delay(int ms) { escape_delay_ms_ = ms; }

  std::uint8_t read_char() override {
    video_.present();
    for (;;) {
      if (std::optional<std::uint8_t> byte = decoder_.next()) return *byte;
      fetch(decoder_.pending() ? escape_delay_ms_ : -1);
    }
  }

  std::optional<std::uint8_t> poll_char() override {
    for (;;) {
      if (std::optional<std::uint8_t> byte = decoder_.next()) return byte;
      if (!fetch(0)) return std::nullopt;
    }
  }

 private:
  // Takes one input from the terminal into the decoder; false when nothing
  // came within the time-out (-1: wait as long as it takes).
  bool fetch(int timeout_ms) {
    wtimeout(stdscr, timeout_ms);
    wint_t ch = 0;
    int kind = wget_wch(stdscr, &ch);
    if (kind == ERR) {
      if (timeout_ms > 0) decoder_.escape_delay_passed();
      return false;
    }
    if (kind == KEY_CODE_YES && ch == KEY_RESIZE) {
      video_.resized();
    } else if (video_.too_small()) {
      // Typed blind, while the screen shows the request to enlarge it.
    } else if (kind == KEY_CODE_YES) {
      named(static_cast<int>(ch));
    } else {
      decoder_.character(static_cast<char32_t>(ch));
    }
    return true;
  }

  void named(int code) {
    if (code >= KEY_F(1) && code <= KEY_F(22)) return decoder_.function_key(code - KEY_F0);
    switch (code) {
      case KEY_HOME:
      case KEY_A1:
        return decoder_.named_key(NamedKey::home);
      case KEY_UP:
        return decoder_.named_key(NamedKey::up);
      case KEY_PPAGE:
      case KEY_A3:
        return decoder_.named_key(NamedKey::page_up);
      case KEY_LEFT:
        return decoder_.named_key(NamedKey::left);
      case KEY_RIGHT:
        return decoder_.named_key(NamedKey::right);
      case KEY_END:
      case KEY_C1:
        return decoder_.named_key(NamedKey::end);
      case KEY_DOWN:
        return decoder_.named_key(NamedKey::down);
      case KEY_NPAGE:
      case KEY_C3:
        return decoder_.named_key(NamedKey::page_down);
      case KEY_IC:
        return decoder_.named_key(NamedKey::insert);
      case KEY_DC:
        return decoder_.named_key(NamedKey::del);
      case KEY_BTAB:
        return decoder_.named_key(NamedKey::back_tab);
      case KEY_BACKSPACE:
        return decoder_.named_key(NamedKey::backspace);
      case KEY_ENTER:
        return decoder_.named_key(NamedKey::enter);
      default:
        return;  // keys the PC keyboard of the program did not have
    }
  }

  TerminalVideo& video_;
  KeyDecoder decoder_;
  int escape_delay_ms_ = escape_delay_ms(nullptr);
};

// Every pause shows the screen first.
class TerminalClock final : public HostClock {
 public:
  explicit TerminalClock(Video& video) : video_(video) {}
  void sleep_for(Duration d) override {
    video_.present();
    HostClock::sleep_for(d);
  }

 private:
  Video& video_;
};

// The run-time error code and text of a fatal signal, as the DOS run-time
// library reported its faults.
std::pair<int, std::string_view> run_time_error(int signo) {
  switch (signo) {
    case SIGFPE:
      return {200, "Division By Zero"};
    case SIGILL:
      return {216, "Invalid Instruction"};
    case SIGABRT:
      return {217, "Program Aborted"};
    default:
      return {216, "General Protection Fault"};
  }
}

constexpr std::array kTerminatingSignals{SIGTERM, SIGHUP, SIGINT, SIGQUIT};
constexpr std::array kFatalSignals{SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

TerminalPlatform* g_platform = nullptr;
std::atomic<FatalScreenBytes*> g_fatal_screen{nullptr};
std::array<struct sigaction, kTerminatingSignals.size() + kFatalSignals.size()> g_old_actions{};
stack_t g_old_stack{};
alignas(16) char g_signal_stack[64 * 1024];

}  // namespace

struct TerminalPlatform::Screen {
  TerminalVideo video;
  TerminalKeyboard keyboard{video};
  TerminalClock clock{video};
  SCREEN* curses = nullptr;
  termios saved{};
  std::string reset;  // what leaving the terminal library sends, for signal handlers
  std::atomic<bool> active{false};
  std::atomic<bool> hooks_ran{false};

  // Async-signal-safe: the prepared reset sequence and the saved modes.
  void emergency_restore() {
    if (!active.exchange(false)) return;
    video.stop();
    [[maybe_unused]] ssize_t ignored = ::write(STDOUT_FILENO, reset.data(), reset.size());
    tcsetattr(STDIN_FILENO, TCSADRAIN, &saved);
  }
};

std::unique_ptr<TerminalPlatform> TerminalPlatform::create() {
  auto refuse = [](const std::string& why) {
    std::fprintf(stderr, "orvk20: %s\n", why.c_str());
    return nullptr;
  };
  if (g_platform) return refuse("the terminal is in use by another TerminalPlatform");
  std::error_code ec;
  std::string start = std::filesystem::current_path(ec).string();
  if (ec) return refuse("cannot tell the current directory: " + ec.message());
  std::optional<DriveMap> drives;
  const char* drives_setting = std::getenv("ORVK20_DRIVES");
  if (drives_setting && *drives_setting) {
    drives = DriveMap::parse(drives_setting, start);
    if (!drives) {
      return refuse(std::string("ORVK20_DRIVES is malformed: \"") + drives_setting +
                    "\" (expected for example \"C=/srv/orvk20;A=/media/floppy:removable\")");
    }
  } else {
    drives.emplace(start);
  }
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    return refuse("standard input and output must be a terminal");
  }
  std::string trace_error;
  std::unique_ptr<SerialPorts> serial = make_linux_serial_ports(serial_config_from_environment(), trace_error);
  // Said before the screen is taken, so that it is there after the run.
  if (!trace_error.empty()) std::fprintf(stderr, "orvk20: ORVK20_TRACE: %s\n", trace_error.c_str());
  try {
    return std::unique_ptr<TerminalPlatform>(new TerminalPlatform(std::move(*drives), std::move(serial)));
  } catch (const std::runtime_error& error) {
    return refuse(error.what());
  }
}

TerminalPlatform::TerminalPlatform(DriveMap drives, std::unique_ptr<SerialPorts> serial)
    : files_(std::move(drives), critical_, data_folders_from_environment()), screen_(std::make_unique<Screen>()) {
  printer_ =
      make_host_printer(printer_target_from_environment(
                            files_.host_path("ORVK20.PRN").value_or(files_.drives().start_directory() + "/ORVK20.PRN")),
                        critical_, screen_->clock);
  // A job half-handed to a command must not print after the program is gone.
  add_exit_hook(&end_running_print_command);
  serial_ = std::make_unique<PresentingSerialPorts>(std::move(serial), screen_->video);
  std::setlocale(LC_ALL, "");
  tcgetattr(STDIN_FILENO, &screen_->saved);
  screen_->curses = newterm(nullptr, stdout, stdin);
  const char* term = std::getenv("TERM");
  const std::string term_named = std::string("the terminal type \"") + (term ? term : "") + "\"";
  if (!screen_->curses) throw std::runtime_error("cannot use " + term_named);
  // The forms need a cursor that can be placed anywhere on a screen that stays.
  if (capability("cup").empty() || tigetflag("hc") > 0) {
    endwin();
    delscreen(screen_->curses);
    tcsetattr(STDIN_FILENO, TCSADRAIN, &screen_->saved);
    throw std::runtime_error("cannot use " + term_named +
                             ": it cannot place the cursor (use a full-screen terminal such as xterm, linux or vt100)");
  }
  set_term(screen_->curses);
  screen_->active = true;
  const int escape_delay = escape_delay_ms(std::getenv("ESCDELAY"));
  set_escdelay(escape_delay);
  screen_->keyboard.set_escape_delay(escape_delay);
  cbreak();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  screen_->video.start();
  for (const char* name : {"sgr0", "op", "cnorm", "rmkx", "rmcup"}) screen_->reset += capability(name);

  g_platform = this;
  stack_t stack{};
  stack.ss_sp = g_signal_stack;
  stack.ss_size = sizeof g_signal_stack;
  sigaltstack(&stack, &g_old_stack);
  std::size_t slot = 0;
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  for (int signo : kTerminatingSignals) sigaddset(&action.sa_mask, signo);
  action.sa_handler = &TerminalPlatform::on_terminating_signal;
  for (int signo : kTerminatingSignals) sigaction(signo, &action, &g_old_actions[slot++]);
  // A fault inside the fatal handler must reach the handler again, which then
  // gives up at once.
  action.sa_handler = &TerminalPlatform::on_fatal_signal;
  action.sa_flags = SA_ONSTACK | SA_NODEFER;
  for (int signo : kFatalSignals) sigaction(signo, &action, &g_old_actions[slot++]);
}

TerminalPlatform::~TerminalPlatform() {
  run_exit_hooks();
  restore_terminal();
  g_platform = nullptr;
  g_fatal_screen = nullptr;
  std::size_t slot = 0;
  for (int signo : kTerminatingSignals) sigaction(signo, &g_old_actions[slot++], nullptr);
  for (int signo : kFatalSignals) sigaction(signo, &g_old_actions[slot++], nullptr);
  sigaltstack(&g_old_stack, nullptr);
  delscreen(screen_->curses);
}

Video& TerminalPlatform::video() {
  return screen_->video;
}
Keyboard& TerminalPlatform::keyboard() {
  return screen_->keyboard;
}
Clock& TerminalPlatform::clock() {
  return screen_->clock;
}

void TerminalPlatform::beep() {
  if (screen_->active) ::beep();
}

void TerminalPlatform::set_break_checking(bool on) {
  break_checking_ = on;
  if (!screen_->active) return;
  if (on) {
    noraw();
    cbreak();
  } else {
    raw();
  }
}

void TerminalPlatform::restore_terminal() {
  if (!screen_->active) return;
  screen_->video.stop();
  endwin();
  tcsetattr(STDIN_FILENO, TCSADRAIN, &screen_->saved);
  screen_->active = false;
}

void TerminalPlatform::end_run(int exit_status) {
  run_exit_hooks();
  restore_terminal();
  std::exit(exit_status);
}

void TerminalPlatform::add_exit_hook(std::function<void()> hook) {
  exit_hooks_.push_back(std::move(hook));
}

void TerminalPlatform::run_exit_hooks() {
  if (screen_->hooks_ran.exchange(true)) return;
  for (auto hook = exit_hooks_.rbegin(); hook != exit_hooks_.rend(); ++hook) (*hook)();
}

void TerminalPlatform::on_terminating_signal(int signo) {
  if (TerminalPlatform* platform = g_platform) {
    platform->run_exit_hooks();
    platform->screen_->emergency_restore();
  }
  _exit(128 + signo);
}

void TerminalPlatform::prepare_fatal_screen(const FatalScreen& screen) {
  if (!screen_->active) return;
  const TerminalVideo& video = screen_->video;
  TerminalCodes codes;
  codes.depth = video.depth();
  codes.move = [](int column, int row) { return capability("cup", row, column); };
  codes.style = [depth = codes.depth](const TerminalStyle& style) {
    std::string out(capability("sgr0"));
    if (style.bold) out += capability("bold");
    if (style.blink) out += capability("blink");
    if (style.underline) out += capability("smul");
    if (style.reverse) out += capability("rev");
    if (style.invisible) out += capability("invis");
    if (depth != ColourDepth::none) {
      out += capability("setaf", style.foreground);
      out += capability("setab", style.background);
    }
    return out;
  };
  codes.glyph = [&video](std::uint8_t ch) { return video.glyph_bytes(ch); };
  codes.begin = capability("civis");
  codes.end = std::string(capability("sgr0")) + std::string(capability("clear"));
  auto next = std::make_unique<FatalScreenBytes>(screen, codes);
  // A fault from now on finds a whole screen, the old one or the new.
  g_fatal_screen = next.get();
  fatal_screen_ = std::move(next);
}

namespace {

void write_all(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

// One key, an escape sequence counting as one; what is left of it is dropped.
void read_one_key() {
  termios mode{};
  if (tcgetattr(STDIN_FILENO, &mode) == 0) {
    mode.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    mode.c_cc[VMIN] = 1;
    mode.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &mode);
  }
  for (;;) {
    pollfd ready{STDIN_FILENO, POLLIN, 0};
    if (::poll(&ready, 1, -1) < 0 && errno != EINTR) return;
    char key[32];
    const ssize_t n = ::read(STDIN_FILENO, key, sizeof key);
    if (n >= 0 || (errno != EINTR && errno != EAGAIN)) break;
  }
  tcflush(STDIN_FILENO, TCIFLUSH);
}

}  // namespace

// Only async-signal-safe calls from here on: the screen was made at start-up.
void TerminalPlatform::on_fatal_signal(int signo) {
  static std::atomic<bool> entered{false};
  TerminalPlatform* platform = g_platform;
  if (platform && !entered.exchange(true)) {
    FatalScreenBytes* screen = g_fatal_screen;
    if (screen && platform->screen_->active) {
      platform->screen_->video.stop();
      const auto [code, message] = run_time_error(signo);
      write_all(screen->fill(code, message));
      read_one_key();
      write_all(screen->end());
      platform->run_exit_hooks();
      platform->screen_->emergency_restore();
      _exit(screen->exit_status());
    }
  }
  if (platform) {
    platform->run_exit_hooks();
    platform->screen_->emergency_restore();
  }
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigaction(signo, &fallback, nullptr);
  raise(signo);
}

}  // namespace orvk20::platform
