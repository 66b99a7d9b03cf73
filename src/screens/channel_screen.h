#pragma once
// The CHANNEL CONFIGURATION screen: per channel the receive frequency, the
// receive and transmit squelch with its code, and DUAL-PAGE II decoding;
// on leaving with an NCG receive code, the second local oscillator choice.
#include "codeplug/session.h"
#include "ui/menu.h"
#include "ui/ui.h"

namespace orvk20::screens {

ui::Leave p_mode(ui::Ui& ui, codeplug::CodeplugSession& session, int caller_key_set);

}  // namespace orvk20::screens
