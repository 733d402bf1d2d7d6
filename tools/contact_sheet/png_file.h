// Writes an 8-bit RGB PNG (one IDAT, no filtering) with zlib; returns false if the file cannot
// be written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vantor::tools {

// pixels 0x00RRGGBB, stride = width.
bool WritePng(const std::string& path, const std::vector<std::uint32_t>& pixels, int width, int height);

}  // namespace vantor::tools
