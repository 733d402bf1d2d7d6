// Many paths in little memory: the texts one after another, each closed by a NUL, in blocks that
// never move, and one 32-bit start per entry. An entry costs its bytes, one NUL and four bytes,
// instead of a string object and a heap block of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vantor::catalogue {

class PackedPaths {
 public:
  PackedPaths() = default;
  PackedPaths(std::initializer_list<std::string_view> paths);
  // A copy packs the entries afresh; moving hands the text over.
  PackedPaths(const PackedPaths& other);
  PackedPaths& operator=(const PackedPaths& other);
  PackedPaths(PackedPaths&&) noexcept = default;
  PackedPaths& operator=(PackedPaths&&) noexcept = default;

  std::size_t size() const { return starts_.size(); }
  bool empty() const { return starts_.empty(); }
  // Valid until the list is cleared, shrunk past it or assigned.
  std::string_view operator[](std::size_t i) const { return std::string_view(At(starts_[i])); }

  // False, with nothing added, when the path holds a NUL or the text has no room left (4 GiB).
  bool push_back(std::string_view path);
  // The two joined, without a copy; only `name` is looked at for a NUL (a walk's folder text is
  // made of names it looked at already, and its top folder was looked at once).
  bool push_back(std::string_view folder, std::string_view name);
  // Keeps the first `count` entries (the text of later ones stays until clear()).
  void Shrink(std::size_t count);
  void clear();

  // Entry `first + k` becomes what entry `first + from[k]` was, for a permutation `from` of
  // 0..from.size()-1, which it uses up. Only starts move; the text stays where it is.
  void Reorder(std::size_t first, std::vector<std::uint32_t>& from);

  // Takes `text` whole as the list's text, with an entry after the ones held for each NUL-closed
  // text of it that begins at one of `starts` (each below the text's last NUL; they are checked).
  // The starts become the entries' own. False, with nothing taken, where the list has no room.
  bool AdoptText(std::string text, std::vector<std::uint32_t> starts);

  // Hands `write` the entries `first`.. in order, each with its closing NUL, in pieces of up to
  // about a block, so that writing the list out needs no second copy of it.
  template <typename Write>
  bool WriteTexts(std::size_t first, Write&& write) const;

  class const_iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::string_view;
    const_iterator() = default;
    const_iterator(const PackedPaths* list, std::size_t at) : list_(list), at_(at) {}
    std::string_view operator*() const { return (*list_)[at_]; }
    std::string_view operator[](difference_type n) const { return (*list_)[at_ + static_cast<std::size_t>(n)]; }
    const_iterator& operator++() { return ++at_, *this; }
    const_iterator operator++(int) { const_iterator was = *this; ++at_; return was; }
    const_iterator& operator--() { return --at_, *this; }
    const_iterator operator--(int) { const_iterator was = *this; --at_; return was; }
    const_iterator& operator+=(difference_type n) { return at_ += static_cast<std::size_t>(n), *this; }
    const_iterator& operator-=(difference_type n) { return at_ -= static_cast<std::size_t>(n), *this; }
    friend const_iterator operator+(const_iterator i, difference_type n) { return i += n; }
    friend const_iterator operator+(difference_type n, const_iterator i) { return i += n; }
    friend const_iterator operator-(const_iterator i, difference_type n) { return i -= n; }
    friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
      return static_cast<difference_type>(a.at_) - static_cast<difference_type>(b.at_);
    }
    friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.at_ == b.at_; }
    friend auto operator<=>(const const_iterator& a, const const_iterator& b) { return a.at_ <=> b.at_; }

   private:
    const PackedPaths* list_ = nullptr;
    std::size_t at_ = 0;
  };
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }

  friend bool operator==(const PackedPaths& a, const std::vector<std::string>& b);
  friend bool operator==(const PackedPaths& a, const PackedPaths& b);

 private:
  static constexpr unsigned kRegionBits = 20;  // starts address 1 MiB regions of the text
  static constexpr std::size_t kRegion = std::size_t{1} << kRegionBits;
  static constexpr std::size_t kMostRegions = (std::size_t{1} << 32) >> kRegionBits;

  const char* At(std::uint32_t start) const { return regions_[start >> kRegionBits] + (start & (kRegion - 1)); }
  // The regions of one block: region r of the text lies at block bytes (r - first) * kRegion.
  void AddRegions(const char* base, std::size_t bytes);

  std::vector<std::unique_ptr<std::string>> blocks_;  // a held string's bytes never move
  std::vector<const char*> regions_;
  std::vector<std::uint32_t> starts_;
  bool lastBlockOpen_ = false;  // the last block is the walk's, still taking texts
};

template <typename Write>
bool PackedPaths::WriteTexts(std::size_t first, Write&& write) const {
  // Consecutive entries that lie one after another in the text go out as one piece.
  std::size_t i = first;
  while (i < starts_.size()) {
    const char* begin = At(starts_[i]);
    const char* end = begin + std::char_traits<char>::length(begin) + 1;
    std::size_t j = i + 1;
    while (j < starts_.size() && At(starts_[j]) == end && static_cast<std::size_t>(end - begin) < kRegion) {
      end += std::char_traits<char>::length(end) + 1;
      ++j;
    }
    if (!write(std::string_view(begin, static_cast<std::size_t>(end - begin)))) return false;
    i = j;
  }
  return true;
}

}  // namespace vantor::catalogue
