// Loading and composing one picture of the show; see prepare_picture.h.
#include "saver/prepare_picture.h"

#include "saver/picture_composition.h"

namespace vantor::saver {

pictures::PreparedPicture PreparePicture(const std::string& path, pictures::PictureDecoder& decoder,
                                         const ScreenInfo& screen, std::int16_t imageSize, std::int32_t backColor) {
  pictures::PreparedPicture result;
  try {
    const PictureSize whole{screen.scale.TwipsX(screen.widthPx), screen.scale.TwipsY(screen.heightPx)};
    const auto place = [&](pictures::PixelSize own) {
      const PictureSize picture{screen.scale.TwipsX(static_cast<int>(own.width)),
                                screen.scale.TwipsY(static_cast<int>(own.height))};
      return PlacePicture(picture, whole, screen.scale, imageSize);
    };
    // A fitted picture is decoded no larger than it is drawn; at actual size, at its own size.
    const auto shownAt = [&](pictures::PixelSize own) {
      const Placement p = place(own);
      return p.stretched ? pictures::PixelSize{p.width, p.height} : own;
    };
    pictures::LoadResult<pictures::LoadedPicture> orgn =
        pictures::LoadPictureFileForShowing(path, decoder, screen.scale, shownAt);
    if (!orgn) {
      result.failure = orgn.failure;
      return result;
    }
    // A stride of its own: the discs read it in columns.
    result.base.ResizeWithStride(screen.widthPx, screen.heightPx, gfx::StrideAcrossCacheSets(screen.widthPx));
    ComposePicture(result.base, orgn->pixels, place(orgn->size), backColor);
    result.loaded = true;
  } catch (...) {  // no memory for the composition: as a file that cannot be loaded
    result = pictures::PreparedPicture{};
    result.failure = pictures::LoadFailure::OutOfMemory;
  }
  return result;
}

}  // namespace vantor::saver
