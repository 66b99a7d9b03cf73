#pragma once
// The CONFIGURATION SUMMARY of a codeplug: one printed page from the header
// to the footer. Starting and ending the job is the caller's.
#include <array>
#include <string>

#include "codeplug/radio_data.h"
#include "print/pages/printer_layer.h"

namespace orvk20::print {

using CustomerLines = std::array<std::string, 4>;

void write_configuration(PrinterLayer& printer, const HeaderFacts& facts, const platform::DateTime& now,
                         const codeplug::radio_data& data, const codeplug::radio_header& header,
                         const CustomerLines& customer);

// A receive frequency held in kHz as MHz with four decimals, rounded from the
// stored value exactly, halves up: 151806.25 gives "151.8063".
std::string mhz_text(float khz);

}  // namespace orvk20::print
