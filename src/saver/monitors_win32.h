// The monitors as the system reports them now, for the show's layout.
#pragma once

#include <vector>

#include "saver/monitor_layout.h"

namespace vantor::saver {

// Every monitor of the desktop with its area, density (per-monitor) and primary mark; empty
// when the system reports none.
std::vector<Monitor> CurrentMonitors();

}  // namespace vantor::saver
