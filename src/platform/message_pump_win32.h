// The thread's message loop and the pump for long work.
//
// RunMessageLoop waits for the next message or for the earliest wake a window asked for with
// WakeWindowAfter, whichever comes first, and delivers a due wake as WM_TIMER to that window (sent,
// so it runs at once). A wake costs the loop one wait: under Wine a window timer costs a round trip
// to its server to be set, another to be fetched and a third to find the queue empty.
//
// ThreadMessagePump lets the thread's pending window messages run inside long work. Looking for
// messages costs a call into the system (under Wine a round trip to its server), so within one
// tick of the millisecond clock they are looked for once: a walk over tens of thousands of files
// pumps about a thousand times a second instead of after each entry, which nobody can see. A
// WM_QUIT met on the way is posted again, so the main message loop still sees it and ends.
#pragma once

#include <windows.h>

#include "platform/event_pump.h"

namespace vantor::platform {

EventPump& ThreadMessagePump();

// Runs the calling thread's messages until WM_QUIT; returns its exit code.
int RunMessageLoop();

// The loop sends `window` WM_TIMER with `id` once `ms` milliseconds have passed (on the
// performance counter), and again every `repeatMs` after each delivery until the wake is moved or
// cancelled, as a window timer would: a window that lets one wake go by without asking for the
// next (waiting for a picture, say) is still woken. A second call for the same window and id moves
// the wake. Only for windows of the thread that runs RunMessageLoop.
void WakeWindowAfter(HWND window, UINT_PTR id, UINT ms, UINT repeatMs);
// Forgets that window's wake with this id, if any.
void CancelWindowWake(HWND window, UINT_PTR id);

}  // namespace vantor::platform
