#pragma once
// What the archive screens work with, handed down by the shell.
#include <cstdint>
#include <functional>
#include <string>

#include "archive/store/archive_table.h"
#include "codeplug/session.h"
#include "ui/ui.h"

namespace orvk20::archive {

struct ArchiveContext {
  ui::Ui& ui;
  codeplug::CodeplugSession& session;
  // The configuration's archive and backup paths, 64 characters each; the
  // screens edit them in place.
  std::string& archive_path;
  std::string& backup_path;
  // Reads the attached radio's serial number into `serial`; the bus status.
  std::function<std::int16_t(std::string& serial)> read_radio_serial;
  // Prints the list of records 0 to record_count - 1 of the open table.
  std::function<void(ArchiveDb& db, std::uint32_t record_count, int key_set)> print_archive_list;
};

}  // namespace orvk20::archive
