/*
 * Words the warnings shown around a codeplug transfer and turns the answer to a question into a
 * bool. Each pop-up is one blocking-style call of ui::popwarn with a title, up to three text
 * lines, a set of permitted answers and the key set to show. The notices offer Continue alone and
 * return nothing. The two questions offer an abort as well and return false for F10, so a caller
 * goes on with its transfer when it gets true.
 */
#include "radio/transfer_popups.h"

#include "codeplug/models.h"
#include "ui/popwarn.h"

namespace orvk20::radio {

bool model_number_blank(const codeplug::radio_data& data) {
  return codeplug::blank_board_family(data.model_family);
}

void no_codeplug_data(ui::Ui& ui, int key_set) {
  ui::popwarn(ui, "No Codeplug Data To Save", "Operation Was Aborted", "", "", ui::kPopwarnContinue, key_set);
}

void model_number_blank_warning(ui::Ui& ui, BlankModelCase which, int key_set) {
  constexpr std::string_view kTitle = "!!WARNING!!: Model Number Is Blank.";
  switch (which) {
    case BlankModelCase::after_load:
      // RADIO-WIDE is split between the second and third text lines here, so these two strings
      // have to be reworded together.
      ui::popwarn(ui, kTitle, "In Order To Insure Proper Radio", "Operation. Enter Model Number In RADIO- ",
                  "WIDE Screen Under CHANGE/VIEW MENU.", ui::kPopwarnContinue, key_set);
      return;
    case BlankModelCase::save:
    case BlankModelCase::program:
      ui::popwarn(ui, kTitle,
                  which == BlankModelCase::save ? "SAVE Operation Not Performed.  Model"
                                                : "PROGRAM Operation Not Performed.  Model",
                  "Number Must Be Entered In RADIO-WIDE ", "Screen Under CHANGE/VIEW MENU.", ui::kPopwarnContinue,
                  key_set);
      return;
  }
}

// Any key but F10 counts as consent to lose the changes, so the caller must hold back on false.
bool changes_may_be_lost(ui::Ui& ui, int key_set) {
  return ui::popwarn(ui, "!!!   WARNING   !!!", "Codeplug Modifications Have NOT Been",
                     "PROGRAMMED or SAVED and Will Be Lost", "", ui::kPopwarnContinueAbort, key_set) != ui::KEY_F10;
}

void program_outcome_warning(ui::Ui& ui, ProgramOutcome outcome, int key_set) {
  if (outcome == ProgramOutcome::partly_programmed) {
    ui::popwarn(ui, "!!!   WARNING   !!!", "The Radio Is Only Partly Programmed.", "It Must Be PROGRAMMED Again",
                "Before It Is Used.", ui::kPopwarnContinue, key_set);
  } else if (outcome == ProgramOutcome::not_restarted) {
    not_restarted_warning(ui, TransferKind::program, key_set);
  }
}

void not_restarted_warning(ui::Ui& ui, TransferKind kind, int key_set) {
  ui::popwarn(ui, "!!!   WARNING   !!!", "The Radio Did Not Restart After",
              kind == TransferKind::read ? "Reading.  Switch It Off And On" : "Programming.  Switch It Off And On",
              "Before It Is Used.", ui::kPopwarnContinue, key_set);
}

bool rx_frequency_warning(ui::Ui& ui, const codeplug::radio_data& data, RxWording wording) {
  // A talk-back radio has its receive frequency on the radio-wide screen, for channel 1 only.
  const bool pager = codeplug::talkback_radio(data);
  // Index 0 is channel 1. With the flags {true, false} a talk-back radio has nothing missing and
  // passes without a pop-up, while any other radio is asked because channel 2 was not entered.
  const bool missing = !data.rx_freq_changed[0] || (!pager && !data.rx_freq_changed[1]);
  if (!missing) return true;
  const bool archive = wording == RxWording::archive;
  // The wording also picks the key set, so an archive shows the save-file keys and a save the
  // get/save keys.
  return ui::popwarn(ui, "If Radio Crystals Have Been Changed",
                     archive ? "Since The Last ARCHIVE, Rx Frequencies" : "Since The Last SAVE, Rx Frequencies",
                     pager ? "Must Be Entered In The RADIO WIDE" : "Must Be Entered In The CHANNEL",
                     pager ? "Configuration Screen Before Proceeding." : "CONFIGURATION Screen Before Proceeding.",
                     ui::kPopwarnContinueAbort, archive ? ui::kSaveFileKeys : ui::kGetSaveKeys) != ui::KEY_F10;
}

}  // namespace orvk20::radio
