// The ICC profile a system codec reads from a picture's frame (JPEG's APP2, PNG's iCCP, TIFF's
// ICC tag, HEIF's colr box), for colour_profile.h.
#pragma once

#include <windows.h>
#include <wincodec.h>

#include <cstdint>
#include <vector>

namespace vantor::pictures {

// The first profile among the frame's colour contexts; empty when it has none (an Exif colour
// space alone is none) or the codec cannot tell.
std::vector<std::uint8_t> FrameColourProfile(IWICImagingFactory* factory, IWICBitmapFrameDecode* frame);

}  // namespace vantor::pictures
