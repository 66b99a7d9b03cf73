#include "setup/config.h"

#include <algorithm>

#include "platform/dos_error_text.h"

namespace orvk20::setup {

namespace {
constexpr std::size_t kThirdPath = 10;
constexpr std::size_t kArchivePath = 76;
constexpr std::size_t kBackupPath = 142;
constexpr std::size_t kPathField = 66;  // length byte and 65 characters
static_assert(kPathMax < kPathField && kArchivePath == kThirdPath + kPathField &&
              kBackupPath == kArchivePath + kPathField);
constexpr std::size_t kComPort = 208;
constexpr std::size_t kOtherComPort = 210;

std::uint8_t* color_slot(ConfigRecord& r, std::size_t i) {
  return &r[2 + i];
}

void put_path(ConfigRecord& r, std::size_t offset, const std::string& path) {
  std::size_t n = std::min(path.size(), kPathMax);
  r[offset] = static_cast<std::uint8_t>(n);
  // Bytes after the text keep the zeros that encode_config starts with; the length byte tells
  // get_path where the text ends.
  std::copy_n(path.begin(), n, r.begin() + offset + 1);
}

std::string get_path(std::span<const std::uint8_t> bytes, std::size_t offset) {
  // A length above the field would overrun it; the file format stays as it is.
  std::size_t n = std::min<std::size_t>(bytes[offset], kPathMax);
  return std::string(bytes.begin() + offset + 1, bytes.begin() + offset + 1 + n);
}

// Low byte first: 0x0102 is stored as 02 01.
void put_word(ConfigRecord& r, std::size_t offset, std::uint16_t value) {
  r[offset] = value & 0xFF;
  r[offset + 1] = value >> 8;
}

std::uint16_t get_word(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return static_cast<std::uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

// The colour roles in file order.
std::array<std::uint8_t*, 8> roles(ui::ColorRoles& c) {
  return {&c.status_color,  &c.outline_color,   &c.text_color,  &c.title_color,
          &c.message_color, &c.highlight_color, &c.popup_color, &c.background_color};
}
}  // namespace

ConfigRecord encode_config(const Config& config) {
  ConfigRecord r{};
  ui::ColorRoles colors = config.colors;
  auto slots = roles(colors);
  for (std::size_t i = 0; i < slots.size(); ++i) *color_slot(r, i) = *slots[i];
  put_path(r, kThirdPath, config.third_path);
  put_path(r, kArchivePath, config.archive_path);
  put_path(r, kBackupPath, config.backup_path);
  put_word(r, kComPort, config.com_port);
  // The other one of ports 1 and 2: 1 gives 2, and 2 gives 1. decode_config does not read it back.
  put_word(r, kOtherComPort, static_cast<std::uint16_t>(3 - config.com_port));
  return r;
}

bool decode_config(std::span<const std::uint8_t> bytes, Config& config) {
  // Checked before anything is stored, so a short file leaves `config` as it was.
  if (bytes.size() < kConfigSize) return false;
  auto slots = roles(config.colors);
  for (std::size_t i = 0; i < slots.size(); ++i) *slots[i] = bytes[2 + i];
  config.third_path = get_path(bytes, kThirdPath);
  config.archive_path = get_path(bytes, kArchivePath);
  config.backup_path = get_path(bytes, kBackupPath);
  config.com_port = get_word(bytes, kComPort);
  return true;
}

bool load_config(platform::Files& files, Config& config) {
  platform::ReadResult file = files.read(kConfigFile, kConfigSize);
  return file.error == platform::dos_error::kNone && decode_config(file.bytes, config);
}

platform::Outcome save_config(platform::Files& files, const Config& config) {
  ConfigRecord record = encode_config(config);
  if (const int error = files.write(kConfigFile, record); error != platform::dos_error::kNone) {
    return platform::Outcome::failed(std::string(kConfigFile) + ": " + platform::dos_error_text(error), error);
  }
  return {};
}

void defaults(Config& config, int mode, bool monochrome) {
  // Matters only to kDefaultsAll and kDefaultsColors; the other modes name their own colour set or
  // leave the colours alone.
  const ui::ColorRoles& monitor = monochrome ? ui::kMonochromeDefaults : ui::kColorDefaults;
  switch (mode) {
    case kDefaultsAll:
      config.colors = monitor;
      [[fallthrough]];
    case kDefaultsPathsAndPort:
      config.archive_path.assign(kPathMax, ' ');
      config.backup_path.assign(kPathMax, ' ');
      config.third_path.assign(kPathMax, ' ');
      config.com_port = 1;
      break;
    case kDefaultsColors:
      config.colors = monitor;
      break;
    case kDefaultsMonochrome:
      config.colors = ui::kMonochromeDefaults;
      break;
    case kDefaultsColor:
      config.colors = ui::kColorDefaults;
      break;
    default:
      break;
  }
}

}  // namespace orvk20::setup
