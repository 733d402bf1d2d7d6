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

  // Where the pixels live. Wine starts every child process by forking the parent, which makes
  // each private page read-only until its next write faults it back: a screen-sized bitmap the
  // show draws into would take thousands of those faults after each decoder child. A section's
  // view is shared memory, which a fork leaves writable; on Windows both kinds are alike.
  enum class Backing { Private, Section };

  // False (and nothing held) when the bitmap cannot be made.
  bool Create(int width, int height, Backing backing = Backing::Private) {
    Release();
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;  // top row first
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    if (backing == Backing::Section && width > 0 && height > 0) {
      const unsigned long long bytes = 4ull * static_cast<unsigned>(width) * static_cast<unsigned>(height);
      section_ = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, static_cast<DWORD>(bytes >> 32),
                                    static_cast<DWORD>(bytes), nullptr);
      if (!section_) return false;
    }
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = dc_ && width > 0 && height > 0 ? CreateDIBSection(dc_, &bi, DIB_RGB_COLORS, &bits, section_, 0) : nullptr;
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
    if (section_) CloseHandle(section_);
    section_ = nullptr;
    dc_ = nullptr;
    bitmap_ = nullptr;
    old_ = nullptr;
    surface_ = Surface();
  }

  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  HANDLE section_ = nullptr;  // the pixels' memory, with Backing::Section
  Surface surface_;
};

}  // namespace vantor::gfx
