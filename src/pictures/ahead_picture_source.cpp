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

// One picture in flight at a time: the new run waits for the one before it (its `after_` may
// still be starting a decoding process) on the worker, never on the caller's thread, so that a
// change passing over files that cannot be loaded asks for the next without stalling the window.
void AheadPictureSource::Prepare(const std::string& path) {
  auto done = std::make_shared<std::promise<PreparedPicture>>();
  pending_ = done->get_future();
  auto before = std::make_shared<std::future<void>>(std::move(worker_));
  const auto run = [this, path, done, before] {
    if (before->valid()) before->wait();
    *before = {};  // let the run before go, so runs do not hold each other in a chain
    done->set_value(prepare_(path));
    if (after_) after_();
  };
  try {
    worker_ = std::async(std::launch::async, run);
  } catch (...) {  // no thread to be had: prepare it here and now
    run();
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
