// Loading the settings file into the program's record (to be built on the settings store).
#include "startup/program_win32.h"

namespace vantor::startup {

void LoadProgramSettings(Program& program) { program.Pictures = {}; }

}  // namespace vantor::startup
