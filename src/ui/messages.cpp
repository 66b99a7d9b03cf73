/*
 * Turns a message number into the two lines of text it stands for. One table holds the prompts and
 * another the statuses, and a lookup function for each checks the number and then hands out one
 * pair of views. The tables are constant and private to this source, so the lookups share no
 * changing state and can be called in any order. The two number ranges are separate: 20 is a
 * frequency prompt in one and "Not A Valid Entry." in the other. Both are plain int, so the
 * compiler cannot catch a number handed to the wrong function.
 */
#include "ui/messages.h"

#include <array>

namespace orvk20::ui {

namespace {
// The position is the number: prompt n sits at index n - 1. Entries such as " Message 19"
// therefore hold their places, and one added or removed in the middle would shift the later ones
// away from their constants in messages.h. popwarn.cpp also picks 3, 4 and 29 by bare number. The
// message area in screen.cpp is 38 columns by 2 rows, and the first line of prompt 21 is exactly
// 38 characters. The second lines are shorter: one of 38, written from column 1 of the bottom row,
// would make Screen::put_char scroll the first line away.
constexpr std::array<TextPair, 65> kPrompts = {{
    {"Select Function Key F1 - F10.", ""},                                              // 1
    {"Press F10 To Return To Previous Menu.", ""},                                      // 2
    {"Press F2 To Continue.", ""},                                                      // 3
    {"Press F10 To Abort.", ""},                                                        // 4
    {"Use UP / DOWN Arrows To Enable.", ""},                                            // 5
    {"Use UP / DOWN Arrows To Adjust Value.", ""},                                      // 6
    {"Use UP / DOWN Arrows To Select Type.", ""},                                       // 7
    {"Use UP / DOWN Arrows To Select.", ""},                                            // 8
    {"Refer To Service Manual For Complete", " Alignment Procedure."},                  // 9
    {"Please Wait.", ""},                                                               // 10
    {"Enter Value.", ""},                                                               // 11
    {"Enter Frequency In Hz.", ""},                                                     // 12
    {"Enter Path Name.", ""},                                                           // 13
    {"View Only. Field May NOT Be Changed.", ""},                                       // 14
    {"Enter Radio Model Number.", " Press F1 (HELP) For Model # List."},                // 15
    {"Enter Radio Serial Number Directly.", ""},                                        // 16
    {"Press Enter To Move To Next Field.", ""},                                         // 17
    {"Press F8 AGAIN To Program Radio.", ""},                                           // 18
    {" Message 19", ""},                                                                // 19
    {"Enter Frequency In MHz.  Ex:  48.2000", ""},                                      // 20
    {"Enter Frequency In MHz.  Ex:  159.4200", ""},                                     // 21
    {"Enter Frequency In MHz.  Ex:  451.6500", ""},                                     // 22
    {"Enter Frequency In MHz.  Ex:  860.9625", ""},                                     // 23
    {"Enter Frequency In MHz.  Ex:  896.0125", ""},                                     // 24
    {"Enter CG Frequency In Hz.   Ex:  192.8", " or Enter CG Code Directly  Ex:  7A"},  // 25
    {"Enter NCG Code.  Ex:  031", ""},                                                  // 26
    {"Enter NAME (1-8 Characters).", " Ex: DISPATCH"},                                  // 27
    {"Enter NAME (1-11 Characters).", " Ex: DISPATCH 01"},                              // 28
    {"Press F2 To Retry Or", " Press F10 To Abort."},                                   // 29
    {"Enter HOME Mode.", ""},                                                           // 30
    {"Enter MODE #.", ""},                                                              // 31
    {"Enter CHANNEL #.", ""},                                                           // 32
    {"Use PgUp / PgDn To View Help.", " Press F10 To Return To Menu."},                 // 33
    {"Function Not Available While Keyed.", ""},                                        // 34
    {"Enter Trunking FLEET ID.  Ex:  12A", ""},                                         // 35
    {"Enter Trunking SYSTEM ID.  Ex:  153B", ""},                                       // 36
    {"Enter Trunking INDIVIDUAL ID.", " Ex:  30B"},                                     // 37
    {"Enter Trunking INDIVIDUAL ID.", " Ex:  130B"},                                    // 38
    {"Enter SIZECODE: A-K, M, O, or Q.", ""},                                           // 39
    {"Enter DECIMAL ID.  Ex:  040400", ""},                                             // 40
    {"Enter Frequency In Hz.  Ex:  105.88", ""},                                        // 41
    {"Enter Trunking SUBFLEET.  Ex:", ""},                                              // 42
    {"Enter Trunking TALKGROUP.  Ex:", ""},                                             // 43
    {"Enter Trunking USER GROUP.  Ex:", ""},                                            // 44
    {"MODE Names Are Disabled.", " Refer To Radio-Wide Configuration."},                // 45
    {"Master TOT Is Disabled.", " Refer To Radio-Wide Configuration."},                 // 46
    {"KSX Signalling Is Disabled.", " Refer To Conventional Configuration."},           // 47
    {"PHONE Is Disabled.", " Refer To Conventional Configuration."},                    // 48
    {"PHONE Is Disabled.", " Refer To Personality Configuration."},                     // 49
    {"Enter KSX UNIT ID.  Ex:  14782", ""},                                             // 50
    {"Enter KSX GROUP ID.  Ex:  43", ""},                                               // 51
    {"Enter KSX FLEET ID.  Ex:  3", ""},                                                // 52
    {" Message 53", ""},                                                                // 53
    {" Message 54", ""},                                                                // 54
    {"Enter Phone Number (16 Digit Max).", " Use \"P\" For Pause.  Ex:  9P5551234"},    // 55
    {"Press F8 To Program TARGET Radio", " or F10 To Return To GET/SAVE Menu."},        // 56
    {"Enter OPTIONAL Customer Name or ID;", " Press F8 To Save File."},                 // 57
    {" Message 58", ""},                                                                // 58
    {" Message 59", ""},                                                                // 59
    {"Not Applicable For CSQ Mode.", ""},                                               // 60
    {"Master Override Is Disabled.", " Refer To Radio-Wide Configuration."},            // 61
    {"Loading Overlay. Please Wait.", ""},                                              // 62
    {" Message 63", ""},                                                                // 63
    {" Message 64", ""},                                                                // 64
    {" Message 65", ""},                                                                // 65
}};

// Indexed like kPrompts but numbered on its own: "Please Wait." is status 2 here and prompt 10
// there. The longest line, number 14, has 38 characters, the full width of the status area, so a
// longer one would wrap onto the second row. Entries such as "Status 37" are ordinary text to the
// lookup and come back as they stand. Number 70 is in range but has two empty lines. The array
// size is fixed: an extra entry does not compile, while a missing one compiles, moves the entries
// after it down by one and leaves the last element empty.
constexpr std::array<TextPair, 70> kStatuses = {{
    {"Accessing Serial Bus.", ""},                                                // 1
    {"Please Wait.", ""},                                                         // 2
    {"Initializing Memory.  Please Wait.", ""},                                   // 3
    {"Decoding Codeplug Data. Please Wait.", ""},                                 // 4
    {"Use UP / DOWN Arrows To Change Value.", ""},                                // 5
    {"Use Function Keys For Selection.", ""},                                     // 6
    {"Key Not Defined.  See Menu Below.", ""},                                    // 7
    {"Replacement Procedures Must Be", " Performed In Sequence."},                // 8
    {"Help File Not Found.", ""},                                                 // 9
    {"Transmitter Must Be Keyed Before", " Adjusting Value."},                    // 10
    {"Transmitter Must Be De-Keyed Before", " Programming New Value."},           // 11
    {"Adjustment At MINIMUM Value.", ""},                                         // 12
    {"Adjustment At MAXIMUM Value.", ""},                                         // 13
    {"Blank RECEIVE Frequencies Not Allowed.", ""},                               // 14
    {"Value Outside Range For This Model.", " Please Refer To Service Manual."},  // 15
    {"Value Out Of Range.", ""},                                                  // 16
    {"Value Out Of Range.  Set To MAX.", ""},                                     // 17
    {"Value Out Of Range.  Set To MIN.", ""},                                     // 18
    {"Not Available For This Model;", " Please Refer To Catalog Sheet."},         // 19
    {"Not A Valid Entry.", ""},                                                   // 20
    {"Not A Valid Code.", ""},                                                    // 21
    {"Conventional-Only Model.", ""},                                             // 22
    {"Trunking-Only Model.", ""},                                                 // 23
    {"No HELP Available.", ""},                                                   // 24
    {"Reading Codeplug From Archive Disk.", ""},                                  // 25
    {"Saving Data To Archive Disk.", ""},                                         // 26
    {"Path Does Not Exist.", ""},                                                 // 27
    {"Archive File Not Found.", ""},                                              // 28
    {"S/N Not In Archive.", ""},                                                  // 29
    {"S/N Already In Archive.", ""},                                              // 30
    {"Archive Updated OK.", ""},                                                  // 31
    {"Archive NOT Updated.", ""},                                                 // 32
    {"Radio Communications OK.", ""},                                             // 33
    {"Radio Communications Failed.", ""},                                         // 34
    {"No Trunking SYSTEM Has Been Defined.", ""},                                 // 35
    {"No Trunking PERSONALITY Has Been", " Defined."},                            // 36
    {"Status 37", ""},                                                            // 37
    {"Status 38", ""},                                                            // 38
    {"Status 39", ""},                                                            // 39
    {"Printing. Please Wait.", ""},                                               // 40
    {"Print Complete.", ""},                                                      // 41
    {"Printer Out of Paper. Print Aborted.", ""},                                 // 42
    {"Printer Not Ready.", ""},                                                   // 43
    {"Print Aborted.", ""},                                                       // 44
    {"Serial Bus Failure: Bus Timeout.", ""},                                     // 45
    {"Serial Bus Failure: Busy Line Locked.", ""},                                // 46
    {"Serial Bus Failure: Power Fault.", ""},                                     // 47
    {"Serial Bus Failure: Protocol Error.", ""},                                  // 48
    {"Serial Bus Failure.", ""},                                                  // 49
    {"SCAN LIST Full. Must Delete Other", " Entry First."},                       // 50
    {"SCAN Not Enabled.", ""},                                                    // 51
    {"SCAN Configured For Operator Select.", " Mode Slave List Not Allowed."},    // 52
    {"Status 53", ""},                                                            // 53
    {"Status 54", ""},                                                            // 54
    {"PHONE Is Disabled.", ""},                                                   // 55
    {"Status 56", ""},                                                            // 56
    {"Status 57", ""},                                                            // 57
    {"Status 58", ""},                                                            // 58
    {"Status 59", ""},                                                            // 59
    {"Value Outside NORMAL Operating Range", " For This Model."},                 // 60
    {"Not A Valid Mode.", ""},                                                    // 61
    {"Status 62", ""},                                                            // 62
    {"Status 63", ""},                                                            // 63
    {"Status 64", ""},                                                            // 64
    {"Status 65", ""},                                                            // 65
    {"Status 66", ""},                                                            // 66
    {"Status 67", ""},                                                            // 67
    {"Status 68", ""},                                                            // 68
    {"Status 69", ""},                                                            // 69
    {"", ""},                                                                     // 70
}};
}  // namespace

// Returns a pair of views by value, not copies of the text. The views point at string literals,
// which last for the whole run, so a caller may keep them after the call. Nothing is drawn or
// remembered here. The -1 that popwarn.cpp stores for a pop-up with its own wording would find no
// text in this table; popwarn tests for a negative number first and shows that wording directly.
TextPair prompt_message(int number) {
  // The index is computed only once the range test has passed. Without the test, number 0 would
  // become index -1, which turns into a huge unsigned value, and operator[] is not required to
  // check it. Prompt 1 reads index 0 and prompt 65 reads index 64, while 0 and 66 take the other
  // branch. The limit is kPromptCount from messages.h and not the size of the array, so the two
  // must change together: raising the count alone would allow a read past the end, and lowering it
  // alone would hide the last prompts.
  return number >= 1 && number <= kPromptCount ? kPrompts[number - 1] : TextPair{};
}

// Works by the same steps as prompt_message, but on the other table and with its own limit. For
// example, key_not_defined in menu.cpp uses number 7, which is index 6 here, "Key Not Defined.
// See Menu Below."; prompt 7 is about choosing a type with the arrow keys. Numbers 66 to 70 pass
// the test here although prompt_message turns them down, because this table is five entries
// longer.
TextPair status_message(int number) {
  // The fallback pair holds default views, with length 0 and a null data pointer, while an ""
  // entry in the table has length 0 and points at a terminator. Test a line with empty(), which is
  // true for both, and do not hand data() to a function that needs a C string. Status 70 takes the
  // table branch and 71 the fallback, yet both come out as two empty lines. kStatusCount must not
  // exceed the 70 elements of the array.
  return number >= 1 && number <= kStatusCount ? kStatuses[number - 1] : TextPair{};
}

}  // namespace orvk20::ui
