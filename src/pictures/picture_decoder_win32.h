// The operating system's picture services behind PictureDecoder: the imaging component (WIC)
// for BMP, GIF (first frame) and JPEG (CMYK included), GDI's metafile player for WMF. Safe to
// use from the worker thread that prepares pictures (each call sets up COM for its thread).
#pragma once

#include <memory>

#include "pictures/picture_loader.h"

namespace vantor::pictures {

std::unique_ptr<PictureDecoder> MakeWin32PictureDecoder();

}  // namespace vantor::pictures
