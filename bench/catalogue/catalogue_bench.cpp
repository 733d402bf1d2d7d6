// Catalogue figures: ScanImages over a generated tree of 1,000 folders holding 32,767 pictures
// and as many other files, against a bare recursive opendir/readdir walk of the same tree; and
// SortImageFiles and the random BuildImageOrder on 32,767 entries against the exchange sort and
// the flag scan. Prints each figure, the ratios, and whether the results are identical.
// The tree is made once under $VANTOR_BENCH_TREE (default /tmp/vantor-bench-tree) and reused.
// $VANTOR_BENCH_PICTURES, $VANTOR_BENCH_FOLDERS and $VANTOR_BENCH_OTHER_FILES give another tree
// (say 1000000, 30000 and 100000, in a tree of its own): past 32,767 pictures the exchange sort
// and the flag scan, whose cost grows with the square, are left out, and the sorted order's build
// is timed beside the random one.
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
#include "catalogue/kept_picture_list.h"
#include "catalogue/sort_image_files.h"
#include "platform/file_system_posix.h"
#include "unit/catalogue/reference_algorithms.h"

namespace {

using namespace vantor;
namespace fs = std::filesystem;

int EnvNumber(const char* name, int otherwise) {
  const char* env = std::getenv(name);
  return env && *env ? std::atoi(env) : otherwise;
}

const int kPictures = EnvNumber("VANTOR_BENCH_PICTURES", 32767);
const int kFolders = EnvNumber("VANTOR_BENCH_FOLDERS", 1000);
const int kOtherFiles = EnvNumber("VANTOR_BENCH_OTHER_FILES", kPictures);
const bool kSquareReferences = kPictures <= 32767;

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

// 10 folders at the top, k below each, k + 1 below each of those, the smallest k that gives
// enough, cut to the count asked (for 1,000: 9 and 10, exactly). Files go round the folders in turn.
void MakeTree(const std::string& root) {
  if (fs::exists(fs::path(root) / ".complete")) return;
  fs::remove_all(root);
  int k = 1;
  while (10 + 10 * k + 10 * k * (k + 1) < kFolders) ++k;
  std::vector<fs::path> folders;
  for (int a = 0; a < 10; ++a) {
    const fs::path top = fs::path(root) / ("top" + std::to_string(a));
    folders.push_back(top);
    for (int b = 0; b < k; ++b) {
      const fs::path mid = top / ("mid" + std::to_string(b));
      folders.push_back(mid);
      for (int c = 0; c <= k; ++c) folders.push_back(mid / ("leaf" + std::to_string(c)));
    }
  }
  if (folders.size() > static_cast<std::size_t>(kFolders)) folders.resize(static_cast<std::size_t>(kFolders));
  for (const auto& f : folders) fs::create_directories(f);
  const char* kinds[] = {".jpg", ".gif", ".bmp", ".jpeg", ".wmf"};
  const char* others[] = {".txt", ".doc", ".mp3", ".png", ".ini"};
  for (int i = 0; i < std::max(kPictures, kOtherFiles); ++i) {
    const fs::path& folder = folders[static_cast<std::size_t>(i % kFolders)];
    if (i < kPictures) std::ofstream(folder / ("photo" + std::to_string(i) + kinds[i % 5]));
    if (i < kOtherFiles) std::ofstream(folder / ("note" + std::to_string(i) + others[i % 5]));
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
    catalogue::ScanImages(root, catalogue::ImageKinds{1, 1, 1, 1}, services, pictures);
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
  catalogue::ScanImages(TreeRoot(), catalogue::ImageKinds{1, 1, 1, 1}, {platform::PosixFileSystem(), events}, pictures);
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
catalogue::ImageSequence orderSorted;
void BM_BuildImageOrderSorted(benchmark::State& state) {
  TimeOrder(state, "sorted order", [](auto& sequence, auto& random, auto& clock) {
    catalogue::BuildImageOrder(0, kPictures, sequence, random, clock);
  }, orderSorted);
}

// Reading the kept list of the tree back, as a show start does (written once, not timed).
void BM_ReadKeptPictureList(benchmark::State& state) {
  NoEvents events;
  platform::FileSystem& files = platform::PosixFileSystem();
  catalogue::PictureList walked;
  catalogue::ScanImages(TreeRoot(), catalogue::ImageKinds{1, 1, 1, 1}, {files, events}, walked);
  const std::string listFile = TreeRoot() + ".list";
  catalogue::WriteKeptPictureList(files, listFile, TreeRoot(), catalogue::ImageKinds{1, 1, 1, 1}, walked);
  double total = 0;
  bool same = true;
  for (auto _ : state) {
    catalogue::PictureList read;
    const auto start = std::chrono::steady_clock::now();
    const bool ok = catalogue::ReadKeptPictureList(files, listFile, TreeRoot(), catalogue::ImageKinds{1, 1, 1, 1}, read);
    total += Seconds(start);
    same = same && ok && read.ImageCount == walked.ImageCount && read.ImageFiles == walked.ImageFiles;
  }
  std::remove(listFile.c_str());
  Record(state, "read kept list", total);
  state.counters["identical"] = same;
}

// Registered in main, once the tree's size is known.
void RegisterBenchmarks() {
  benchmark::RegisterBenchmark("BM_ScanImagesAgainstBareWalk", BM_ScanImagesAgainstBareWalk)
      ->Unit(benchmark::kMillisecond)
      ->MinTime(4.0);
  benchmark::RegisterBenchmark("BM_SortImageFiles", BM_SortImageFiles)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_ReadKeptPictureList", BM_ReadKeptPictureList)->Unit(benchmark::kMillisecond);
  if (kSquareReferences)
    benchmark::RegisterBenchmark("BM_ExchangeSort", BM_ExchangeSort)->Unit(benchmark::kMillisecond)->Iterations(1);
  benchmark::RegisterBenchmark("BM_BuildImageOrderRandom", BM_BuildImageOrderRandom)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_BuildImageOrderSorted", BM_BuildImageOrderSorted)->Unit(benchmark::kMillisecond);
  if (kSquareReferences)
    benchmark::RegisterBenchmark("BM_FlagScanImageOrder", BM_FlagScanImageOrder)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
}

void PrintRatio(const char* what, const std::string& slow, const std::string& fast) {
  if (!secondsPerRun.count(slow) || !secondsPerRun.count(fast)) return;
  std::printf("%-44s %10.3f ms vs %10.3f ms: %8.2fx\n", what, secondsPerRun[fast] * 1e3, secondsPerRun[slow] * 1e3,
              secondsPerRun[slow] / secondsPerRun[fast]);
}

}  // namespace

int main(int argc, char** argv) {
  MakeTree(TreeRoot());
  RegisterBenchmarks();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("\n");
  if (secondsPerRun.count("scan") && secondsPerRun.count("walk")) {
    std::printf("%-44s %10.3f ms vs %10.3f ms: %8.2fx the bare walk (goal: at most 1.25x)\n",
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
  if (secondsPerRun.count("read kept list"))
    std::printf("%-44s %10.3f ms for %d pictures\n", "reading the kept list", secondsPerRun["read kept list"] * 1e3,
                kPictures);
  for (const char* order : {"random order", "sorted order"})
    if (secondsPerRun.count(order))
      std::printf("%-44s %10.3f ms for %d pictures (goal: under 100 ms at 1,000,000)\n", order,
                  secondsPerRun[order] * 1e3, kPictures);
  if (sortedFast.ImageCount > 0 && sortedSlow.ImageCount > 0)
    std::printf("sorted lists identical: %s\n", sortedFast.ImageFiles == sortedSlow.ImageFiles ? "yes" : "NO");
  if (!orderFast.empty() && !orderSlow.empty())
    std::printf("random orders identical: %s\n", orderFast == orderSlow ? "yes" : "NO");
  return 0;
}
