// The system's clocks as the portable logic reads them: GetTickCount and the local time of day.
#pragma once

#include "platform/clock.h"

namespace vantor::platform {

Clock& SystemClock();

}  // namespace vantor::platform
