// Lets the thread's pending window messages run inside long work. Looking for messages costs a
// call into the system (under Wine a round trip to its server), so within one tick of the
// millisecond clock they are looked for once: a walk over tens of thousands of files pumps about
// a thousand times a second instead of after each entry, which nobody can see. A WM_QUIT met on
// the way is posted again, so the main message loop still sees it and ends.
#pragma once

#include "platform/event_pump.h"

namespace vantor::platform {

EventPump& ThreadMessagePump();

}  // namespace vantor::platform
