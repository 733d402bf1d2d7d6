// Walk blocks are one region each, so a text never straddles two walk blocks; an adopted text
// is one block spread over as many regions as it needs, which is fine as its bytes are contiguous.
#include "catalogue/packed_paths.h"

#include <algorithm>
#include <cstring>

namespace vantor::catalogue {

PackedPaths::PackedPaths(std::initializer_list<std::string_view> paths) {
  for (std::string_view path : paths) push_back(path);
}

PackedPaths::PackedPaths(const PackedPaths& other) {
  starts_.reserve(other.size());
  for (std::string_view path : other) push_back(path);
}

PackedPaths& PackedPaths::operator=(const PackedPaths& other) {
  if (this != &other) {
    PackedPaths copy(other);
    *this = std::move(copy);
  }
  return *this;
}

void PackedPaths::AddRegions(const char* base, std::size_t bytes) {
  for (std::size_t at = 0; at < bytes || at == 0; at += kRegion) regions_.push_back(base + at);
}

bool PackedPaths::push_back(std::string_view path) {
  return path.find('\0') == std::string_view::npos && push_back(std::string_view(), path);
}

bool PackedPaths::push_back(std::string_view folder, std::string_view name) {
  const std::size_t size = folder.size() + name.size();
  if (name.find('\0') != std::string_view::npos || size + 1 > kRegion) return false;
  std::string* block = lastBlockOpen_ ? blocks_.back().get() : nullptr;
  if (!block || block->size() + size + 1 > kRegion) {
    if (regions_.size() >= kMostRegions) return false;
    blocks_.push_back(std::make_unique<std::string>());
    block = blocks_.back().get();
    block->reserve(kRegion);  // reserved, not touched: memory follows what is written
    AddRegions(block->data(), kRegion);
    lastBlockOpen_ = true;
  }
  const auto start = static_cast<std::uint32_t>(((regions_.size() - 1) << kRegionBits) + block->size());
  block->append(folder).append(name).push_back('\0');
  starts_.push_back(start);
  return true;
}

void PackedPaths::Shrink(std::size_t count) {
  if (count < starts_.size()) starts_.resize(count);
}

void PackedPaths::clear() {
  blocks_.clear();
  regions_.clear();
  starts_.clear();
  lastBlockOpen_ = false;
}

void PackedPaths::Reorder(std::size_t first, std::vector<std::uint32_t>& from) {
  // Gathered into `from` itself and copied back: the reads are independent of each other, so a
  // list far bigger than the caches does not wait on one miss after another, as following the
  // permutation's cycles would.
  const std::uint32_t* const starts = starts_.data() + first;
  for (std::uint32_t& k : from) k = starts[k];
  std::copy(from.begin(), from.end(), starts_.begin() + static_cast<std::ptrdiff_t>(first));
}

bool PackedPaths::AdoptText(std::string text, std::vector<std::uint32_t> starts) {
  const std::size_t lastNul = text.rfind('\0');
  for (const std::uint32_t start : starts)
    if (lastNul == std::string::npos || start > lastNul) return false;
  const std::size_t regions = (text.size() + kRegion - 1) / kRegion;
  if (regions_.size() + regions > kMostRegions) return false;
  blocks_.push_back(std::make_unique<std::string>(std::move(text)));
  const std::string& block = *blocks_.back();
  const auto base = static_cast<std::uint32_t>(regions_.size() << kRegionBits);
  AddRegions(block.data(), block.size());
  lastBlockOpen_ = false;
  for (std::uint32_t& start : starts) start += base;
  if (starts_.empty()) {
    starts_ = std::move(starts);
  } else {
    starts_.insert(starts_.end(), starts.begin(), starts.end());
  }
  return true;
}

bool operator==(const PackedPaths& a, const std::vector<std::string>& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

bool operator==(const PackedPaths& a, const PackedPaths& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

}  // namespace vantor::catalogue
