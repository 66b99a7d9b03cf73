/*
 * Two hand-written lists pass each listed member, by reference and with its name, to a visitor.
 * The record type is a template parameter, so a const record gives read-only members and a mutable
 * one can be filled in place. The visitor has to accept the type of each member, usually through a
 * generic lambda. A member added to a record stays invisible to visitors until it gets a line
 * here.
 */
#pragma once
// The records' fields by name, in declaration order, for the JSON form, field-by-field
// comparison and the fuzz targets. `f(name, field)` is called once per field.
#include "codeplug/radio_data.h"

namespace orvk20::codeplug {

// f is called as an lvalue and never forwarded, so one visitor object sees the whole record and
// can gather state between calls.
template <class Data, class F>
void for_each_field(Data& d, F&& f) {
  f("image_size", d.image_size);
  f("good_radio_alert", d.good_radio_alert);
  f("dual_page_enabled", d.dual_page_enabled);
  f("band_lower_limit", d.band_lower_limit);
  f("band_upper_limit", d.band_upper_limit);
  f("model_family", d.model_family);
  f("model_variant", d.model_variant);
  f("carried_bytes", d.carried_bytes);
  f("opt_advanced_paging", d.opt_advanced_paging);
  f("opt_dtmf_keypad", d.opt_dtmf_keypad);
  f("opt_reserved", d.opt_reserved);
  f("opt_ptt_encoding", d.opt_ptt_encoding);
  f("dtmf_digits", d.dtmf_digits);
  f("dtmf_digit_ms", d.dtmf_digit_ms);
  f("dtmf_gap_ms", d.dtmf_gap_ms);
  f("repeater_delay_ms", d.repeater_delay_ms);
  f("timer_seconds", d.timer_seconds);
  f("timer_aux", d.timer_aux);
  f("talkback", d.talkback);
  f("busy_pair_clear", d.busy_pair_clear);
  f("busy_tone_radio", d.busy_tone_radio);
  f("free_pair_clear", d.free_pair_clear);
  f("free_tone_radio", d.free_tone_radio);
  f("five_tone_freq", d.five_tone_freq);
  f("five_tone_ms", d.five_tone_ms);
  f("five_tone_gap_ms", d.five_tone_gap_ms);
  f("ptt_monitor", d.ptt_monitor);
  f("ptt_dtmf", d.ptt_dtmf);
  f("ptt_five_tone", d.ptt_five_tone);
  f("paging_tone", d.paging_tone);
  f("call_mask", d.call_mask);
  f("call_alert", d.call_alert);
  f("clock_shift", d.clock_shift);
  f("rx_squelch_type", d.rx_squelch_type);
  f("tx_squelch_type", d.tx_squelch_type);
  f("rx_tone", d.rx_tone);
  f("tx_tone", d.tx_tone);
  f("rx_code", d.rx_code);
  f("tx_code", d.tx_code);
  f("rx_freq_changed", d.rx_freq_changed);
  f("factory_bytes", d.factory_bytes);
  f("rx_code_normal", d.rx_code_normal);
}

// Not reached from for_each_field; a caller that wants both records visits each.
template <class Header, class F>
void for_each_header_field(Header& h, F&& f) {
  f("serial_number", h.serial_number);
  f("model_number", h.model_number);
  f("rx_frequency", h.rx_frequency);
}

}  // namespace orvk20::codeplug
