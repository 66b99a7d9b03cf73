#pragma once
// The PTT ENCODING screen: the DTMF ANI digit sequence and its times, the 5-tone sequence with
// its durations and delay, the repeater access delay and what each channel sends on PTT.
#include "codeplug/session.h"
#include "ui/menu.h"
#include "ui/ui.h"

namespace orvk20::screens {

ui::Leave pttenc(ui::Ui& ui, codeplug::CodeplugSession& session, int caller_key_set);

}  // namespace orvk20::screens
