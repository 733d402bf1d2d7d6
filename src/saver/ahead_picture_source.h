// The real PictureSource: loads and composes the next picture on a worker thread while the
// current one stands. The worker only reads the file and writes its own private buffers; the
// finished composition is handed over on the user-interface thread by Take().
#pragma once

#include <cstdint>
#include <future>
#include <string>

#include "saver/picture_loader.h"
#include "saver/picture_source.h"
#include "saver/show_parts.h"

namespace vantor::saver {

// Turns a file into Pic_Base: load, then compose on the background colour.
PreparedPicture PreparePicture(const std::string& path, PictureDecoder& decoder, const ScreenInfo& screen,
                               std::int16_t imageSize, std::int32_t backColor);

class AheadPictureSource final : public PictureSource {
 public:
  // The decoder must be usable from the worker thread.
  AheadPictureSource(PictureDecoder& decoder, const ScreenInfo& screen, std::int16_t imageSize, std::int32_t backColor);
  ~AheadPictureSource() override;

  void Prepare(const std::string& path) override;
  bool Ready() override;
  PreparedPicture Take() override;

 private:
  PictureDecoder& decoder_;
  ScreenInfo screen_;
  std::int16_t imageSize_;
  std::int32_t backColor_;
  std::future<PreparedPicture> pending_;
};

}  // namespace vantor::saver
