// Neighbourhood and geometric effects read pixels other than the one they write, so a dst that
// shares memory with src would feed them their own output: such a src is first copied aside.
#pragma once

#include "effects/library/image_extent.h"

namespace vantor::gpx {

// src itself, or a copy of its extent in library storage (valid until the next call) when its
// memory overlaps dst's.
GpxImage StableSource(const GpxImage& dst, const GpxImage& src, FilterExtent extent);

}  // namespace vantor::gpx
