// Surface: a rectangle of 32-bit pixels in DIB order (B, G, R, unused byte), top row first.
// It either owns its pixels or wraps memory it does not own (a DIB section), with an explicit
// stride in pixels. row(y) and at() check their bounds in debug builds only.
#pragma once

#include <cassert>
#include <cstdint>
#include <memory>
#include <vector>

namespace vantor::gfx {

using Pixel = std::uint32_t;  // 0x00RRGGBB when read as a little-endian word

// Colours in settings and dialogs are 0x00BBGGRR; this is the one place that converts.
constexpr Pixel PixelFromColorRef(std::uint32_t bgr) {
  return ((bgr & 0xFFu) << 16) | (bgr & 0xFF00u) | ((bgr >> 16) & 0xFFu);
}
constexpr std::uint32_t ColorRefFromPixel(Pixel p) {
  return ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
}
constexpr Pixel MakePixel(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return (Pixel{r} << 16) | (Pixel{g} << 8) | Pixel{b};
}
constexpr std::uint8_t Red(Pixel p) { return static_cast<std::uint8_t>(p >> 16); }
constexpr std::uint8_t Green(Pixel p) { return static_cast<std::uint8_t>(p >> 8); }
constexpr std::uint8_t Blue(Pixel p) { return static_cast<std::uint8_t>(p); }

class Surface {
 public:
  Surface() = default;
  Surface(int width, int height, Pixel fill = 0) { Resize(width, height, fill); }
  // Wraps pixels owned by someone else; stride is in pixels and may exceed the width. Memory
  // that cannot be a surface (no pixels, a negative size, a stride below the width) wraps as an
  // empty surface. `keeper`, when given, is what keeps the memory: the surface (and any surface
  // it is moved to) holds it until it gets other pixels or ends.
  static Surface Wrap(Pixel* pixels, int width, int height, int stride, std::shared_ptr<void> keeper = nullptr) {
    Surface s;
    if (pixels == nullptr || width <= 0 || height <= 0 || stride < width) return s;
    s.keeper_ = std::move(keeper);
    s.pixels_ = pixels;
    s.width_ = width;
    s.height_ = height;
    s.stride_ = stride;
    return s;
  }

  Surface(const Surface& other) { *this = other; }
  Surface& operator=(const Surface& other) {
    if (this == &other) return *this;
    Resize(other.width_, other.height_);
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) row(y)[x] = other.row(y)[x];
    return *this;
  }
  Surface(Surface&& other) noexcept { *this = std::move(other); }
  Surface& operator=(Surface&& other) noexcept {
    if (this == &other) return *this;
    owned_ = std::move(other.owned_);
    keeper_ = std::move(other.keeper_);
    pixels_ = other.pixels_;
    width_ = other.width_;
    height_ = other.height_;
    stride_ = other.stride_;
    other.pixels_ = nullptr;
    other.width_ = other.height_ = other.stride_ = 0;
    return *this;
  }

  // Gives an owning surface a new size; the content becomes `fill` everywhere.
  void Resize(int width, int height, Pixel fill = 0) { ResizeWithStride(width, height, width, fill); }
  // The same with rows `stride` pixels apart (the width where it is less).
  void ResizeWithStride(int width, int height, int stride, Pixel fill = 0) {
    width_ = width > 0 ? width : 0;
    height_ = height > 0 ? height : 0;
    stride_ = stride > width_ ? stride : width_;
    keeper_.reset();
    owned_.assign(static_cast<std::size_t>(stride_) * static_cast<std::size_t>(height_), fill);
    pixels_ = owned_.data();
  }

  int width() const { return width_; }
  int height() const { return height_; }
  int stride() const { return stride_; }
  bool empty() const { return width_ == 0 || height_ == 0; }
  bool owns_pixels() const { return pixels_ == owned_.data() && !owned_.empty(); }

  Pixel* row(int y) {
    assert(y >= 0 && y < height_);
    return pixels_ + static_cast<std::ptrdiff_t>(y) * stride_;
  }
  const Pixel* row(int y) const {
    assert(y >= 0 && y < height_);
    return pixels_ + static_cast<std::ptrdiff_t>(y) * stride_;
  }
  Pixel& at(int x, int y) {
    assert(x >= 0 && x < width_);
    return row(y)[x];
  }
  Pixel at(int x, int y) const {
    assert(x >= 0 && x < width_);
    return row(y)[x];
  }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  friend bool operator==(const Surface& a, const Surface& b) {
    if (a.width_ != b.width_ || a.height_ != b.height_) return false;
    for (int y = 0; y < a.height_; ++y)
      for (int x = 0; x < a.width_; ++x)
        if (a.row(y)[x] != b.row(y)[x]) return false;
    return true;
  }

 private:
  std::vector<Pixel> owned_;
  std::shared_ptr<void> keeper_;
  Pixel* pixels_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  int stride_ = 0;
};

// A row stride for a big surface read in columns (a disc's square, row after row): an odd number
// of 64-byte cache lines, so that the same column of successive rows walks through every cache
// set and never lies a whole number of 4 KB pages from the row above, as a width of 1024 (or a
// stride of 3840, every fourth row) would put it.
constexpr int kPixelsPerCacheLine = 16;
constexpr int StrideAcrossCacheSets(int width) {
  if (width <= 0 || width > 0x7FFFFFFF - 2 * kPixelsPerCacheLine) return width > 0 ? width : 0;
  int lines = width / kPixelsPerCacheLine + (width % kPixelsPerCacheLine != 0);
  if (lines % 2 == 0) ++lines;
  return lines * kPixelsPerCacheLine;
}

// The caller's memory, wrapped to be written in place, when it is given at this size; else
// pixels of the result's own.
inline Surface WrapIfSized(Surface* into, int width, int height) {
  if (into && into->width() == width && into->height() == height)
    return Surface::Wrap(into->row(0), width, height, into->stride());
  return Surface(width, height);
}

}  // namespace vantor::gfx
