#pragma once
// One radio of a clone: READ it, check it against the template, pack the
// template's settings onto its own image, PROGRAM it, read it back and compare,
// and hand the result to the archive. No output of its own: the caller shows
// the blocks through the report and the result when it is done.
#include <functional>
#include <string>

#include "codeplug/image.h"
#include "codeplug/radio_data.h"
#include "platform/outcome.h"
#include "platform/stop_signals.h"
#include "radio_port.h"

namespace orvk20::codeplug_tool {

struct CloneTemplate {
  codeplug::codeplug_image image;
  codeplug::radio_data data;
  codeplug::radio_header header;
};

enum class CloneOutcome {
  verified,           // programmed, read back and the same
  refused,            // nothing written: another model, or no valid serial number
  failed,             // nothing written: the port or the bus failed before the first block
  partly_programmed,  // some blocks written, then a failure
  not_restarted,      // every block written, but the radio did not answer its reset
  differs,            // programmed, but the read-back differs
  not_archived,       // verified, but the archive did not take it
  interrupted,        // stopped by a signal
};

// "verified", "partly programmed" ...: the words of the result lines and the log.
std::string_view outcome_words(CloneOutcome outcome);

struct CloneResult {
  std::string device;
  std::string serial;  // the radio's, once read
  std::string model;   // the radio's model number, once read
  CloneOutcome outcome = CloneOutcome::failed;
  std::string reason;  // why it is not verified, and remarks such as a HISTORY copy not kept
  int blocks_written = 0;
  double seconds = 0;
  int signal = 0;  // the signal of an interrupted clone
};

// Saves a radio's programmed image in the archive; fails with why not.
using ArchiveSave =
    std::function<platform::Outcome(const codeplug::codeplug_image& image, const codeplug::radio_header&)>;

// The whole job on the radio on `device`, reached through `lines`; never throws. `save` may be empty.
CloneResult clone_radio(const std::string& device, RadioLines& lines, const CloneTemplate& settings,
                        const platform::StopSignals& stop, PortReport& report, const ArchiveSave& save);

}  // namespace orvk20::codeplug_tool
