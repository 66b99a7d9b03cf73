// Saves radios into the archive of a folder the way SAVE does, one after
// another, and says on standard output which saves it was told were done:
//   orvk20_archive_save_child DIR WRITER FIRST COUNT SERIAL...
// Save n (FIRST <= n < FIRST + COUNT) is of SERIAL number n modulo their
// count, marked with n and WRITER; each line is "OK n" or "FAILED n why".
#include <unistd.h>

#include <string>
#include <vector>

#include "archive/store/radio_save.h"
#include "platform/host_files.h"
#include "save_images.h"

int main(int argc, char** argv) {
  using namespace orvk20;
  if (argc < 6) return 2;
  const std::string dir = argv[1];
  const auto writer = static_cast<std::uint8_t>(std::stoi(argv[2]));
  const std::uint32_t first = static_cast<std::uint32_t>(std::stoul(argv[3]));
  const std::uint32_t count = static_cast<std::uint32_t>(std::stoul(argv[4]));
  const std::vector<std::string> serials(argv + 5, argv + argc);
  platform::CriticalErrors critical;
  platform::HostFiles files(platform::DriveMap(dir), critical);
  for (std::uint32_t n = first; n < first + count; ++n) {
    const std::string& serial = serials[n % serials.size()];
    archive::RadioSave save;
    save.model = "H01KJH7AA3DK";
    save.customer = "WRITER " + std::to_string(writer);
    save.today = {2025, 3, 1};
    const auto result =
        archive::save_radio_to_folder(files, "", archive::testing::marked_image(serial, {n, writer}), save, true);
    // Written at once: a line that is out is a save that was reported.
    const std::string line =
        (result.saved() ? "OK " + std::to_string(n) : "FAILED " + std::to_string(n) + " " + result.reason) + "\n";
    if (::write(1, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return 1;
  }
  return 0;
}
