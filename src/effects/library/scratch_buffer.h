// Library-owned working memory: grows when a larger image first needs it and is never shrunk,
// so calls at a size already seen allocate nothing.
#pragma once

#include <cstddef>
#include <vector>

namespace vantor::gpx {

template <typename T>
class ScratchBuffer {
 public:
  // At least count elements; the contents are whatever the last user left.
  T* Get(std::size_t count) {
    if (storage_.size() < count) storage_.resize(count);
    return storage_.data();
  }

 private:
  std::vector<T> storage_;
};

}  // namespace vantor::gpx
