/*
 * Plays function keys into the GET/SAVE menu against a simulated radio and checks the outcome from
 * four sides: the screen, the session, the bytes on the wire and the files on disk. A test
 * attaches a radio or prepares a session, queues keys and calls run(), which gives false when the
 * keys run out and true when the menu is left. Session, platform and start directory last for the
 * whole test, so a second run() starts at the menu with whatever the first one left. Loops over
 * cases therefore have to clear the wire record or HISTORY themselves where they count in them.
 * The port problem tests go to the formatter and the bus directly, without the menu.
 */
#include <fstream>

#include "archive/store/dbf_layout.h"
#include "get_save_fixture.h"
#include "radio/screen_bus_display.h"

namespace orvk20::shell::testing {
namespace {

// Adds to the fixture a session with edits waiting and a way to count requests on the wire by
// opcode.
class LoadSave : public TransferFixture {
 protected:
  // `memory` read and then edited, its receive frequencies entered.
  void changes_pending(const radiosim::Memory& memory) {
    codeplug::codeplug_image image;
    std::copy(memory.begin(), memory.end(), image.begin());
    loaded(image);
    session.data.rx_freq_changed = {true, true};
    // Has to come after loaded(), which sets CP_LOADED; in the other order the edits would not
    // count as unsaved.
    session.codeplug_state = codeplug::CP_CHANGED;
  }
  // Counts the places where EOT, "00" and the opcode follow each other in what the program sent
  // since the record was last cleared. A repeated request counts again, so a reset tried five
  // times gives 5.
  std::size_t requests_with(const std::string& opcode_chars) {
    const auto w = wire();
    const std::string s(w.begin(), w.end());
    std::size_t n = 0;
    // The literal is split after \x04 because a hex escape takes in every hex digit that follows;
    // written as one piece, the two zeros would become part of the escape.
    for (auto at = s.find("\x04"
                          "00" +
                          opcode_chars);
         at != std::string::npos; at = s.find("\x04"
                                              "00" +
                                                  opcode_chars,
                                              at + 1))
      ++n;
    return n;
  }
};

// The empty wire shows that the refusal comes before any request, not from the radio.
TEST_F(LoadSave, F8WithNothingLoadedBeepsAndDoesNotArm) {
  radio(radiosim::builtin_image());
  fkeys({8});
  EXPECT_FALSE(run());
  EXPECT_TRUE(stopped_on("No Codeplug Data To Save"));
  EXPECT_TRUE(stopped_on("Operation Was Aborted"));
  EXPECT_EQ(platform.beeps(), 1);
  EXPECT_TRUE(wire().empty());
}

// After each READ a single F8 must bring only the first-press prompt. That no 59 request is ever
// sent shows that neither F8 started the transfer.
TEST_F(LoadSave, F8ThenF2ReadsAndDisarms) {
  radio(radiosim::builtin_image());
  fkeys({2, 8});
  EXPECT_FALSE(run());
  EXPECT_EQ(text(2, 42, 72), "Press F8 AGAIN To Program Radio");
  // The high bit of a text-mode attribute is blink. Note the argument order: attr() takes column
  // then row, text() takes row then columns.
  EXPECT_TRUE(attr(42, 2) & 0x80) << "blinking";
  fkeys({2, 8});
  EXPECT_FALSE(run());
  EXPECT_EQ(requests_with("79"), 128u);  // two READs of 64 blocks
  EXPECT_EQ(requests_with("59"), 0u);
  EXPECT_EQ(text(2, 42, 72), "Press F8 AGAIN To Program Radio");
}

// The first run reads and leaves by F10, which gives a loaded codeplug to edit; the later runs
// must neither send a byte nor touch that edit.
TEST_F(LoadSave, ReadWithUnsavedChangesAsksFirstAndF10LeavesAllAlone) {
  radio(radiosim::builtin_image());
  fkeys({2, 10});
  ASSERT_TRUE(run());
  session.data.timer_seconds[0] = 15;
  session.codeplug_state = codeplug::CP_CHANGED;
  const auto data = session.data;
  // Drops the traffic of the first READ, so that the empty wire checked at the end speaks only for
  // the runs after the edit.
  platform.serial_ports().line(1).clear_record();
  fkeys({2});
  EXPECT_FALSE(run());
  EXPECT_TRUE(stopped_on("Codeplug Modifications Have NOT Been"));
  EXPECT_TRUE(stopped_on("PROGRAMMED or SAVED and Will Be Lost"));
  fkeys({10, 10});
  EXPECT_TRUE(run());
  EXPECT_TRUE(wire().empty());
  EXPECT_EQ(session.data, data);
  EXPECT_EQ(session.codeplug_state, codeplug::CP_CHANGED);
}

// The blank codeplug stays in the session from run to run, so F8 and F7 are each refused on the
// same data that the READ warned about.
TEST_F(LoadSave, BlankModelNumberWarnsAfterReadAndStopsProgramAndSave) {
  radio(sample("blank-board.dta"));
  fkeys({2});
  EXPECT_FALSE(run());
  EXPECT_TRUE(stopped_on("In Order To Insure Proper Radio"));
  // A pop-up the script ends on is gone on the next run, which starts at the menu.
  fkeys({8});
  EXPECT_FALSE(run());
  EXPECT_TRUE(stopped_on("PROGRAM Operation Not Performed.  Model"));
  fkeys({7});
  EXPECT_FALSE(run());
  EXPECT_TRUE(stopped_on("SAVE Operation Not Performed.  Model"));
  EXPECT_EQ(requests_with("59"), 0u);
}

// All three faults strike during a READ. The session must still be CP_NONE with no base image
// afterwards: blocks that arrived before the failure are never taken over as a partial codeplug.
TEST_F(LoadSave, BusFaultsEndInTheNumberedErrorAndLeaveTheCodeplugAsItWas) {
  struct Case {
    const char* what;
    radiosim::Faults faults;
    const char* line1;
  };
  radiosim::Faults nak;
  nak.nak = {1000, 10};
  radiosim::Faults silent;
  silent.silent_after_blocks = 20;
  radiosim::Faults checksum;
  checksum.bad_checksum = {1000, 10};
  const Case cases[] = {
      {"negative acknowledge", nak, "Error Number   8 Has Occurred:"},
      {"radio stops answering", silent, "Error Number   2 Has Occurred:"},
      {"bad checksum", checksum, "Error Number   4 Has Occurred:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    radio(radiosim::builtin_image(), c.faults);
    fkeys({2});
    EXPECT_FALSE(run());
    EXPECT_TRUE(stopped_on(c.line1));
    EXPECT_TRUE(stopped_on("Serial Bus Error"));
    EXPECT_EQ(session.codeplug_state, codeplug::CP_NONE);
    EXPECT_FALSE(session.base_image);
    // The error pop-up went with the last run, so this F10 leaves the menu and the next case
    // starts with no keys left over.
    fkeys({10});
    EXPECT_TRUE(run());
  }
  // A READ that broke off leaves no copy behind, in any of the cases.
  EXPECT_TRUE(history().empty());
}

// The file name comes from the ten-character serial number: seven characters after the D, the last
// three as extension, so 2730000001 would give D2730000.001.
TEST_F(LoadSave, SaveIntoANewArchiveThenGetItBack) {
  const auto memory = radiosim::builtin_image();
  changes_pending(memory);
  // SAVE: create the table, save; the backup path is the archive's, so no backup.
  fkeys({7, 2, 8});
  EXPECT_FALSE(run());
  const std::string name =
      "D" + session.header.serial_number.substr(0, 7) + "." + session.header.serial_number.substr(7);
  const auto dir = std::filesystem::path(platform.directory());
  std::ifstream in(dir / name, std::ios::binary);
  const std::vector<std::uint8_t> saved(std::istreambuf_iterator<char>(in), {});
  ASSERT_EQ(saved.size(), 512u);
  // An empty table takes 194 bytes and one record 62, so this size means exactly one record was
  // added.
  EXPECT_EQ(std::filesystem::file_size(dir / "ORVK20M.DBF"), 194u + 62);
  EXPECT_EQ(session.codeplug_state, codeplug::CP_LOADED);

  // GET it back over a different codeplug.
  session.base_image.reset();
  // With the image and serial number gone, what is checked below can only have come from the
  // archive. The state is CP_LOADED after the SAVE, so GET has no unsaved changes to ask about.
  session.header.serial_number.clear();
  fkeys({3, 8});
  EXPECT_FALSE(run());
  ASSERT_TRUE(session.base_image);
  EXPECT_EQ(std::vector<std::uint8_t>(session.base_image->begin(), session.base_image->end()), saved);
  EXPECT_EQ(session.codeplug_state, codeplug::CP_LOADED);
}

// The disk takes the 194-byte table and then 300 of the data file's 512 bytes, so the failure
// falls in the middle of the data file.
TEST_F(LoadSave, SaveOntoAFullDiskLeavesTheCodeplugChanged) {
  changes_pending(radiosim::builtin_image());
  ASSERT_EQ(session.codeplug_state, codeplug::CP_CHANGED);
  // Room for the new table and part of the data file.
  platform.files().fill_disk_after(194 + 300);
  // SAVE: create the table, save, acknowledge the failure.
  fkeys({7, 2, 8, 2});
  EXPECT_FALSE(run());
  EXPECT_EQ(session.codeplug_state, codeplug::CP_CHANGED);
  // The data file comes first: without it, no record.
  EXPECT_EQ(std::filesystem::file_size(std::filesystem::path(platform.directory()) / "ORVK20M.DBF"), 194u);
  const std::string name =
      "D" + session.header.serial_number.substr(0, 7) + "." + session.header.serial_number.substr(7);
  // The 300 bytes that did fit must not stay behind as a truncated codeplug under a valid name.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(platform.directory()) / name));
}

TEST_F(LoadSave, GetFindsTheAttachedRadioWithF7) {
  const auto memory = radiosim::builtin_image();
  const std::string serial(memory.begin() + codeplug::offset::serial_number,
                           memory.begin() + codeplug::offset::serial_number + 10);
  // Builds one 62-byte table record: a space for "not deleted", 10 characters of serial number, 16
  // of filler, the 12-character file name, 8 of date and 15 spaces. A different length would shift
  // every record after it.
  const auto record = [](const std::string& s) {
    return " " + s + std::string(16, 'M') + "D" + s.substr(0, 7) + "." + s.substr(7) + "20240101" +
           std::string(15, ' ');
  };
  const auto header = archive::table_header(3);
  std::string table(header.begin(), header.end());
  // The attached radio's record stands last, so F7 has to pass two others to find it. The number
  // of records must match the 3 given to table_header.
  table += record("2730000001") + record("2730000002") + record(serial);
  const auto dir = std::filesystem::path(platform.directory());
  // The unnamed stream closes at the end of the statement, so the file is complete before the menu
  // opens it; the same goes for the data file below.
  std::ofstream(dir / "ORVK20M.DBF", std::ios::binary) << table;
  std::ofstream(dir / ("D" + serial.substr(0, 7) + "." + serial.substr(7)), std::ios::binary)
      .write(reinterpret_cast<const char*>(memory.data()), memory.size());

  // No radio yet: the serial number cannot be read.
  fkeys({3, 7});
  EXPECT_FALSE(run());
  EXPECT_TRUE(stopped_on("Archive File Not Found.")) << stopped;

  radio(memory);
  // F3 opens the archive, F7 goes to the record of the attached radio and F8 gets it.
  fkeys({3, 7, 8});
  EXPECT_FALSE(run());
  ASSERT_TRUE(session.base_image);
  EXPECT_TRUE(std::equal(memory.begin(), memory.end(), session.base_image->begin()));
  EXPECT_EQ(session.header.serial_number, serial);
}

// A PROGRAM that does not end well says what it left in the radio, after the error pop-up.
TEST_F(LoadSave, ProgramThatFailsPartWayOrIsNotRestartedSaysSo) {
  // The state tells how far the transfer came: a partly written radio leaves the changes pending,
  // while one that took every block but did not restart counts as programmed and gets its HISTORY
  // copy.
  struct Case {
    const char* what;
    radiosim::Faults faults;
    std::initializer_list<int> keys;
    const char* error;  // the numbered pop-up, passed with F2
    const char* line2;
    const char* line3;
    codeplug::CodeplugState state;
    std::size_t resets;
    bool kept;
  };
  // Five byte reads of the check and the serial number's read, then the blocks;
  // the reset is request 44 (nine requests of the checks, stop and speed, 32
  // writes), tried five times.
  const Case cases[] = {
      {"fails at block 11",
       {.silent_after_blocks = 6 + 10},
       {8, 8, 2},
       "Error Number   2 Has Occurred:",
       "The Radio Is Only Partly Programmed.",
       "It Must Be PROGRAMMED Again",
       codeplug::CP_CHANGED,
       0,
       false},
      {"reset never answered",
       {.lost_reply = {5, 44}},
       {8, 8},
       nullptr,
       "The Radio Did Not Restart After",
       "Programming.  Switch It Off And On",
       codeplug::CP_LOADED,
       5,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto memory = radiosim::builtin_image();
    changes_pending(memory);
    // Silence after 6 + 10 lets the six reads of the check and ten writes through, so block 11
    // fails and no reset is sent. For the lost reset, 9 + 1 + 1 + 32 = 43 requests go before it,
    // which makes it number 44.
    radio(memory, c.faults);
    // The 23 requests are counted per case, so those of the case before must not be in the record.
    platform.serial_ports().line(1).clear_record();
    fkeys(c.keys);
    EXPECT_FALSE(run());
    EXPECT_TRUE(stopped_on("!!!   WARNING   !!!")) << stopped;
    EXPECT_TRUE(stopped_on(c.line2)) << stopped;
    EXPECT_TRUE(stopped_on(c.line3)) << stopped;
    EXPECT_TRUE(stopped_on("Before It Is Used.")) << stopped;
    if (c.error) {
      EXPECT_FALSE(stopped_on(c.error)) << "the error pop-up came first and took its F2";
      // No key left over means the F2 was really used up by the error pop-up.
      EXPECT_EQ(platform.keyboard().pending(), 0u);
    }
    EXPECT_EQ(session.codeplug_state, c.state);
    EXPECT_EQ(requests_with("23"), c.resets);
    EXPECT_EQ(history().size(), c.kept ? 1u : 0u);
    // The start directory is shared by the cases; a copy left here would be counted in the next
    // one.
    std::filesystem::remove_all(std::filesystem::path(platform.directory()) / "HISTORY");
  }
}

// A READ whose every block came but whose reset went unanswered keeps the codeplug and
// says that the radio is still stopped.
TEST_F(LoadSave, ReadWhoseResetIsNotAnsweredSaysTheRadioDidNotRestart) {
  const auto memory = radiosim::builtin_image();
  radio(memory, {.lost_reply = {5, 2 + 64 + 1}});  // stop, speed, 64 reads, the reset five times
  fkeys({2});
  EXPECT_FALSE(run());
  EXPECT_TRUE(stopped_on("!!!   WARNING   !!!")) << stopped;
  EXPECT_TRUE(stopped_on("The Radio Did Not Restart After")) << stopped;
  EXPECT_TRUE(stopped_on("Reading.  Switch It Off And On")) << stopped;
  EXPECT_TRUE(stopped_on("Before It Is Used.")) << stopped;
  // Asks the simulated radio itself, so the warning is checked against its real state and not only
  // against the screen.
  EXPECT_TRUE(watched->core.stopped());
  EXPECT_EQ(requests_with("23"), 5u);
  EXPECT_EQ(session.codeplug_state, codeplug::CP_LOADED);
  ASSERT_TRUE(session.base_image);
  EXPECT_TRUE(std::equal(memory.begin(), memory.end(), session.base_image->begin()));
  EXPECT_EQ(history().size(), 1u);
  // The warning is gone with the last run, so this F2 starts another READ. The five lost replies,
  // requests 67 to 71, are behind it, and the run gets back to the menu.
  fkeys({2});
  EXPECT_FALSE(run());
  EXPECT_TRUE(stopped_on("GET / SAVE MENU")) << stopped;

  // A radio that answers its reset is not warned about.
  radio(memory);
  fkeys({2});
  EXPECT_FALSE(run());
  EXPECT_FALSE(stopped_on("The Radio Did Not Restart After")) << stopped;
  EXPECT_TRUE(stopped_on("GET / SAVE MENU")) << stopped;
}

// Only a PROGRAM that wrote every block and restarted the radio says it is done.
TEST_F(LoadSave, ACompletedProgramSaysSoInTheStatusArea) {
  // Each pop-up on the way takes one F2: none after success, one for the restart warning, two when
  // the bus error comes before the warning. Empty lines stand for status rows that must be blank.
  struct Case {
    const char* what;
    radiosim::Faults faults;
    bool history_blocked;
    std::initializer_list<int> keys;  // past the pop-ups, to the menu
    const char* line1;
    const char* line2;
  };
  const Case cases[] = {
      {"programmed", {}, false, {8, 8}, "Radio Programmed OK.", ""},
      {"programmed, no HISTORY copy",
       {},
       true,
       {8, 8},
       "Programmed OK. History Copy Not Kept:",
       "HISTORY is not a folder"},
      {"reset never answered", {.lost_reply = {5, 44}}, false, {8, 8, 2}, "", ""},
      {"fails at block 11", {.silent_after_blocks = 6 + 10}, false, {8, 8, 2, 2}, "", ""},
  };
  const auto history_place = std::filesystem::path(platform.directory()) / "HISTORY";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(history_place);
    if (c.history_blocked) std::ofstream(history_place) << "a file in the folder's place";
    const auto memory = radiosim::builtin_image();
    changes_pending(memory);
    radio(memory, c.faults);
    fkeys(c.keys);
    EXPECT_FALSE(run());
    EXPECT_TRUE(stopped_on("GET / SAVE MENU")) << stopped;
    // The expected text is padded to the full 38 columns, 42 to 79, so remains of an older message
    // fail the check too.
    EXPECT_EQ(text(4, 42, 79), (c.line1 + std::string(38, ' ')).substr(0, 38));
    EXPECT_EQ(text(5, 42, 79), (c.line2 + std::string(38, ' ')).substr(0, 38));
  }
  std::filesystem::remove_all(history_place);
}

// A HISTORY copy that cannot be kept never fails the transfer, and the status area says why.
TEST_F(LoadSave, HistoryThatCannotBeKeptIsToldAndTheTransferStands) {
  namespace fs = std::filesystem;
  const fs::path place = fs::path(platform.directory()) / "HISTORY";
  // The target of the link. It must stay empty, which shows that no copy was written through the
  // link to a place outside the start folder.
  const fs::path outside = platform::make_scratch_directory("orvk20-outside");
  struct Case {
    const char* what;
    std::function<void()> make;
    const char* why;
  };
  const Case cases[] = {
      {"a file in the folder's place", [&] { std::ofstream(place) << "a file in the folder's place"; },
       "HISTORY is not a folder"},
      {"a link out of the start folder", [&] { fs::create_directory_symlink(outside, place); },
       "HISTORY links out of the start folder"},
  };
  const auto memory = radiosim::builtin_image();
  for (const Case& c : cases) {
    fs::remove_all(place);
    c.make();
    // READ goes first and leaves the codeplug that PROGRAM then works on, with the same obstacle
    // still in place.
    for (const bool program : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (program ? ", PROGRAM" : ", READ"));
      if (program) {
        // The READ just before left the session at CP_LOADED, so an edit is made again to give
        // PROGRAM something to write.
        session.data.rx_freq_changed = {true, true};
        session.codeplug_state = codeplug::CP_CHANGED;
      }
      radio(memory);
      fkeys(program ? std::initializer_list<int>{8, 8} : std::initializer_list<int>{2});
      EXPECT_FALSE(run());
      EXPECT_TRUE(stopped_on("History Copy Not Kept:")) << stopped;
      EXPECT_TRUE(stopped_on(c.why)) << stopped;
      EXPECT_TRUE(stopped_on("GET / SAVE MENU")) << stopped;
      EXPECT_EQ(session.codeplug_state, codeplug::CP_LOADED);
      EXPECT_TRUE(fs::is_empty(outside));
    }
  }
  // For a symbolic link this removes the link and not its target, so the outside directory needs
  // its own removal.
  fs::remove_all(place);
  fs::remove_all(outside);
}

TEST_F(LoadSave, AnInvalidSerialNumberEndsTheRunCleanlyAndTheRadioIsKept) {
  auto memory = radiosim::builtin_image();
  // Path separators, dots, a space and a control character, as a damaged radio may hold.
  const std::string serial("..\\/A B\x01zz", 10);
  // Each character unfit for a file name is expected as an underscore in the HISTORY name: two
  // dots, a backslash and a slash give four, the space and the control character one each, hence
  // ____A_B_zz.
  std::copy(serial.begin(), serial.end(), memory.begin() + codeplug::offset::serial_number);
  radio(memory);
  fkeys({2});
  EXPECT_FALSE(run());
  EXPECT_TRUE(stopped_on("The Serial Number Of This Radio Is"));
  EXPECT_TRUE(stopped_on("Not Valid.  Program Cannot Continue."));
  // The new run starts at the menu, so the first F2 reads again and the second acknowledges the
  // pop-up, which ends the program.
  fkeys({2, 2});
  // run() catches only ScriptExhausted, so the end of the program comes through to here.
  try {
    run();
    ADD_FAILURE() << "the run went on";
  } catch (const platform::ProgramTerminated& end) {
    EXPECT_EQ(end.exit_status, 1);
  }
  EXPECT_FALSE(platform.serial_ports().is_open(1));
  EXPECT_EQ(platform.terminal_restores(), 1);
  // The codeplug is refused for the session although its bytes are kept in HISTORY.
  EXPECT_EQ(session.codeplug_state, codeplug::CP_NONE);
  const auto kept = history();
  EXPECT_EQ(kept.size(), 2u) << "one for each READ";
  for (const auto& [name, bytes] : kept) {
    EXPECT_TRUE(name.starts_with("____A_B_zz-")) << name;
    EXPECT_TRUE(name.ends_with("-READ.DTA")) << name;
    EXPECT_TRUE(std::equal(memory.begin(), memory.end(), bytes.begin(), bytes.end()));
  }
}

// The reason first, then as much of the device as fits; its end tells two adapters apart.
TEST(PortProblemLine, TheReasonComesFirstAndALongDeviceKeepsItsEnd) {
  struct Case {
    platform::PortProblem problem;
    const char* line;
  };
  const Case cases[] = {
      {{"Permission denied", "/dev/ttyUSB0"}, "Permission denied: /dev/ttyUSB0"},
      {{"Permission denied", "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0"},
       "Permission denied: ...85BI-if00-port0"},
      {{"No such file or directory", "/dev/ttyS1"}, "No such file or directory: /dev/ttyS1"},
      {{"No such file or directory", "/dev/ttyUSB10"}, "No such file or directory: ...tyUSB10"},
      {{"Inappropriate ioctl for device", "/home/tech/radio"}, "Inappropriate ioctl for device"},
  };
  // At 37 columns "Permission denied: " takes 19 and leaves 18, three dots and the last 15
  // characters of the device. "Inappropriate ioctl for device: " would leave only 5, and the
  // device is dropped altogether.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.problem.text());
    EXPECT_EQ(radio::port_problem_line(c.problem, 37), c.line);
  }
}

// Beside the bus error it caused, the second message line says why the port failed, and
// the text goes as soon as the port works, unless another message has taken its place.
TEST_F(LoadSave, APortFailureIsToldInTheMessageAreaUntilThePortWorks) {
  radio(radiosim::builtin_image());
  for (const bool replaced : {false, true}) {
    SCOPED_TRACE(replaced ? "another message meanwhile" : "alone");
    // A new link for each pass, so that no message or bus state of the first pass reaches the
    // second.
    RadioLink fresh{observed, ui, [] { return 1; }};
    fresh.display.message_lines("Attempting Serial Bus Recovery.", "");
    platform.serial_ports().refuse_open(
        1, {"Permission denied", "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0"});
    EXPECT_EQ(fresh.bus.bus_comm_test(), 5);
    // The area is columns 42 to 79 of rows 2 and 3; its last cell stays free so that it never scrolls.
    EXPECT_EQ(text(2, 42, 79), "Attempting Serial Bus Recovery.       ");
    EXPECT_EQ(text(3, 42, 79), "Permission denied: ...85BI-if00-port0 ");
    EXPECT_EQ(text(5, 42, 79), " #5 - Power Failure                   ");
    if (replaced) fresh.display.message_lines("Press F2 To Retry Or", " Press F10 To Abort.");

    // An empty problem lets the port open again.
    platform.serial_ports().refuse_open(1, {});
    EXPECT_EQ(fresh.bus.bus_comm_test(), 0);
    EXPECT_EQ(text(2, 42, 79),
              replaced ? "Press F2 To Retry Or                  " : "Attempting Serial Bus Recovery.       ");
    // Only the port's own text is cleared; a message that replaced it stays, and the first line is
    // left alone in both passes.
    EXPECT_EQ(text(3, 42, 79), replaced ? " Press F10 To Abort.                  " : std::string(38, ' '));
  }
}

TEST_F(LoadSave, AConnectionThatFailsStillTriesTheFirstBlock) {
  radiosim::Faults faults;
  faults.no_echo = true;
  radio(radiosim::builtin_image(), faults);
  std::string counter;
  // Runs at each EOT before the radio handles it and overwrites the text, so what remains is the
  // screen at the last request. It is set after radio(), which makes a new WatchedRadio.
  watched->on_request = [&] { counter = text(14, 24, 56); };
  fkeys({2});
  EXPECT_FALSE(run());
  EXPECT_TRUE(stopped_on("Error Number   5 Has Occurred:"));
  EXPECT_EQ(counter, "Reading Codeplug Block   1 of 64.") << "at the reset after the one block";
  EXPECT_EQ(session.codeplug_state, codeplug::CP_NONE);
  EXPECT_TRUE(history().empty());
}

}  // namespace
}  // namespace orvk20::shell::testing
