#pragma once
// The RADIO-WIDE CONFIGURATION screen: model information, time-out or
// conversation timer, DUAL-PAGE II tones, good radio alert and PTT monitor;
// on talk-back radios channel 1's receive frequency and the system tones or
// transmit squelch; on a blank board the model and serial number entry.
#include "codeplug/session.h"
#include "ui/menu.h"
#include "ui/ui.h"

namespace orvk20::screens {

ui::Leave p_config(ui::Ui& ui, codeplug::CodeplugSession& session, int caller_key_set);

}  // namespace orvk20::screens
