#pragma once
// The ADVANCED DUAL-PAGE II screen: tones A, B and C, and for each call type whether channels 1
// and 2 decode it and the alert it sounds.
#include "codeplug/session.h"
#include "ui/menu.h"
#include "ui/ui.h"

namespace orvk20::screens {

ui::Leave advdp2(ui::Ui& ui, codeplug::CodeplugSession& session, int caller_key_set);

}  // namespace orvk20::screens
