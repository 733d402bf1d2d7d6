// Catalogue figures: ScanImages over a generated tree of 1,000 folders holding 32,767 pictures
// and as many other files, against a bare recursive opendir/readdir walk of the same tree; and
// SortImageFiles and the random BuildImageOrder on 32,767 entries against the exchange sort and
// the flag scan. Prints each figure, the ratios, and whether the results are identical.
// The tree is made once under $VANTOR_BENCH_TREE (default /tmp/vantor-bench-tree) and reused.
#include <benchmark/benchmark.h>
#include <dirent.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "catalogue/folder_scan.h"
#include "catalogue/image_order.h"
#include "catalogue/sort_image_files.h"
#include "platform/file_system_posix.h"
#include "unit/catalogue/reference_algorithms.h"

namespace {

using namespace vantor;
namespace fs = std::filesystem;

constexpr int kFolders = 1000;
constexpr int kPictures = 32767;

std::map<std::string, double> secondsPerRun;  // the last mean of each benchmark

class NoEvents : public platform::EventPump {
 public:
  void ProcessPendingEvents() override {}
};

class StillClock : public platform::Clock {
 public:
  std::uint32_t TickCount() override { return 0; }
  double SecondsSinceMidnight() override { return 45296.0; }
  std::int64_t MonotonicMicroseconds() override { return 0; }
};

std::string TreeRoot() {
  const char* env = std::getenv("VANTOR_BENCH_TREE");
  return env && *env ? env : "/tmp/vantor-bench-tree";
}

// 10 folders at the top, 9 below each, 10 below each of those: 1,000 folders. Files go round
// the folders in turn.
void MakeTree(const std::string& root) {
  if (fs::exists(fs::path(root) / ".complete")) return;
  fs::remove_all(root);
  std::vector<fs::path> folders;
  for (int a = 0; a < 10; ++a) {
    const fs::path top = fs::path(root) / ("top" + std::to_string(a));
    folders.push_back(top);
    for (int b = 0; b < 9; ++b) {
      const fs::path mid = top / ("mid" + std::to_string(b));
      folders.push_back(mid);
      for (int c = 0; c < 10; ++c) folders.push_back(mid / ("leaf" + std::to_string(c)));
    }
  }
  for (const auto& f : folders) fs::create_directories(f);
  const char* kinds[] = {".jpg", ".gif", ".bmp", ".jpeg", ".wmf"};
  const char* others[] = {".txt", ".doc", ".mp3", ".png", ".ini"};
  for (int i = 0; i < kPictures; ++i) {
    const fs::path& folder = folders[static_cast<std::size_t>(i % kFolders)];
    std::ofstream(folder / ("photo" + std::to_string(i) + kinds[i % 5]));
    std::ofstream(folder / ("note" + std::to_string(i) + others[i % 5]));
  }
  std::ofstream(fs::path(root) / ".complete");
}

std::size_t BareWalk(const std::string& folder) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) return 0;
  std::size_t entries = 0;
  while (const dirent* e = readdir(dir)) {
    if (e->d_name[0] == '.' && (e->d_name[1] == 0 || (e->d_name[1] == '.' && e->d_name[2] == 0))) continue;
    ++entries;
    if (e->d_type == DT_DIR) entries += BareWalk(folder + "/" + e->d_name);
  }
  closedir(dir);
  return entries;
}

void Record(benchmark::State& state, const std::string& name, double seconds) {
  secondsPerRun[name] = seconds / static_cast<double>(state.iterations());
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

std::vector<double> turnRatios;  // ScanImages over the bare walk, one per turn

// The two walks take turns, so that whatever else the machine does weighs on both alike; the
// fastest run of each is reported beside the means, and each turn's ratio is kept.
void BM_ScanImagesAgainstBareWalk(benchmark::State& state) {
  NoEvents events;
  const catalogue::WalkServices services{platform::PosixFileSystem(), events};
  const std::string root = TreeRoot();
  std::size_t entries = 0;
  int found = 0;
  double walkTotal = 0, scanTotal = 0, walkBest = 1e9, scanBest = 1e9;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    entries = BareWalk(root);
    const double walk = Seconds(start);
    catalogue::PictureList pictures;  // each run fills a fresh list, as start-up does
    start = std::chrono::steady_clock::now();
    catalogue::ScanImages(root, {1, 1, 1, 1}, services, pictures);
    const double scan = Seconds(start);
    found = pictures.ImageCount;
    walkTotal += walk, scanTotal += scan;
    turnRatios.push_back(scan / walk);
    walkBest = std::min(walkBest, walk), scanBest = std::min(scanBest, scan);
  }
  state.counters["entries"] = static_cast<double>(entries);
  state.counters["pictures"] = found;
  Record(state, "walk", walkTotal);
  Record(state, "scan", scanTotal);
  secondsPerRun["fastest walk"] = walkBest;
  secondsPerRun["fastest scan"] = scanBest;
}

catalogue::PictureList ShuffledPaths() {
  NoEvents events;
  catalogue::PictureList pictures;
  catalogue::ScanImages(TreeRoot(), {1, 1, 1, 1}, {platform::PosixFileSystem(), events}, pictures);
  std::vector<std::string> paths(pictures.ImageFiles.begin() + 1, pictures.ImageFiles.end());
  std::shuffle(paths.begin(), paths.end(), std::mt19937(42));
  catalogue::PictureList shuffled;
  for (const std::string& path : paths) shuffled.ImageFiles.push_back(path);
  shuffled.ImageCount = pictures.ImageCount;
  return shuffled;
}

catalogue::PictureList sortedFast, sortedSlow;

// Times one sort of the shuffled list (the copy is not timed) and keeps its result.
void TimeSort(benchmark::State& state, const char* name, void (*sort)(catalogue::PictureList&),
              catalogue::PictureList& result) {
  const catalogue::PictureList input = ShuffledPaths();
  double total = 0;
  for (auto _ : state) {
    catalogue::PictureList list = input;
    const auto start = std::chrono::steady_clock::now();
    sort(list);
    total += Seconds(start);
    result = std::move(list);
  }
  Record(state, name, total);
}

void BM_SortImageFiles(benchmark::State& state) { TimeSort(state, "sort", catalogue::SortImageFiles, sortedFast); }
void BM_ExchangeSort(benchmark::State& state) {
  TimeSort(state, "exchange sort", reference::ExchangeSortImageFiles, sortedSlow);
}

catalogue::ImageSequence orderFast, orderSlow;

// Times one random cycle of every picture from the same generator state and keeps it.
template <typename Build>
void TimeOrder(benchmark::State& state, const char* name, Build build, catalogue::ImageSequence& result) {
  StillClock clock;
  double total = 0;
  for (auto _ : state) {
    platform::ProgramRandom random(2024);
    catalogue::ImageSequence sequence(kPictures + 1, 0);
    const auto start = std::chrono::steady_clock::now();
    build(sequence, random, clock);
    total += Seconds(start);
    result = std::move(sequence);
  }
  Record(state, name, total);
}

void BM_BuildImageOrderRandom(benchmark::State& state) {
  TimeOrder(state, "random order", [](auto& sequence, auto& random, auto& clock) {
    catalogue::BuildImageOrder(1, kPictures, sequence, random, clock);
  }, orderFast);
}
void BM_FlagScanImageOrder(benchmark::State& state) {
  TimeOrder(state, "flag scan", [](auto& sequence, auto& random, auto& clock) {
    reference::FlagScanImageOrder(kPictures, sequence, random, clock);
  }, orderSlow);
}

BENCHMARK(BM_ScanImagesAgainstBareWalk)->Unit(benchmark::kMillisecond)->MinTime(4.0);
BENCHMARK(BM_SortImageFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExchangeSort)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BuildImageOrderRandom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlagScanImageOrder)->Unit(benchmark::kMillisecond)->Iterations(1);

void PrintRatio(const char* what, const std::string& slow, const std::string& fast) {
  if (!secondsPerRun.count(slow) || !secondsPerRun.count(fast)) return;
  std::printf("%-44s %10.3f ms vs %10.3f ms: %8.2fx\n", what, secondsPerRun[fast] * 1e3, secondsPerRun[slow] * 1e3,
              secondsPerRun[slow] / secondsPerRun[fast]);
}

}  // namespace

int main(int argc, char** argv) {
  MakeTree(TreeRoot());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("\n");
  if (secondsPerRun.count("scan") && secondsPerRun.count("walk")) {
    std::printf("%-44s %10.3f ms vs %10.3f ms: %8.2fx the bare walk (goal: at most 1.2x)\n",
                "ScanImages against a bare walk, means", secondsPerRun["scan"] * 1e3, secondsPerRun["walk"] * 1e3,
                secondsPerRun["scan"] / secondsPerRun["walk"]);
    std::printf("%-44s %10.3f ms vs %10.3f ms: %8.2fx the bare walk\n", "ScanImages against a bare walk, fastest",
                secondsPerRun["fastest scan"] * 1e3, secondsPerRun["fastest walk"] * 1e3,
                secondsPerRun["fastest scan"] / secondsPerRun["fastest walk"]);
  }
  if (!turnRatios.empty()) {
    std::sort(turnRatios.begin(), turnRatios.end());
    const std::size_t n = turnRatios.size();
    const double median = n % 2 ? turnRatios[n / 2] : (turnRatios[n / 2 - 1] + turnRatios[n / 2]) / 2;
    std::printf("%-44s min %.3fx, median %.3fx, max %.3fx over %zu turns\n", "ScanImages against a bare walk, per turn",
                turnRatios.front(), median, turnRatios.back(), n);
  }
  PrintRatio("SortImageFiles faster than the exchange sort", "exchange sort", "sort");
  PrintRatio("random BuildImageOrder faster than the flag scan", "flag scan", "random order");
  if (sortedFast.ImageCount > 0 && sortedSlow.ImageCount > 0)
    std::printf("sorted lists identical: %s\n", sortedFast.ImageFiles == sortedSlow.ImageFiles ? "yes" : "NO");
  if (!orderFast.empty() && !orderSlow.empty())
    std::printf("random orders identical: %s\n", orderFast == orderSlow ? "yes" : "NO");
  return 0;
}
