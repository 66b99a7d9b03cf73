/*
 * Declares the conversion of code-page-437 characters to Unicode and UTF-8.
 */
#pragma once
#include <cstdint>
#include <string>

namespace orvk20::platform {

char32_t cp437_to_unicode(std::uint8_t ch);
std::string cp437_to_utf8(std::uint8_t ch);

}  // namespace orvk20::platform
