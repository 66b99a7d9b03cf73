#pragma once
// SAVE's file work without a screen, shared by the save dialog and the tools:
// under the table's lock, the radio's data file written and checked under a
// name of its own, the version before kept as the "B" file, the new file
// renamed over the old one (so that the data file is whole at every instant),
// and only then the radio's record. Also whether a backup copy follows.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "archive/store/archive_table.h"
#include "codeplug/image.h"
#include "platform/clock.h"
#include "platform/files.h"

namespace orvk20::archive {

enum class SaveOutcome {
  saved,
  invalid_serial,       // the codeplug holds no valid serial number
  no_table,             // the folder's table does not open (save_radio_to_folder)
  no_room,              // too little free space for the data file and its record
  locked,               // another program held the table past the wait
  unreadable_table,     // the table could not be read, or is no longer one of ours
  unusable_file_name,   // the radio's record names another file than its data file
  data_file_not_saved,  // the data file could not be written; nothing changed
  record_not_saved,     // the data file holds the codeplug; its record was not written
};

struct RadioSave {
  // The radio's model number as the technician sees it (the radio header's,
  // which p_unpk gives for an image), up to 16 characters.
  std::string model;
  std::string customer;  // up to 15 characters, blank-padded in the record
  platform::DateTime today;
  // The archive keeps the version saved before as the "B" file; the backup
  // copy does not.
  bool keep_previous = true;
  // Called before each block of the data file is written, from 1 to blocks.
  std::function<void(int block, int blocks)> progress;
};

struct RadioSaveResult {
  SaveOutcome outcome = SaveOutcome::saved;
  bool existed = false;   // the radio had a record before the save
  std::string file_name;  // the data file's name; the record's own with unusable_file_name
  std::string reason;     // why it was not saved, in words; empty when it was
  bool saved() const { return outcome == SaveOutcome::saved; }
  bool data_file_written() const { return saved() || outcome == SaveOutcome::record_not_saved; }
};

// Saves the radio whose codeplug is `image`, under the serial number the image
// holds, into the open table db of `directory` (as archive_directory gives
// it; empty: the current directory).
RadioSaveResult archive_save_radio(ArchiveDb& db, platform::Files& files, std::string_view directory,
                                   const codeplug::codeplug_image& image, const RadioSave& save);

// The same into the archive of a directory: opens its table (made first when
// there is none and create_table), checks the free space, saves and closes.
RadioSaveResult save_radio_to_folder(platform::Files& files, std::string_view directory,
                                     const codeplug::codeplug_image& image, const RadioSave& save, bool create_table,
                                     std::chrono::milliseconds lock_wait = kLockWait);

// Room on the disk of `directory` for a data file of `size` bytes and its record.
bool room_for_save(platform::Files& files, std::string_view directory, std::uint64_t size);

enum class BackupPlan { make, archive_not_on_fixed_disk, same_folder };
// Whether SAVE makes a backup copy after saving into the archive: only from a
// fixed disk, and never into the archive's own folder. Paths as typed.
BackupPlan backup_plan(platform::Files& files, std::string_view archive_path, std::string_view backup_path);
// Whether two typed archive paths lead to one host folder.
bool same_archive_folder(platform::Files& files, std::string_view a, std::string_view b);

}  // namespace orvk20::archive
