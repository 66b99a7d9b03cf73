#pragma once
#include <string_view>

#include "ui/ui.h"

namespace orvk20::ui {

// The warning pop-up kinds: which keys it accepts and how they are labelled.
inline constexpr int kPopwarnContinue = 0;        // F2
inline constexpr int kPopwarnContinueQuit = -1;   // F2, F10
inline constexpr int kPopwarnContinueAbort = 1;   // F2, F10
inline constexpr int kPopwarnRetryAbort = 2;      // F2, F10
inline constexpr int kPopwarnKeepWriteAbort = 3;  // F2, F8, F10

// Up to four centred lines; returns KEY_F2, KEY_F8 or KEY_F10.
KeyCode popwarn(Ui& ui, std::string_view line1, std::string_view line2, std::string_view line3, std::string_view line4,
                int kind, int key_set);

}  // namespace orvk20::ui
