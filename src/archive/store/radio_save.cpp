/*
 * Saves a radio's codeplug as a data file plus a record in the archive table, and decides whether
 * there is room and whether a backup copy should follow. save_radio_to_folder prepares the table
 * and hands over to archive_save_radio, which passes a DataFileWrite to archive_db_save as the
 * step that writes the file. That step writes an unfinished file, reads it back, copies the
 * previous version and renames, in that order, so a failure before the rename leaves the old data
 * file in place. The resulting code is then turned into a SaveOutcome with a reason in words.
 */
#include "archive/store/radio_save.h"

#include <memory>
#include <optional>
#include <vector>

#include "archive/store/archive_paths.h"
#include "codeplug/serial.h"
#include "codeplug/unpack.h"
#include "platform/dos_error_text.h"

namespace orvk20::archive {

namespace {

using platform::dos_error::kNone;

constexpr std::size_t kBlock = 256;
// The division drops a remainder, so the image size has to be a multiple of 256 for write_checked
// to write it whole.
constexpr int kBlocks = static_cast<int>(codeplug::kImageSize / kBlock);
// The new data file is written under the data file's name with one of these
// as its first letter, which no record's name has: the first one free, so
// that every save has its own.
constexpr std::string_view kUnfinishedLetters = "$0123456789";
// A previous version larger than this is no data file of ours.
constexpr std::size_t kLargestKept = 64 * 1024;

std::string digits(int value, std::size_t width) {
  std::string text = std::to_string(value);
  return text.size() >= width ? text : std::string(width - text.size(), '0') + text;
}

std::string entry_date_of(const platform::DateTime& day) {
  return digits(day.month, 2) + "-" + digits(day.day, 2) + "-" + digits(day.year, 4);
}

// Writes every block, makes it durable and reads it back.
int write_checked(platform::OpenFile& file, const codeplug::codeplug_image& image, const RadioSave& save) {
  for (int block = 0; block < kBlocks; ++block) {
    if (save.progress) save.progress(block + 1, kBlocks);
    const int error = file.write_at(block * kBlock, std::span(image).subspan(block * kBlock, kBlock));
    if (error != kNone) return error;
  }
  // The sync has to succeed while the file still has its unfinished name; otherwise the rename
  // could put the data file's name on bytes not yet on the disk.
  if (const int error = file.sync(); error != kNone) return error;
  codeplug::codeplug_image back;
  std::size_t got = 0;
  const int error = file.read_at(0, back, got);
  if (error != kNone) return error;
  // The size test catches extra bytes after the image, which the read into back can't show. A
  // difference without a system error is reported as kGeneralFailure.
  return file.size() == back.size() && got == back.size() && back == image ? kNone
                                                                           : platform::dos_error::kGeneralFailure;
}

// The data file's whole life in one save, with the table locked by the caller.
class DataFileWrite {
 public:
  // Files, image and save are held by reference and must outlive this object; only the directory
  // is copied.
  DataFileWrite(platform::Files& files, std::string_view directory, const codeplug::codeplug_image& image,
                const RadioSave& save)
      : files_(files), directory_(directory), image_(image), save_(save) {}

  platform::Outcome operator()(const std::string& name) {
    const std::string path = file_in(directory_, name);
    std::string unfinished;
    if (platform::Outcome written = write_unfinished(path, unfinished); !written) return written;
    if (platform::Outcome placed = place(unfinished, path); !placed) {
      files_.remove(unfinished);
      return placed;
    }
    // Only now that the data file is whole: saves that ended before their rename.
    for (const std::string& leftover : leftovers_) files_.remove(leftover);
    return {};
  }

 private:
  static platform::Outcome fail(std::string_view what, int error) {
    return platform::Outcome::failed(std::string(what) + ": " + platform::dos_error_text(error), error);
  }

  // The first name free; when a run of crashes has taken them all, and a
  // data file is there (whole, as it only ever comes by a rename), they go.
  platform::Result<std::unique_ptr<platform::OpenFile>> open_unfinished(const std::string& path,
                                                                        std::string& unfinished) {
    // Opening with create_new is both the test and the claim on a name, so two saves can't end up
    // sharing one file. kFileExists notes the name as a leftover and moves on to the next letter;
    // any other error ends the search at once.
    platform::Outcome taken;
    for (const char letter : kUnfinishedLetters) {
      unfinished = with_first_letter(path, letter);
      auto file = files_.open(unfinished, platform::OpenMode::create_new);
      if (file || file.code() != platform::dos_error::kFileExists) return file;
      taken = file.outcome();
      leftovers_.push_back(unfinished);
    }
    // All 11 names are taken. Without a data file, one of them could hold the only copy of the
    // codeplug, so nothing is deleted and the last kFileExists is returned.
    if (!files_.exists(path)) return taken;
    for (const std::string& leftover : leftovers_) files_.remove(leftover);
    // The first of these names is about to be used again, so it must not stay on the list that
    // operator() deletes from.
    leftovers_.clear();
    unfinished = with_first_letter(path, kUnfinishedLetters[0]);
    return files_.open(unfinished, platform::OpenMode::create_new);
  }

  platform::Outcome write_unfinished(const std::string& path, std::string& unfinished) {
    auto opened = open_unfinished(path, unfinished);
    if (!opened) return fail(unfinished, opened.code());
    std::unique_ptr<platform::OpenFile> file = std::move(*opened);
    const int error = write_checked(*file, image_, save_);
    // Closed before the remove below or the rename in place, since the system may refuse both for
    // an open file.
    file.reset();
    if (error == kNone) return {};
    files_.remove(unfinished);
    return fail(unfinished, error);
  }

  // The whole unfinished file under the data file's name, the one before kept.
  platform::Outcome place(const std::string& unfinished, const std::string& path) {
    // The copy must come first, because the rename replaces the old contents. If it fails, the
    // save stops with the old data file untouched.
    if (platform::Outcome kept = keep_previous(path); !kept) return kept;
    const int error = files_.rename(unfinished, path);
    return error == kNone ? platform::Outcome() : fail(path, error);
  }

  // The data file stays where it is; the "B" file becomes a copy of it.
  platform::Outcome keep_previous(const std::string& path) {
    if (!save_.keep_previous) return {};
    // Asking for one byte over the limit tells a file of exactly 65536 bytes, which is kept, from
    // a larger one, which yields 65537 and is refused rather than kept cut short.
    platform::ReadResult old = files_.read(path, kLargestKept + 1);
    if (old.error == platform::dos_error::kFileNotFound) return {};
    if (old.error != kNone) return fail(path, old.error);
    if (old.bytes.size() > kLargestKept) return fail(path, platform::dos_error::kAccessDenied);
    const std::string previous = with_first_letter(path, kPreviousLetter);
    const int error = files_.write(previous, old.bytes);
    return error == kNone ? platform::Outcome() : fail(previous, error);
  }

  platform::Files& files_;
  std::string directory_;
  const codeplug::codeplug_image& image_;
  const RadioSave& save_;
  std::vector<std::string> leftovers_;
};

RadioSaveResult refused(SaveOutcome outcome, std::string reason) {
  RadioSaveResult result;
  result.outcome = outcome;
  result.reason = std::move(reason);
  return result;
}

}  // namespace

RadioSaveResult archive_save_radio(ArchiveDb& db, platform::Files& files, std::string_view directory,
                                   const codeplug::codeplug_image& image, const RadioSave& save) {
  const std::string serial = codeplug::image_serial_number(image);
  if (!codeplug::serial_number_valid(serial)) {
    return refused(SaveOutcome::invalid_serial, "the codeplug holds no valid serial number");
  }
  // The file name starts empty and is read back after archive_db_save, also when that failed, as
  // the reason for an unusable name quotes it.
  archive_entry entry{serial, fixed_width(save.model, 16), "", entry_date_of(save.today),
                      fixed_width(save.customer, 15)};
  DataFileWrite write(files, directory, image, save);
  RadioSaveResult result;
  const platform::Outcome saved = archive_db_save(db, entry, result.existed, std::ref(write));
  result.file_name = entry.file_name;
  if (saved) return result;
  switch (saved.code()) {
    case kDbLocked:
      result.outcome = SaveOutcome::locked;
      result.reason = "the archive table is in use on another PC";
      break;
    case kDbUnusableName:
      result.outcome = SaveOutcome::unusable_file_name;
      result.reason = "the radio's record names \"" + entry.file_name + "\", not its data file " +
                      data_file_name(serial, kDataLetter);
      break;
    case kDbDataNotSaved:
      result.outcome = SaveOutcome::data_file_not_saved;
      result.reason = saved.reason();
      break;
    // Here the data file is already in place, so data_file_written() is true although the save as
    // a whole failed.
    case kDbRecordNotSaved:
      result.outcome = SaveOutcome::record_not_saved;
      result.reason = saved.reason().empty() ? "the radio's record could not be written" : saved.reason();
      break;
    default:
      result.outcome = SaveOutcome::unreadable_table;
      result.reason = "the archive table could not be read";
      break;
  }
  return result;
}

RadioSaveResult save_radio_to_folder(platform::Files& files, std::string_view directory,
                                     const codeplug::codeplug_image& image, const RadioSave& save, bool create_table,
                                     std::chrono::milliseconds lock_wait) {
  const std::string table = file_in(directory, kTableName);
  if (create_table) {
    const auto created = archive_db_create(files, table);
    if (!created) return refused(SaveOutcome::no_table, table + ": " + created.reason());
  }
  ArchiveDb db;
  db.lock_wait = lock_wait;
  if (const platform::Outcome opened = archive_db_open(db, files, table); !opened) {
    return refused(SaveOutcome::no_table, opened.code() == kDbInvalid ? table + " is not a valid archive table"
                                                                      : table + ": " + opened.reason());
  }
  if (!room_for_save(files, directory, kDataFileSize)) {
    return refused(SaveOutcome::no_room, "too little free space for the data file and its record");
  }
  return archive_save_radio(db, files, directory, image, save);
}

bool room_for_save(platform::Files& files, std::string_view directory, std::uint64_t size) {
  const platform::FreeSpace free = files.free_space(directory);
  // A failed query counts as no room, so save_radio_to_folder stops before it touches the data
  // file.
  return free.error == kNone && free.bytes >= size + kSpaceMargin;
}

bool same_archive_folder(platform::Files& files, std::string_view a, std::string_view b) {
  const auto table_of = [&](std::string_view typed) -> std::optional<std::string> {
    const std::optional<std::string> directory = archive_directory(typed);
    if (!directory) return std::nullopt;
    return files.host_path(file_in(*directory, kTableName));
  };
  const std::optional<std::string> first = table_of(a);
  // Testing first keeps two paths that can't be resolved from counting as the same folder, as two
  // empty optionals compare equal.
  return first && first == table_of(b);
}

BackupPlan backup_plan(platform::Files& files, std::string_view archive_path, std::string_view backup_path) {
  const platform::DriveInfo drive = files.drive_info(path_drive(archive_path, files.current_drive()));
  // A drive that can't be queried is treated like a removable one. This comes before the folder
  // comparison, so a removable archive gets this answer even when both paths match.
  if (drive.error != kNone || drive.removable) return BackupPlan::archive_not_on_fixed_disk;
  if (same_archive_folder(files, archive_path, backup_path)) return BackupPlan::same_folder;
  return BackupPlan::make;
}

}  // namespace orvk20::archive
