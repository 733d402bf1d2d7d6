// Keeps the coordinate tables of recent geometric-effect parameters, so that a disc whose
// parameter swings back and forth reuses its tables instead of rebuilding them every tick. All
// slots grow together when a larger image first appears; the least recently used slot is rebuilt.
#pragma once

#include <cstdint>

#include "effects/library/remap_table.h"
#include "effects/library/source_snapshot.h"

namespace vantor::gpx {

enum class RemapKind : std::int32_t { kSwirl = 1, kLens = 2, kWaves = 3 };

struct RemapKey {
  RemapKind kind{};
  double first = 0.0;
  double second = 0.0;
  int width = 0;
  int height = 0;
  int sourceStride = 0;
  bool operator==(const RemapKey&) const = default;
};

// Enough slots for every value of the widest swept parameter (swirl, 31 values).
class RemapCache {
 public:
  static constexpr int kSlots = 32;

  // Returns the slot holding key; `fresh` tells whether the caller must (re)build it.
  RemapTable& Find(const RemapKey& key, bool& fresh);

 private:
  struct Slot {
    RemapKey key;
    bool valid = false;
    std::uint64_t lastUse = 0;
    RemapTable table;
  };
  Slot slots_[kSlots];
  std::uint64_t clock_ = 0;
  std::size_t reserved_ = 0;
};

// The library's one cache, shared by the geometric effects (only one runs at a time).
RemapCache& SharedRemapCache();

// Finds or builds key's table (map as for BuildRemapTable) and applies it: the common body of
// the geometric entries after validation.
template <typename SourcePoint>
void RemapThroughCache(const RemapKey& key, const GpxImage& dst, const GpxImage& src, const RowSpans& spans,
                       const SourcePoint& map) {
  bool fresh = false;
  RemapTable& table = SharedRemapCache().Find(key, fresh);
  if (fresh) BuildRemapTable(table, key.width, key.height, key.sourceStride, map);
  ApplyRemapTable(table, dst, src, spans);
}

// A whole radial entry: validates the pair, guards against dst overlapping src, and remaps
// through the cached table for (kind, first, second) and the size; the table is built from
// map(frame, x, y, sx, sy, shade) with the extent's centre and radius; only the spans of dst
// are written.
template <typename RadialSourcePoint>
std::int32_t RunRemapEffect(const GpxImage& dst, const GpxImage& src, const RowSpans& spans, std::int32_t& status,
                            RemapKind kind, double first, double second, const RadialSourcePoint& map) {
  FilterExtent extent;
  const std::int32_t code = CommonExtent(dst, src, extent);
  if (code != kGpxOk || extent.empty()) return Report(status, code);
  const GpxImage source = StableSource(dst, src, extent);
  const RemapKey key{kind, first, second, extent.width, extent.height, source.stride};
  const RadialFrame frame = RadialFrame::Of(extent.width, extent.height);
  RemapThroughCache(key, dst, source, spans, [&](int x, int y, double& sx, double& sy, double& shade) {
    map(frame, x, y, sx, sy, shade);
  });
  return Report(status, kGpxOk);
}

}  // namespace vantor::gpx
