// Lets the thread's pending window messages run inside long work. A WM_QUIT met on the way is
// posted again, so the main message loop still sees it and ends.
#pragma once

#include "platform/event_pump.h"

namespace vantor::platform {

EventPump& ThreadMessagePump();

}  // namespace vantor::platform
