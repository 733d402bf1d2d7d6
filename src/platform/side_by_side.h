// A few independent pieces of work done at once: piece 0 on the calling thread, the others on
// threads of their own. Where a thread cannot be had, its piece is done here as well, so the
// work is always done. Each piece must catch what it throws.
#pragma once

#include <thread>
#include <vector>

namespace vantor::platform {

template <typename Piece>
void RunSideBySide(int count, const Piece& piece) {
  std::vector<std::thread> threads;
  int started = 1;
  try {
    threads.reserve(static_cast<std::size_t>(count > 1 ? count - 1 : 0));
    for (; started < count; ++started) threads.emplace_back(piece, started);
  } catch (...) {  // no more threads: the rest are done here
  }
  for (int i = started; i < count; ++i) piece(i);
  if (count > 0) piece(0);
  for (std::thread& t : threads) t.join();
}

}  // namespace vantor::platform
