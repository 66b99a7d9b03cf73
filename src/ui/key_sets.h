#pragma once
// The function-key label sets by the levels that show them. The sets are
// shared: one number serves several levels, each filling it as it needs.
namespace orvk20::ui {

inline constexpr int kGetSaveKeys = 2;
inline constexpr int kSetupKeys = 2;
inline constexpr int kMainKeys = 3;
inline constexpr int kGetFileKeys = 4;
inline constexpr int kComputerKeys = 4;
inline constexpr int kGeneralKeys = 5;
inline constexpr int kChangeViewKeys = 5;
inline constexpr int kTransferKeys = 5;  // READ, PROGRAM and the data-file transfers: all blank
inline constexpr int kColorKeys = 5;
inline constexpr int kDialogueKeys = 5;  // a dialogue's own labels, put back when it closes
inline constexpr int kAdjustKeys = 6;
inline constexpr int kArchiveKeys = 6;
inline constexpr int kAdjustValueKeys = 7;
inline constexpr int kSaveFileKeys = 7;
inline constexpr int kBackupKeys = 8;
inline constexpr int kProgramAnotherKeys = 9;
inline constexpr int kPopupKeys = 10;     // all blank
inline constexpr int kHelpKeys = 10;      // the help viewer's, while it runs
inline constexpr int kPrintingKeys = 11;  // while a print job runs
inline constexpr int kRadioChannelKeys = 12;
inline constexpr int kMoreHelpKeys = 19;
inline constexpr int kScreenKeys = 24;  // the CHANGE/VIEW screens
inline constexpr int kPrintKeys = 26;

}  // namespace orvk20::ui
