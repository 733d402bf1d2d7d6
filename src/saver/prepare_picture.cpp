// Loading and composing one picture of the show; see prepare_picture.h.
#include "saver/prepare_picture.h"

#include <optional>

#include "saver/picture_composition.h"

namespace vantor::saver {

pictures::PreparedPicture PreparePicture(const std::string& path, pictures::PictureDecoder& decoder,
                                         const ScreenInfo& screen, std::int16_t imageSize, std::int32_t backColor) {
  pictures::PreparedPicture result;
  try {
    std::optional<gfx::Surface> orgn = pictures::LoadPictureFile(path, decoder, screen.scale);
    if (!orgn) return result;
    const PictureSize picture{screen.scale.TwipsX(orgn->width()), screen.scale.TwipsY(orgn->height())};
    const PictureSize whole{screen.scale.TwipsX(screen.widthPx), screen.scale.TwipsY(screen.heightPx)};
    result.base.Resize(screen.widthPx, screen.heightPx);
    ComposePicture(result.base, *orgn, PlacePicture(picture, whole, screen.scale, imageSize), backColor);
    result.loaded = true;
  } catch (...) {  // no memory for the composition: as a file that cannot be loaded
    result = pictures::PreparedPicture{};
  }
  return result;
}

}  // namespace vantor::saver
