#pragma once
// The fixed furniture of every screen: title block, menu path, page counter,
// function-key bar, and the numbered messages in the message and status
// areas. Each leaves the work window current with the cursor at its top-left
// cell and the attribute as it found it, except outline (title colour) and
// model (text colour).
#include <string_view>

#include "ui/ui.h"

namespace orvk20::ui {

inline constexpr std::string_view kTitleLine = "KAVENTRA Tunewright                    ";

void funkey(Ui& ui, int set);
void status(Ui& ui, int number, bool pause = false, bool blink = false);
void message(Ui& ui, int number);
// Puts two lines of the program's own into the status area, in the given
// foreground colour on the background colour, until the next status message;
// with `pause`, for two seconds only, as a numbered status message.
void show_status_lines(Ui& ui, std::string_view line1, std::string_view line2, int foreground, bool pause = false);
// Puts two lines of the program's own into the message area, kept as given.
void show_message_lines(Ui& ui, std::string_view line1, std::string_view line2);
void outline(Ui& ui);
void model(Ui& ui);
void wrtpath(Ui& ui);
void page_no(Ui& ui, int page, int pages);

}  // namespace orvk20::ui
