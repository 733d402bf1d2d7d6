// Test images for the effect library: pixels inside a larger buffer whose guard pixels (rows
// above and below, columns beyond the stride's end) hold a marker, so a write outside shows up.
#pragma once

#include <cstdint>
#include <vector>

#include "effects/library/gpx_image.h"

namespace vantor::gpx::testing {

class GuardedImage {
 public:
  static constexpr std::uint32_t kGuard = 0xA5C3E1F7u;
  static constexpr int kMargin = 3;

  GuardedImage(int width, int height, std::uint32_t fill = 0)
      : width_(width),
        height_(height),
        stride_(width + kMargin),
        buffer_(
            static_cast<std::size_t>(stride_) * static_cast<std::size_t>(height + 2 * kMargin) + 2 * kMargin,
            kGuard) {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) at(x, y) = fill;
  }

  GpxImage view() { return GpxImage{origin(), width_, height_, stride_}; }
  std::uint32_t& at(int x, int y) { return origin()[static_cast<std::ptrdiff_t>(y) * stride_ + x]; }
  std::uint32_t at(int x, int y) const { return const_cast<GuardedImage*>(this)->at(x, y); }
  int width() const { return width_; }
  int height() const { return height_; }

  // Every pixel outside width x height still holds the marker.
  bool GuardsIntact() const {
    const std::uint32_t* base = buffer_.data();
    const std::uint32_t* inside = const_cast<GuardedImage*>(this)->origin();
    for (std::size_t i = 0; i < buffer_.size(); ++i) {
      const std::ptrdiff_t offset = (base + i) - inside;
      const bool in = offset >= 0 && offset / stride_ < height_ && offset % stride_ < width_;
      if (!in && base[i] != kGuard) return false;
    }
    return true;
  }

  // Fills with a deterministic, busy pattern (gradients and a hash) so filters have detail.
  void FillPattern(std::uint32_t seed = 1) {
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) {
        std::uint32_t h = (static_cast<std::uint32_t>(x) * 73856093u) ^
                          (static_cast<std::uint32_t>(y) * 19349663u) ^ (seed * 83492791u);
        h = (h ^ (h >> 13)) * 0x5bd1e995u;
        const std::uint32_t r = (x * 255 / (width_ > 1 ? width_ - 1 : 1) + (h & 63)) & 0xFF;
        const std::uint32_t g = (y * 255 / (height_ > 1 ? height_ - 1 : 1) + ((h >> 8) & 63)) & 0xFF;
        const std::uint32_t b = (h >> 16) & 0xFF;
        at(x, y) = (r << 16) | (g << 8) | b;
      }
  }

  // The pixels inside, row after row, for comparing outputs.
  std::vector<std::uint32_t> Pixels() const {
    std::vector<std::uint32_t> out;
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) out.push_back(at(x, y));
    return out;
  }

 private:
  std::uint32_t* origin() { return buffer_.data() + kMargin + static_cast<std::size_t>(kMargin) * stride_; }

  int width_, height_, stride_;
  std::vector<std::uint32_t> buffer_;
};

inline std::uint32_t Rgb(int r, int g, int b) {
  return (static_cast<std::uint32_t>(r) << 16) | (static_cast<std::uint32_t>(g) << 8) |
         static_cast<std::uint32_t>(b);
}
inline int R(std::uint32_t p) { return (p >> 16) & 0xFF; }
inline int G(std::uint32_t p) { return (p >> 8) & 0xFF; }
inline int B(std::uint32_t p) { return p & 0xFF; }

}  // namespace vantor::gpx::testing
