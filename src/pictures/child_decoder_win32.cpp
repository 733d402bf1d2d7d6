// Both sides of the decoding child; see child_decoder_win32.h. Only the child's end of its pipe
// is inherited (an explicit handle list); the shared memory reaches it as a handle duplicated into
// it once it runs. The child gets no window and no error dialogs, and the
// parent trusts nothing the child wrote but the status word and the pixels of the size it asked
// for.
#include "pictures/child_decoder_win32.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "pictures/decode_request.h"
#include "pictures/decoder_child_end.h"
#include "pictures/decoder_child_switch.h"
#include "platform/wide_text_win32.h"
#include "pictures/picture_decoder_win32.h"

namespace vantor::pictures {
namespace {

constexpr DWORD kChildEndedOtherwise = 4;  // no code to be had

struct Handle {
  HANDLE h = nullptr;
  Handle() = default;
  explicit Handle(HANDLE v) : h(v == INVALID_HANDLE_VALUE ? nullptr : v) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() {
    if (h) CloseHandle(h);
  }
};

struct View {
  void* p = nullptr;
  ~View() {
    if (p) UnmapViewOfFile(p);
  }
};

std::wstring ProgramPath() {
  std::wstring path(32768, L'\0');
  const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
  path.resize(n);
  return path;
}

// The job's bound: the decoders' working memory and the shared block.
void LimitJobMemory(HANDLE job, std::uint64_t blockBytes) {
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags =
      JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE | JOB_OBJECT_LIMIT_DIE_ON_UNHANDLED_EXCEPTION | JOB_OBJECT_LIMIT_PROCESS_MEMORY;
  limits.ProcessMemoryLimit = static_cast<SIZE_T>(blockBytes + kDecoderWorkingBytes);
  SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits);
}

// A job that ends the child with the parent and bounds its memory; a waiting child needs only its
// working memory, the bound grows by the shared block when it is handed one.
HANDLE MakeJob() {
  HANDLE job = CreateJobObjectW(nullptr, nullptr);
  if (!job) return nullptr;
  LimitJobMemory(job, 0);
  return job;
}

// A started child, waiting on its pipe for the handle of the block to decode. Ending this (or the
// parent) closes the pipe and the job, which ends a child that was never handed a block.
struct WaitingChild {
  Handle process, thread, job, requests;  // requests: the pipe's end that writes
};

std::unique_ptr<WaitingChild> StartChild() {
  auto child = std::make_unique<WaitingChild>();
  // Neither end is made inheritable but the child's own copy of its end: a child holding the
  // other end too would never see the pipe break when the parent goes.
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, nullptr, 0)) return nullptr;
  child->requests.h = writeEnd;
  Handle ownEnd(readEnd);
  HANDLE inheritableEnd = nullptr;
  if (!DuplicateHandle(GetCurrentProcess(), readEnd, GetCurrentProcess(), &inheritableEnd, 0, TRUE,
                       DUPLICATE_SAME_ACCESS))
    return nullptr;
  Handle childEnd(inheritableEnd);
  child->job.h = MakeJob();

  const std::wstring program = ProgramPath();
  std::wstring commandLine = L"\"" + program + L"\" " +
                             platform::Widen(DecoderChildArguments(reinterpret_cast<std::uintptr_t>(childEnd.h)));
  SIZE_T listBytes = 0;
  InitializeProcThreadAttributeList(nullptr, 1, 0, &listBytes);
  std::vector<std::uint8_t> listMemory(listBytes ? listBytes : 64);
  auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(listMemory.data());
  STARTUPINFOEXW si{};
  si.StartupInfo.cb = sizeof si;
  DWORD flags = CREATE_SUSPENDED | CREATE_NO_WINDOW;
  HANDLE inherited[] = {childEnd.h};
  if (InitializeProcThreadAttributeList(list, 1, 0, &listBytes)) {
    if (UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, inherited, sizeof inherited, nullptr,
                                  nullptr)) {
      si.lpAttributeList = list;
      flags |= EXTENDED_STARTUPINFO_PRESENT;
    }
  }
  PROCESS_INFORMATION pi{};
  const BOOL started = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, flags, nullptr,
                                      nullptr, &si.StartupInfo, &pi);
  if (si.lpAttributeList) DeleteProcThreadAttributeList(list);
  if (!started) return nullptr;
  child->process.h = pi.hProcess;
  child->thread.h = pi.hThread;
  if (child->job.h) AssignProcessToJobObject(child->job.h, pi.hProcess);
  ResumeThread(pi.hThread);
  return child;
}

// Hands the block to the child: a handle of its own to the section, its value through the pipe.
bool HandOver(WaitingChild& child, HANDLE mapping, std::uint64_t blockBytes) {
  if (child.job.h) LimitJobMemory(child.job.h, blockBytes);
  HANDLE remote = nullptr;
  if (!DuplicateHandle(GetCurrentProcess(), mapping, child.process.h, &remote, 0, FALSE, DUPLICATE_SAME_ACCESS))
    return false;
  const std::uint64_t value = reinterpret_cast<std::uintptr_t>(remote);
  DWORD written = 0;
  const bool sent = WriteFile(child.requests.h, &value, sizeof value, &written, nullptr) && written == sizeof value;
  CloseHandle(child.requests.h);
  child.requests.h = nullptr;
  return sent;
}

// The header, then the file a few megabytes at a time through views unmapped as they fill, so the
// show never holds the file's bytes twice whole (a 16384-pixel-square JPEG is about 50 MB).
bool WriteRequest(HANDLE mapping, const DecodeBlockLayout& layout, std::span<const std::uint8_t> file, int w, int h) {
  {
    View head;
    head.p = MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, layout.fileOffset);
    if (!head.p) return false;
    WriteDecodeRequestHeader({static_cast<std::uint8_t*>(head.p), layout.fileOffset}, layout, file.size(), w, h);
  }
  constexpr std::size_t kChunkBytes = 8u << 20;
  for (std::size_t done = 0; done < file.size();) {
    const std::size_t bytes = std::min(kChunkBytes, file.size() - done);
    const std::uint64_t begin = layout.fileOffset + done;
    const std::uint64_t viewStart = begin & ~static_cast<std::uint64_t>(kDecodeViewAlignment - 1);
    View part;
    part.p = MapViewOfFile(mapping, FILE_MAP_WRITE, static_cast<DWORD>(viewStart >> 32), static_cast<DWORD>(viewStart),
                           static_cast<SIZE_T>(begin - viewStart + bytes));
    if (!part.p) return false;
    std::memcpy(static_cast<std::uint8_t*>(part.p) + (begin - viewStart), file.data() + done, bytes);
    done += bytes;
  }
  return true;
}

class ChildProcessDecoder final : public PictureDecoder {
 public:
  explicit ChildProcessDecoder(bool startAhead) : startAhead_(startAhead) {
    if (startAhead_) waiting_ = StartChild();
  }
  ~ChildProcessDecoder() override {
    if (waiting_) TerminateProcess(waiting_->process.h, 1);
  }

  std::optional<gfx::Surface> Decode(std::span<const std::uint8_t> file, const PictureHeader&, int w,
                                     int h) override {
    failure_ = LoadFailure::DecoderFailed;
    const std::optional<DecodeBlockLayout> layout = LayoutDecodeBlock(file.size(), w, h);
    if (!layout) return std::nullopt;
    const std::uint64_t total = layout->totalBytes;
    Handle mapping(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE,
                                      static_cast<DWORD>(total >> 32), static_cast<DWORD>(total), nullptr));
    if (!mapping.h) return std::nullopt;
    if (!WriteRequest(mapping.h, *layout, file, w, h)) return std::nullopt;

    // The child started ahead is used when there is one; the next starts when the caller rests,
    // so that its start competes neither with this decode nor with what is done with its pixels.
    std::unique_ptr<WaitingChild> child = std::move(waiting_);
    if (!child) child = StartChild();
    if (!child) return std::nullopt;
    const bool handedOver = HandOver(*child, mapping.h, total);
    if (!handedOver) {
      TerminateProcess(child->process.h, 1);
      return std::nullopt;
    }
    if (WaitForSingleObject(child->process.h, kDecoderTimeoutMs) != WAIT_OBJECT_0) {
      TerminateProcess(child->process.h, 1);
      WaitForSingleObject(child->process.h, 5000);
      failure_ = LoadFailure::DecoderTimedOut;
      return std::nullopt;
    }
    // The child's last word in the block decides, its exit code only where it wrote none.
    DWORD code = kChildEndedOtherwise;
    GetExitCodeProcess(child->process.h, &code);
    DecodeStatus lastWord = kDecodePending;
    {
      View header;
      header.p = MapViewOfFile(mapping.h, FILE_MAP_READ, 0, 0, kDecodeViewAlignment);
      if (!header.p) return std::nullopt;
      lastWord = DecodeStatusOf({static_cast<const std::uint8_t*>(header.p), kDecodeViewAlignment});
    }
    switch (ReadChildEnd(lastWord, code)) {
      case ChildEnd::Decoded: break;
      case ChildEnd::Refused: return std::nullopt;
      case ChildEnd::Crashed: failure_ = LoadFailure::DecoderCrashed; return std::nullopt;
    }
    return PixelsInPlace(mapping.h, layout->pixelsOffset, w, h);
  }

  LoadFailure FailureOfLastDecode() const override { return failure_; }
  void Rest() override {
    if (startAhead_ && !waiting_) waiting_ = StartChild();
  }

 private:
  bool startAhead_;
  std::unique_ptr<WaitingChild> waiting_;
  LoadFailure failure_ = LoadFailure::DecoderFailed;

  // The picture is the block's pixels themselves, mapped for as long as the picture lives (the
  // view keeps the section; the handle may close): no copy of them is made.
  static std::optional<gfx::Surface> PixelsInPlace(HANDLE mapping, std::uint64_t pixelsOffset, int w, int h) {
    const std::uint64_t bytes = static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h) * sizeof(gfx::Pixel);
    void* view = MapViewOfFile(mapping, FILE_MAP_WRITE, static_cast<DWORD>(pixelsOffset >> 32),
                               static_cast<DWORD>(pixelsOffset), static_cast<SIZE_T>(bytes));
    if (!view) return std::nullopt;
    std::shared_ptr<void> kept(view, [](void* p) { UnmapViewOfFile(p); });
    return gfx::Surface::Wrap(static_cast<gfx::Pixel*>(view), w, h, w, std::move(kept));
  }
};

LONG WINAPI EndOnFault(EXCEPTION_POINTERS*) {
  TerminateProcess(GetCurrentProcess(), kChildFaulted);
  return EXCEPTION_EXECUTE_HANDLER;
}

void ActOnTestFault(std::span<const std::uint8_t> file) {
  char value[16] = {};
  const DWORD n = GetEnvironmentVariableA(kDecoderTestFaultVariable, value, sizeof value);
  if (n == 0 || n >= sizeof value) return;
  switch (DecoderTestFaultFor(value, file)) {
    case DecoderTestFault::Crash: *static_cast<volatile int*>(nullptr) = 1; break;
    case DecoderTestFault::Hang: for (;;) Sleep(INFINITE);
    case DecoderTestFault::None: break;
  }
}

}  // namespace

std::unique_ptr<PictureDecoder> MakeChildProcessDecoder(bool startAhead) {
  return std::make_unique<ChildProcessDecoder>(startAhead);
}

int RunDecoderChild(std::uint64_t handleValue) {
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
  SetUnhandledExceptionFilter(EndOnFault);
  // The inherited pipe gives the handle of the block; anything but a pipe that delivers one (a
  // stale number, another kind of handle, a parent that ended) fails here or at the mapping.
  const HANDLE requests = reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(handleValue));
  std::uint64_t mappingValue = 0;
  DWORD read = 0;
  if (!ReadFile(requests, &mappingValue, sizeof mappingValue, &read, nullptr) || read != sizeof mappingValue)
    return kChildBadRequest;
  CloseHandle(requests);
  const HANDLE mapping = reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(mappingValue));
  View view;
  view.p = MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0);
  if (!view.p) return kChildBadRequest;
  MEMORY_BASIC_INFORMATION info{};
  if (VirtualQuery(view.p, &info, sizeof info) != sizeof info) return kChildBadRequest;
  const std::span<std::uint8_t> block(static_cast<std::uint8_t*>(view.p), info.RegionSize);
  const std::optional<DecodeJob> job = ReadDecodeRequest(block);
  if (!job) {
    SetDecodeStatus(block, kDecodeFailed);
    return kChildBadRequest;
  }
  ActOnTestFault(job->file);
  const std::optional<PictureHeader> header = ReadPictureHeader(job->file);
  // The decoder writes straight into the block where it can; what it gave elsewhere is copied.
  auto* pixels = reinterpret_cast<gfx::Pixel*>(job->pixels.data());
  gfx::Surface into = gfx::Surface::Wrap(pixels, job->width, job->height, job->width);
  std::optional<gfx::Surface> decoded;
  if (header) decoded = MakeWin32PictureDecoder(&into)->Decode(job->file, *header, job->width, job->height);
  if (!decoded || decoded->width() != job->width || decoded->height() != job->height) {
    SetDecodeStatus(block, kDecodeFailed);
    return kChildRefused;
  }
  if (decoded->row(0) != pixels)
    for (int y = 0; y < job->height; ++y)
      std::memcpy(pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(job->width), decoded->row(y),
                  static_cast<std::size_t>(job->width) * sizeof(gfx::Pixel));
  SetDecodeStatus(block, kDecodeDone);
  return kChildDecoded;
}

}  // namespace vantor::pictures
