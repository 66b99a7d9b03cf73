#pragma once
// The screen and what it shows from one level to the next: the menu path,
// the title block, the key labels, the status and message lines as drawn.
#include <string>

#include "ui/hooks.h"
#include "ui/key_labels.h"
#include "ui/keys.h"
#include "ui/popup.h"
#include "ui/screen.h"

namespace orvk20::ui {

// A status or prompt number that the screen is not known to show.
inline constexpr int kUnknownMessage = -9999;

struct Ui {
  Ui(platform::Platform& platform, const ColorRoles& colors) : screen(platform, colors), popup(screen) {}

  Screen screen;
  PopupArea popup;
  KeyLabels labels;
  // Help and the screen print, filled by the shell.
  Hooks hooks;

  // The names of the levels entered, as wrtpath shows them.
  std::string menu_path;

  // Title block texts.
  std::string product_name;
  // The session's model number, which the shell points at once the session exists.
  const std::string* model_number = nullptr;

  // Status and message areas, kept so that they can be drawn again.
  std::string status_line1;
  std::string status_line2;
  std::string message_line1;
  std::string message_line2;
  int current_status = kUnknownMessage;
};

}  // namespace orvk20::ui
