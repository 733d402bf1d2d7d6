// The settings window (to be built): for now configure mode ends as soon as the settings are read.
#include "startup/program_win32.h"

namespace vantor::startup {

void ShowSettingsWindowModal(Program&) {}

}  // namespace vantor::startup
