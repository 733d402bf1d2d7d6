// Preparing pictures ahead on a worker thread; see ahead_picture_source.h.
#include "pictures/ahead_picture_source.h"

#include <chrono>
#include <utility>

namespace vantor::pictures {

AheadPictureSource::AheadPictureSource(PreparePictureJob prepare) : prepare_(std::move(prepare)) {}

AheadPictureSource::~AheadPictureSource() {
  if (pending_.valid()) pending_.wait();
}

void AheadPictureSource::Prepare(const std::string& path) {
  if (pending_.valid()) pending_.wait();  // one picture in flight at a time
  try {
    pending_ = std::async(std::launch::async, [this, path] { return prepare_(path); });
  } catch (...) {  // no thread to be had: prepare it here and now
    std::promise<PreparedPicture> done;
    done.set_value(prepare_(path));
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

}  // namespace vantor::pictures
