// The least-recently-used cache of coordinate tables.
#include "effects/library/remap_cache.h"

namespace vantor::gpx {

RemapTable& RemapCache::Find(const RemapKey& key, bool& fresh) {
  ++clock_;
  Slot* oldest = &slots_[0];
  for (Slot& slot : slots_) {
    if (slot.valid && slot.key == key) {
      slot.lastUse = clock_;
      fresh = false;
      return slot.table;
    }
    if (!slot.valid || (oldest->valid && slot.lastUse < oldest->lastUse)) oldest = &slot;
  }
  const std::size_t count = static_cast<std::size_t>(key.width) * static_cast<std::size_t>(key.height);
  if (count > reserved_) {
    // One growth step for every slot, so later misses at this size never allocate.
    for (Slot& slot : slots_) {
      slot.table.offset.reserve(count);
      slot.table.weight.reserve(count);
      slot.table.moved.reserve(static_cast<std::size_t>(key.height));
    }
    reserved_ = count;
  }
  oldest->key = key;
  oldest->valid = true;
  oldest->lastUse = clock_;
  fresh = true;
  return oldest->table;
}

RemapCache& SharedRemapCache() {
  static RemapCache cache;
  return cache;
}

}  // namespace vantor::gpx
