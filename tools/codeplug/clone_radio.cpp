/*
 * Takes one radio from first read to archive and turns the first step that stops the job into a
 * CloneResult. The steps run in a fixed order: read, check the serial number and compatibility,
 * pack, program, read back, compare, save. Each return goes through the lambda end, which stamps
 * outcome, reason and elapsed time on one shared result. Serial, model and block count are filled
 * in as they become known, so an early exit still reports what was learned. Refused and
 * Interrupted thrown along the way become outcomes too.
 */
#include "clone_radio.h"

#include <chrono>
#include <optional>

#include "codeplug/models.h"
#include "codeplug/radio_identity.h"
#include "codeplug/serial.h"
#include "codeplug/unpack.h"
#include "command.h"

namespace orvk20::codeplug_tool {

namespace {

// Collects the remarks of the radio's transfers for its result, passing the blocks on.
class CollectingReport final : public PortReport {
 public:
  explicit CollectingReport(PortReport& shown) : shown_(shown) {}
  void block(std::string_view verb, int block, int total) override { shown_.block(verb, block, total); }
  void transfer_ended() override { shown_.transfer_ended(); }
  // Remarks are held back from the shown report and joined for the result: "a" and then "b" give
  // "a; b".
  void remark(std::string_view text) override { remarks += (remarks.empty() ? "" : "; ") + std::string(text); }
  std::string remarks;

 private:
  PortReport& shown_;
};

// Empty when the image's family and variant bytes have no row in the model table.
std::string model_of(const codeplug::codeplug_image& image) {
  const auto row =
      codeplug::model_number_of(image[codeplug::offset::model_family], image[codeplug::offset::model_variant]);
  return row ? std::string(row->model_number) : std::string();
}

}  // namespace

std::string_view outcome_words(CloneOutcome outcome) {
  switch (outcome) {
    case CloneOutcome::verified:
      return "verified";
    case CloneOutcome::refused:
      return "refused";
    case CloneOutcome::failed:
      return "failed";
    case CloneOutcome::partly_programmed:
      return "partly programmed";
    case CloneOutcome::not_restarted:
      return "not restarted";
    case CloneOutcome::differs:
      return "read-back differs";
    case CloneOutcome::not_archived:
      return "not archived";
    case CloneOutcome::interrupted:
      return "interrupted";
  }
  // Reached only by a value that is none of the enumerators.
  return "failed";
}

CloneResult clone_radio(const std::string& device, RadioLines& lines, const CloneTemplate& settings,
                        const platform::StopSignals& stop, PortReport& report, const ArchiveSave& save) {
  platform::Clock& clock = lines.clock(device);
  const auto started = clock.monotonic();
  CloneResult r;
  r.device = device;
  CollectingReport collected(report);
  // Declared outside the try so that the handlers can still ask it for the block count; it stays
  // empty when opening the port throws.
  std::optional<RadioPort> port;
  const auto end = [&](CloneOutcome outcome, const std::string& why) {
    r.outcome = outcome;
    r.reason = why;
    // A verified clone can therefore carry a reason too, made of remarks alone.
    if (!collected.remarks.empty()) r.reason += (r.reason.empty() ? "" : "; ") + collected.remarks;
    r.seconds = std::chrono::duration<double>(clock.monotonic() - started).count();
    return r;
  };
  try {
    port.emplace(device, lines, stop, collected);
    const codeplug::codeplug_image radio_image = port->read();
    r.serial = codeplug::image_serial_number(radio_image);
    r.model = model_of(radio_image);
    // Without a serial number of its own the radio has no identity to keep.
    if (!codeplug::serial_number_valid(r.serial)) {
      // Replaced only after the validity test, which needs the serial number as it was read.
      r.serial = codeplug::printable_serial(r.serial);
      return end(CloneOutcome::refused, "the radio's serial number is not valid; program it on its own");
    }
    // Runs before anything is programmed, so a refusal here leaves the radio as it was.
    const radio::Compatibility c = port->check(settings.data);
    if (!c.ok()) return end(CloneOutcome::refused, incompatibility(c, settings.data));
    const codeplug::RadioCodeplug packed =
        codeplug::settings_onto_radio(radio_image, settings.image, settings.data, settings.header);
    const bool restarted = port->program(packed.image);
    // Taken before the restart is judged, so that a radio that did not restart reports its blocks
    // as well.
    r.blocks_written = port->blocks_written();
    if (!restarted)
      return end(CloneOutcome::not_restarted,
                 "every block was written, but the radio did not answer its reset and did not restart: switch it "
                 "off and on before use");
    const codeplug::codeplug_image back = port->read();
    if (back != packed.image) return end(CloneOutcome::differs, "the radio read back is not what was programmed");
    // With an empty save the clone skips the archive and still ends as verified.
    if (save) {
      if (const platform::Outcome saved = save(packed.image, packed.header); !saved)
        return end(CloneOutcome::not_archived, saved.reason());
    }
    return end(CloneOutcome::verified, "");
  } catch (const Refused& e) {
    if (port) r.blocks_written = port->blocks_written();
    const bool partly = r.blocks_written > 0 && r.blocks_written < radio::kProgramBlocks;
    // The result names the device already.
    std::string_view why = e.what();
    // With device "/dev/x", the message "/dev/x: no answer" becomes "no answer"; the 2 covers the
    // colon and the blank.
    if (why.starts_with(device + ": ")) why.remove_prefix(device.size() + 2);
    return end(partly ? CloneOutcome::partly_programmed : CloneOutcome::failed, std::string(why));
  } catch (const Interrupted& e) {
    if (port) r.blocks_written = port->blocks_written();
    r.signal = e.signal;
    return end(CloneOutcome::interrupted, "interrupted by signal " + std::to_string(e.signal) + "; " + e.what);
  }
}

}  // namespace orvk20::codeplug_tool
