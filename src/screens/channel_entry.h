#pragma once
// A channel's receive frequency and squelch codes as the radio-wide screen
// (channel 1 of a talk-back radio) and the channel screen enter them.
// Channels are numbered from 0 here.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "codeplug/radio_data.h"
#include "screens/codeplug_screen.h"

namespace orvk20::screens {

// The prompt of a receive frequency field, with an example in the band of
// the model number (its third character).
int rx_frequency_prompt(std::string_view model_number);

// The field's text at opening. A frequency outside the band is replaced by
// the lower band edge; one never entered shows " Blank  ".
std::string open_rx_frequency(codeplug::radio_data& d, codeplug::radio_header& h, int channel);
// From " Blank  " UP gives the lower band edge and DOWN the upper (the
// screen's selection entries); otherwise one step of 100 Hz, refused at the
// band edges.
Verdict step_rx_frequency(const codeplug::radio_data& d, std::string& buffer, bool up, std::string_view lower_edge,
                          std::string_view upper_edge);
// A typed blank entry is refused with `blank_status`, a frequency outside
// the band with ui::kStatusNotValidEntry; an accepted one is stored and marked entered.
// A stepped value is never taken for a blank (a blank board's band edge is
// "  0.0000").
Verdict accept_rx_frequency(codeplug::radio_data& d, codeplug::radio_header& h, int channel, std::string& buffer,
                            bool stepped, int blank_status);

// One side's squelch code while a screen is open: the ACG tone and the NCG
// code with their table positions (0: not in the table). They reach the
// radio data when the screen closes.
struct CodeWork {
  std::int32_t acg_tone = 0;
  int acg_position = 0;
  std::int32_t ncg_code = 0;
  int ncg_position = 0;
};
CodeWork code_work(std::int16_t tone, std::int16_t code);

// The code field's text, prompt and help for an ACG or NCG squelch type.
std::string code_text(const CodeWork& work, std::int16_t squelch_type);
int code_prompt(std::int16_t squelch_type);
int code_help(std::int16_t squelch_type);

// The next or previous entry of the side's table; refused without one.
Verdict step_code(const CodeWork& work, std::int16_t squelch_type, std::string& buffer, bool up);
// A blank entry ("B", or "0" for ACG) shows "Blank   " and keeps the work
// values; a code of the table, or an ACG tone of 67.0 to 225.7 Hz, becomes
// the work value.
Verdict accept_code(CodeWork& work, std::int16_t squelch_type, std::string& buffer, std::string_view shown);
// Where the work value goes when the screen closes.
void store_code(const CodeWork& work, std::int16_t squelch_type, std::int16_t& tone, std::int16_t& code);

}  // namespace orvk20::screens
