// Sizing the order of the first cycle and building it, on the program-wide generator and the
// system's time of day.
#include "catalogue/image_order.h"
#include "platform/system_clock_win32.h"
#include "startup/program_win32.h"

namespace vantor::startup {

void BuildProgramImageOrder(Program& program) {
  program.ImageSequence.assign(static_cast<std::size_t>(program.Pictures.ImageCount) + 1, 0);
  catalogue::BuildImageOrder(program.Settings.ImageOrder, program.Pictures.ImageCount, program.ImageSequence,
                             platform::TheRandom(), platform::SystemClock());
}

}  // namespace vantor::startup
