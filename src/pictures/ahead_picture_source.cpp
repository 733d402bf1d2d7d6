// Preparing pictures ahead on a worker thread; see ahead_picture_source.h.
#include "pictures/ahead_picture_source.h"

#include <chrono>
#include <memory>
#include <utility>

namespace vantor::pictures {

AheadPictureSource::AheadPictureSource(PreparePictureJob prepare, AfterPictureJob after)
    : prepare_(std::move(prepare)), after_(std::move(after)) {}

AheadPictureSource::~AheadPictureSource() {
  if (worker_.valid()) worker_.wait();
}

void AheadPictureSource::Prepare(const std::string& path) {
  if (worker_.valid()) worker_.wait();  // one picture in flight at a time
  auto done = std::make_shared<std::promise<PreparedPicture>>();
  pending_ = done->get_future();
  try {
    worker_ = std::async(std::launch::async, [this, path, done] {
      done->set_value(prepare_(path));
      if (after_) after_();
    });
  } catch (...) {  // no thread to be had: prepare it here and now
    done->set_value(prepare_(path));
    if (after_) after_();
    worker_ = {};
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
