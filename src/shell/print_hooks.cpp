/*
 * Connects the menus and the screen library to the printing and help code. A PrintContext is built
 * for each request from the current App, so headers carry the model and serial number of that
 * moment. The returned and installed callbacks hold App by reference, so App must outlive them.
 */
#include "shell/print_hooks.h"

#include "print/archive_list.h"
#include "print/help_viewer.h"
#include "print/screen_print.h"
#include "shell/get_save_menu.h"

namespace orvk20::shell {

print::PrintContext print_context(App& app) {
  print::HeaderFacts facts;
  facts.version_text = app.run.version_text;
  // SETUP on the first run comes before the radio records exist.
  if (app.session) {
    // Without a session these facts keep the values HeaderFacts starts with.
    facts.model_number = app.session->header.model_number;
    facts.dtmf_keypad = app.session->data.opt_dtmf_keypad;
    facts.serial_number = app.session->header.serial_number;
  }
  return {app.ui, app.printer, facts};
}

ArchiveListPrinter archive_list_printer(App& app) {
  // The context is made inside the lambda, when the list is printed, not when the printer is
  // handed out.
  return [&app](archive::ArchiveDb& db, std::uint32_t record_count, int key_set) {
    print::PrintContext print = print_context(app);
    print::print_archive_list(print, db, record_count, app.config.archive_path, key_set);
  };
}

ui::Leave print_archive_files(App& app, int key_set) {
  // Dereferences app.session, so it must not be reached before the session is allocated.
  archive::ArchiveContext archive{app.ui,
                                  *app.session,
                                  app.config.archive_path,
                                  app.config.backup_path,
                                  radio_serial_reader(app.radio.bus),
                                  archive_list_printer(app)};
  print::PrintContext print = print_context(app);
  return print::archive_list(print, archive, key_set);
}

void install_print_hooks(App& app) {
  app.ui.hooks.help = [&app](ui::KeyCode key, int topic, int key_set) {
    print::HelpContext context{print_context(app), app.run.version_date, app.run.kit_number_text};
    print::help(context, key, topic, key_set);
  };
  app.ui.hooks.print_screen = [&app](bool with_radio_lines, int key_set) {
    print::PrintContext context = print_context(app);
    print::prntscrn(context, with_radio_lines, true, true, 1, 1, key_set);
  };
}

}  // namespace orvk20::shell
