/*
 * Names the message numbers used by the program and declares the lookups from a number to its
 * text. A number is the 1-based place of the text in a table in messages.cpp, so the names and the
 * tables have to change together. Prompts and statuses overlap: 14 is both kPromptViewOnly and
 * kStatusBlankRxFrequency.
 */
#pragma once
// The numbered prompt messages (message area) and status messages (status
// area). Numbers outside the tables give two empty lines.
#include <string_view>

namespace orvk20::ui {

// Does not own its text: whatever the views point at must outlive the pair. A one-line message
// leaves line2 empty.
struct TextPair {
  std::string_view line1;
  std::string_view line2;
};

// The highest number prompt_message accepts; keep it equal to the size of kPrompts.
inline constexpr int kPromptCount = 65;
inline constexpr int kStatusCount = 70;

// The prompt messages the program shows by number.
inline constexpr int kPromptSelectKey = 1;
inline constexpr int kPromptUpDownEnable = 5;
inline constexpr int kPromptUpDownSelect = 8;
inline constexpr int kPromptPleaseWait = 10;
inline constexpr int kPromptEnterFrequencyHz = 12;
inline constexpr int kPromptEnterPath = 13;
inline constexpr int kPromptViewOnly = 14;
inline constexpr int kPromptEnterSerial = 16;
inline constexpr int kPromptLowBandFrequency = 20;
inline constexpr int kPromptVhfFrequency = 21;
inline constexpr int kPromptUhfFrequency = 22;
inline constexpr int kPromptAcgCode = 25;
inline constexpr int kPromptNcgCode = 26;
inline constexpr int kPromptHelpPages = 33;
inline constexpr int kPromptCustomer = 57;

// The status messages the program shows by number.
inline constexpr int kStatusPleaseWait = 2;
inline constexpr int kStatusDecoding = 4;
inline constexpr int kStatusKeyNotDefined = 7;
inline constexpr int kStatusHelpFileNotFound = 9;
inline constexpr int kStatusBlankRxFrequency = 14;
inline constexpr int kStatusNotValidEntry = 20;
inline constexpr int kStatusNoHelp = 24;
inline constexpr int kStatusReadingArchive = 25;
inline constexpr int kStatusSavingArchive = 26;
inline constexpr int kStatusPathMissing = 27;
inline constexpr int kStatusArchiveNotFound = 28;
inline constexpr int kStatusNotInArchive = 29;
inline constexpr int kStatusAlreadyInArchive = 30;
inline constexpr int kStatusArchiveUpdated = 31;
inline constexpr int kStatusArchiveNotUpdated = 32;
inline constexpr int kStatusCommsOk = 33;
inline constexpr int kStatusPrinting = 40;
inline constexpr int kStatusPrintComplete = 41;
inline constexpr int kStatusOutOfPaper = 42;
inline constexpr int kStatusPrinterNotReady = 43;

TextPair prompt_message(int number);
TextPair status_message(int number);

}  // namespace orvk20::ui
