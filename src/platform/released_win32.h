// A COM interface pointer released when it goes out of scope.
#pragma once

namespace vantor::platform {

template <typename T>
struct Released {
  T* p = nullptr;
  Released() = default;
  Released(const Released&) = delete;
  Released& operator=(const Released&) = delete;
  ~Released() {
    if (p) p->Release();
  }
  T* operator->() const { return p; }
};

}  // namespace vantor::platform
