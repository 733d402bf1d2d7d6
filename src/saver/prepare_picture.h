// Turning a picture file into Pic_Base, the show's full-screen composition: load it at the
// screen's density, then compose it on the background colour. Any failure, out of memory
// included, is a picture that cannot be loaded.
#pragma once

#include <cstdint>
#include <string>

#include "pictures/picture_loader.h"
#include "pictures/picture_source.h"
#include "saver/show_parts.h"

namespace vantor::saver {

pictures::PreparedPicture PreparePicture(const std::string& path, pictures::PictureDecoder& decoder,
                                         const ScreenInfo& screen, std::int16_t imageSize, std::int32_t backColor);

}  // namespace vantor::saver
