#pragma once
// The warnings that guard the codeplug transfers.
#include <string_view>

#include "codeplug/radio_data.h"
#include "radio/bus/block_transfer.h"
#include "ui/ui.h"

namespace orvk20::radio {

enum class BlankModelCase { after_load, save, program };

// A blank-board model family: no model number has been entered.
bool model_number_blank(const codeplug::radio_data& data);

void no_codeplug_data(ui::Ui& ui, int key_set);
void model_number_blank_warning(ui::Ui& ui, BlankModelCase which, int key_set);
// False when the technician keeps the unsaved changes (F10).
bool changes_may_be_lost(ui::Ui& ui, int key_set);

// After a PROGRAM that left the radio partly programmed or not restarted, says
// so, after the error pop-up; nothing for the other outcomes.
void program_outcome_warning(ui::Ui& ui, ProgramOutcome outcome, int key_set);

enum class TransferKind { read, program };
// The radio took the whole transfer but never answered the reset after it, so it stays stopped.
void not_restarted_warning(ui::Ui& ui, TransferKind kind, int key_set);

// The radio on the bus has another serial number than the codeplug.
enum class IdentityChoice {
  keep_radio,      // F2: the codeplug's settings go onto the radio's own image
  write_codeplug,  // F8: the codeplug as it stands, serial number and all
  abort,           // F10
};
IdentityChoice identity_question(ui::Ui& ui, std::string_view radio_serial, std::string_view codeplug_serial,
                                 int key_set);

enum class RxWording { save, archive };
// False when the technician abandons the action (F10).
bool rx_frequency_warning(ui::Ui& ui, const codeplug::radio_data& data, RxWording wording);

}  // namespace orvk20::radio
