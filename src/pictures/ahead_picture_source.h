// The real PictureSource: runs the preparation of the next picture (loading and composing it) on
// a worker thread while the current one stands. The worker only runs the preparation, which reads
// the file and writes its own private buffers; the finished picture is handed over on the
// user-interface thread by Take().
#pragma once

#include <functional>
#include <future>
#include <string>

#include "pictures/picture_source.h"

namespace vantor::pictures {

// Turns a file into the finished picture; never throws.
using PreparePictureJob = std::function<PreparedPicture(const std::string& path)>;
// Work for the worker once a picture is handed over (the decoder getting ready for the next).
using AfterPictureJob = std::function<void()>;

class AheadPictureSource final : public PictureSource {
 public:
  // The job must be safe to run on the worker thread.
  explicit AheadPictureSource(PreparePictureJob prepare, AfterPictureJob after = {});
  ~AheadPictureSource() override;

  void Prepare(const std::string& path) override;
  bool Ready() override;
  PreparedPicture Take() override;

 private:
  PreparePictureJob prepare_;
  AfterPictureJob after_;
  std::future<PreparedPicture> pending_;  // ready as soon as the picture is
  std::future<void> worker_;              // the worker's whole run, `after_` included
};

}  // namespace vantor::pictures
