#pragma once
// Opening an archive in a directory the technician names: the path line, its
// edit-and-open loop, the creation of a missing table, the free-space check.
#include <cstdint>
#include <string>
#include <string_view>

#include "archive/archive_context.h"
#include "archive/store/archive_table.h"

namespace orvk20::archive {

// Status of archive_open_path; any other value is the DOS error of the
// directory check.
inline constexpr int kOpenOk = 0;
inline constexpr int kOpenNotFound = 1;
inline constexpr int kOpenSlash = 2;
inline constexpr int kOpenInvalid = 3;
inline constexpr int kOpenEmpty = 9;

struct OpenResult {
  int status = kOpenOk;
  std::int64_t last = -1;  // record count - 1
  // With kOpenNotFound: no file is there, so one may be created.
  bool table_missing = false;
  std::string table;  // the table's DOS path
};

// Builds the table's path from the typed directory and opens it; shows why
// it did not open in the status area.
OpenResult archive_open_path(ArchiveContext& ctx, ArchiveDb& db, std::string_view path);

// Blanks the rows of the selection screen's list.
void clear_list_area(ui::Screen& screen);

// Who runs the loop decides the path line, the help topic and what an empty
// or missing table means.
enum class ArchiveCaller { select, save, backup, list };

// "Archive Path: " (or the backup screen's "Backup  Path: ") and the path.
void draw_path_line(ArchiveContext& ctx, ArchiveCaller caller, std::string_view path);

// Draws the path line, lets the technician edit the path (unless open_first)
// and opens the table, again and again until one opens or F10 or Esc leaves.
// True with the table open in db.
bool choose_archive(ArchiveContext& ctx, ArchiveCaller caller, std::string& path, bool open_first, ArchiveDb& db,
                    std::int64_t& last);

// The pop-up offering a new table; F2 creates it. kOpenSlash when declined.
int create_archive_dialog(ArchiveContext& ctx, std::string_view table, int key_set);

// Room on the path's disk for a data file of `size` bytes and its record.
bool enough_disk_space(ArchiveContext& ctx, std::string_view path, std::uint64_t size);

}  // namespace orvk20::archive
