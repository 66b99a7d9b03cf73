/*
 * Turns a DOS error code into a short fixed text, and a code without one into its number, so the
 * result is never empty.
 */
#pragma once
// The system's text for a DOS error code, as the screens show it.
#include <string>

#include "platform/files.h"

namespace orvk20::platform {

inline std::string dos_error_text(int code) {
  namespace e = dos_error;
  switch (code) {
    case e::kFileNotFound:
      return "File not found";
    case e::kPathNotFound:
      return "Path not found";
    case e::kAccessDenied:
      return "Access denied";
    case e::kInvalidDrive:
      return "Invalid drive";
    case e::kWriteProtected:
      return "Disk is write protected";
    case e::kNotReady:
      return "Drive not ready";
    case e::kGeneralFailure:
      return "General failure";
    case e::kDiskFull:
      return "Disk full";
    case e::kFileExists:
      return "File exists";
    default:
      // kSharingViolation, for instance, has no case above and comes out as "DOS error 32".
      return "DOS error " + std::to_string(code);
  }
}

}  // namespace orvk20::platform
