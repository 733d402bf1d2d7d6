// The operating system's picture services behind PictureDecoder: the imaging component (WIC)
// for BMP, GIF (first frame) and JPEG (CMYK included), GDI's metafile player for WMF. Safe to
// use from the worker thread that prepares pictures (each call sets up COM for its thread).
#pragma once

#include <memory>

#include "pictures/picture_loader.h"

namespace vantor::pictures {

// `into`: where the pixels of a bitmap, GIF or JPEG go when it is of the asked size (a decoding
// child's shared memory); the result then wraps it instead of memory of its own.
std::unique_ptr<PictureDecoder> MakeWin32PictureDecoder(gfx::Surface* into = nullptr);

}  // namespace vantor::pictures
