// Sizing the order of one cycle and building it (to be built on the picture order logic).
#include "startup/program_win32.h"

namespace vantor::startup {

void BuildProgramImageOrder(Program& program) {
  program.ImageSequence.assign(static_cast<std::size_t>(program.Pictures.ImageCount) + 1, 0);
  for (int i = 1; i <= program.Pictures.ImageCount; ++i) program.ImageSequence[i] = static_cast<std::int16_t>(i);
}

}  // namespace vantor::startup
