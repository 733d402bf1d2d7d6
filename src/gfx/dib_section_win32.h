// A top-down 32-bit DIB section selected into its own memory DC, wrapped as a Surface so the
// portable drawing code writes into the pixels GDI blits from. Released with its owner.
#pragma once

#include <windows.h>

#include "gfx/surface.h"

namespace vantor::gfx {

class DibSection {
 public:
  DibSection() = default;
  DibSection(const DibSection&) = delete;
  DibSection& operator=(const DibSection&) = delete;
  ~DibSection() { Release(); }

  // False (and nothing held) when the bitmap cannot be made.
  bool Create(int width, int height) {
    Release();
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;  // top row first
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = dc_ && width > 0 && height > 0 ? CreateDIBSection(dc_, &bi, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
    if (!bitmap_ || !bits) {
      Release();
      return false;
    }
    old_ = SelectObject(dc_, bitmap_);
    surface_ = Surface::Wrap(static_cast<Pixel*>(bits), width, height, width);
    return true;
  }

  HDC dc() const { return dc_; }
  Surface& surface() { return surface_; }

 private:
  void Release() {
    if (dc_ && old_) SelectObject(dc_, old_);
    if (bitmap_) DeleteObject(bitmap_);
    if (dc_) DeleteDC(dc_);
    dc_ = nullptr;
    bitmap_ = nullptr;
    old_ = nullptr;
    surface_ = Surface();
  }

  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  Surface surface_;
};

}  // namespace vantor::gfx
