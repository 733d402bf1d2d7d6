// Loading and composing ahead on a worker thread; see ahead_picture_source.h.
#include "saver/ahead_picture_source.h"

#include <chrono>

#include "saver/picture_composition.h"

namespace vantor::saver {

PreparedPicture PreparePicture(const std::string& path, PictureDecoder& decoder, const ScreenInfo& screen,
                               std::int16_t imageSize, std::int32_t backColor) {
  PreparedPicture result;
  try {
    std::optional<gfx::Surface> orgn = LoadPictureFile(path, decoder, screen.scale);
    if (!orgn) return result;
    const PictureSize picture{screen.scale.TwipsX(orgn->width()), screen.scale.TwipsY(orgn->height())};
    const PictureSize whole{screen.scale.TwipsX(screen.widthPx), screen.scale.TwipsY(screen.heightPx)};
    result.base.Resize(screen.widthPx, screen.heightPx);
    ComposePicture(result.base, *orgn, PlacePicture(picture, whole, screen.scale, imageSize), backColor);
    result.loaded = true;
  } catch (...) {  // no memory for the composition: as a file that cannot be loaded
    result = PreparedPicture{};
  }
  return result;
}

AheadPictureSource::AheadPictureSource(PictureDecoder& decoder, const ScreenInfo& screen, std::int16_t imageSize,
                                       std::int32_t backColor)
    : decoder_(decoder), screen_(screen), imageSize_(imageSize), backColor_(backColor) {}

AheadPictureSource::~AheadPictureSource() {
  if (pending_.valid()) pending_.wait();
}

void AheadPictureSource::Prepare(const std::string& path) {
  if (pending_.valid()) pending_.wait();  // one picture in flight at a time
  try {
    pending_ = std::async(std::launch::async,
                          [this, path] { return PreparePicture(path, decoder_, screen_, imageSize_, backColor_); });
  } catch (...) {  // no thread to be had: prepare it here and now
    std::promise<PreparedPicture> done;
    done.set_value(PreparePicture(path, decoder_, screen_, imageSize_, backColor_));
    pending_ = done.get_future();
  }
}

bool AheadPictureSource::Ready() {
  return !pending_.valid() || pending_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

PreparedPicture AheadPictureSource::Take() {
  if (!pending_.valid()) return {};
  return pending_.get();
}

}  // namespace vantor::saver
