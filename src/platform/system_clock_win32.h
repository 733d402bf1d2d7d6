// The system's clocks as the portable logic reads them: GetTickCount, the local time of day and
// the performance counter.
#pragma once

#include "platform/clock.h"

namespace vantor::platform {

Clock& SystemClock();

}  // namespace vantor::platform
