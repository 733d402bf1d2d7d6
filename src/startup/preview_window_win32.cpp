// The preview window inside the host's pane (to be built): for now preview mode ends at once.
#include "startup/program_win32.h"

namespace vantor::startup {

void BuildPreviewWindow(std::int32_t) { EndProgramNow(); }

}  // namespace vantor::startup
