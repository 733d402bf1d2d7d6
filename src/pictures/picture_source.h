// Where the next picture change gets its picture: the file is loaded and composed on the
// background ahead of time (off the user-interface thread in the real program), so that the
// change itself only swaps the finished composition in. Prepare() starts the work for one file;
// Ready() tells without waiting whether Take() would return at once.
#pragma once

#include <string>

#include "gfx/surface.h"
#include "pictures/picture_loader.h"

namespace vantor::pictures {

struct PreparedPicture {
  bool loaded = false;  // false: the file could not be loaded and `base` is empty
  gfx::Surface base;    // the full-screen composition (Pic_Base) when loaded
  LoadFailure failure = LoadFailure::None;  // why it could not be loaded
};

class PictureSource {
 public:
  virtual ~PictureSource() = default;
  virtual void Prepare(const std::string& path) = 0;
  virtual bool Ready() = 0;
  virtual PreparedPicture Take() = 0;  // the result of the last Prepare; waits if it is not ready
};

}  // namespace vantor::pictures
