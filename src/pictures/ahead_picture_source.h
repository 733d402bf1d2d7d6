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

class AheadPictureSource final : public PictureSource {
 public:
  // The job must be safe to run on the worker thread.
  explicit AheadPictureSource(PreparePictureJob prepare);
  ~AheadPictureSource() override;

  void Prepare(const std::string& path) override;
  bool Ready() override;
  PreparedPicture Take() override;

 private:
  PreparePictureJob prepare_;
  std::future<PreparedPicture> pending_;
};

}  // namespace vantor::pictures
