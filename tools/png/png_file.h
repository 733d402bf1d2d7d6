// Writes a Surface as an 8-bit RGB PNG file (stored, uncompressed deflate: simple and exact), so
// that people and the end-to-end tests can look at what the program draws.
#pragma once

#include <string>

#include "gfx/surface.h"

namespace vantor::tools {

// False when the file cannot be written; an empty surface gives false too.
bool WritePng(const std::string& path, const gfx::Surface& picture);

}  // namespace vantor::tools
