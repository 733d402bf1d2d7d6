// The Windows file system behind the FileSystem interface. Every path goes through SystemPath,
// taken on the whole text the call receives, so that a long one gets the "\\?\" form.
#include "platform/file_system_win32.h"

#include <windows.h>
#include <shlobj.h>

#include "platform/path_text.h"
#include "platform/system_path.h"
#include "platform/wide_text_win32.h"

namespace vantor::platform {
namespace {

// Serves the FileSystem interface with Win32 calls on paths widened from UTF-8. Both ways of
// replacing a file meet in ReplaceFileAtomicallyInPieces, which has WriteNewFile fill a temporary
// file through WritePiece and then swaps it in. Listing converts names with NarrowInto straight
// into the listing's own text. File handles are held by Handle, so early returns close them. This
// limit, 1 GiB, is what ReadWholeFile refuses to go beyond.
constexpr ULONGLONG kLargestSettingsFile = 1ULL << 30;

std::wstring WidePath(std::string_view path, std::size_t limit = kPlainPathLimit) {
  return Widen(SystemPath(path, limit));
}

// Takes both failure values, since CreateFileW reports failure as INVALID_HANDLE_VALUE and other
// calls as null. Not for find handles, which need FindClose.
class Handle {
 public:
  explicit Handle(HANDLE h) : h_(h) {}
  ~Handle() {
    if (valid()) CloseHandle(h_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  bool valid() const { return h_ != INVALID_HANDLE_VALUE && h_ != nullptr; }
  HANDLE get() const { return h_; }

 private:
  HANDLE h_;
};

// The process id separates processes and the tick count separates calls over time, as in
// ".1234-567890.tmp". A name that is taken after all makes CREATE_NEW fail instead of overwriting.
std::string UniqueSuffix() {
  std::string suffix = ".";
  suffix += std::to_string(GetCurrentProcessId());
  suffix += '-';
  suffix += std::to_string(GetTickCount64());
  suffix += ".tmp";
  return suffix;
}

// Creates `path` (which must not exist yet) with `bytes`, flushed to the disk.
bool WritePiece(HANDLE file, std::string_view bytes) {
  for (std::size_t done = 0; done < bytes.size();) {
    DWORD put = 0;
    // WriteFile counts in a DWORD, so a larger size would be cut by the cast; at most 16 MiB go in
    // one call.
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 24));
    // A short write is a failure, so done moves on by exactly want. An empty piece succeeds
    // without a call.
    if (!WriteFile(file, bytes.data() + done, want, &put, nullptr) || put != want) return false;
    done += put;
  }
  return true;
}

// Share mode 0 keeps others out while the file is written. On false a partly written file may
// remain, which the caller deletes; the handle is closed by then. A produce that gets false from
// put must answer false itself, as a failed write is not recorded here.
bool WriteNewFile(const std::wstring& path, const std::function<bool(const FileSystem::PiecePut&)>& produce) {
  Handle h(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!h.valid()) return false;
  if (!produce([&h](std::string_view piece) { return WritePiece(h.get(), piece); })) return false;
  return FlushFileBuffers(h.get()) != 0;
}

// A UTF-16 unit becomes at most three UTF-8 bytes (a pair of them four; a lone surrogate U+FFFD's three).
constexpr std::size_t kMostUtf8PerUnit = 3;

// `name` in UTF-8 at `out` (room for kMostUtf8PerUnit bytes a unit); the bytes written. The same
// bytes as Narrow gives, without a string of its own: most names are ASCII and are copied.
std::size_t NarrowInto(std::wstring_view name, char* out) {
  std::size_t i = 0;
  for (; i < name.size() && name[i] < 0x80; ++i) out[i] = static_cast<char>(name[i]);
  if (i == name.size()) return i;
  // One unit beyond ASCII has the whole name converted from its start, over the bytes already
  // copied: "aé" stops the loop at 1, then gives 3 bytes in a room of 6.
  const int written = WideCharToMultiByte(CP_UTF8, 0, name.data(), static_cast<int>(name.size()), out,
                                          static_cast<int>(kMostUtf8PerUnit * name.size()), nullptr, nullptr);
  return written > 0 ? static_cast<std::size_t>(written) : 0;
}

class Win32FileSystem final : public FileSystem {
 public:
  bool ListFolder(const std::string& folder, FolderListing& listing) override {
    listing.Clear();
    WIN32_FIND_DATAW data;
    const std::wstring pattern = Widen(FolderListingPattern(folder));
    // The basic level leaves out the short 8.3 names and the large fetch uses a bigger buffer,
    // both for speed.
    HANDLE find = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr,
                                   FIND_FIRST_EX_LARGE_FETCH);
    // No match means that the folder was reached but has no entries, as an empty drive root, which
    // lacks even "."; that is a listing with nothing in it. Other errors mean it could not be
    // listed.
    if (find == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_NOT_FOUND;
    do {
      const std::wstring_view name = data.cFileName;
      if (name == L"." || name == L"..") continue;
      // NameRoom runs first, as an argument of NarrowInto, and AddWritten then trims the text to
      // the bytes used: five ASCII letters get 15 bytes of room and keep 5.
      listing.AddWritten(NarrowInto(name, listing.NameRoom(kMostUtf8PerUnit * name.size())),
                         (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0,
                         (data.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0,
                         (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0);
    } while (FindNextFileW(find, &data));
    FindClose(find);
    return true;
  }

  std::optional<DirectoryEntry> ProbeEntry(const std::string& path) override {
    const DWORD attributes = GetFileAttributesW(WidePath(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return std::nullopt;
    return DirectoryEntry{path, (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0,
                          (attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0};
  }

  // CreateFileW opens a folder only with FILE_FLAG_BACKUP_SEMANTICS. Asking for attributes alone,
  // with full sharing, avoids conflicts with others using the folder.
  std::optional<FolderIdentity> IdentityOf(const std::string& folder) override {
    // Opening follows junctions and links, so the identity is that of the folder reached.
    Handle h(CreateFileW(WidePath(folder).c_str(), FILE_READ_ATTRIBUTES,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                         FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!h.valid()) return std::nullopt;
    FILE_ID_INFO id{};
    if (GetFileInformationByHandleEx(h.get(), FileIdInfo, &id, sizeof id)) {
      std::uint64_t low = 0, high = 0;
      static_assert(sizeof id.FileId.Identifier == 16);
      memcpy(&low, id.FileId.Identifier, 8);
      memcpy(&high, id.FileId.Identifier + 8, 8);
      // An id of all zeros tells no folder from another, so it falls through to the 64-bit index,
      // as does a failed query.
      if (low != 0 || high != 0) return FolderIdentity{id.VolumeSerialNumber, low, high};
    }
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(h.get(), &info)) return std::nullopt;
    // Widened before the shift, since a DWORD cannot be shifted by 32. High 1 and low 2 give
    // 4294967298.
    return FolderIdentity{info.dwVolumeSerialNumber,
                          (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow, 0};
  }

  bool CanOpenForReading(const std::string& path) override {
    // Without FILE_FLAG_BACKUP_SEMANTICS a folder fails to open, so it needs no check of its own.
    // Sharing writes lets a file open for writing elsewhere pass, if its holder shares reading.
    Handle h(CreateFileW(WidePath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return h.valid();
  }

  FileContents ReadWholeFile(const std::string& path) override {
    Handle h(CreateFileW(WidePath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!h.valid()) {
      const DWORD error = GetLastError();
      const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
      return {missing ? ReadOutcome::Missing : ReadOutcome::Failed, {}};
    }
    LARGE_INTEGER size;
    // Tested before the buffer below is allocated at the file's full size.
    if (!GetFileSizeEx(h.get(), &size) || static_cast<ULONGLONG>(size.QuadPart) > kLargestSettingsFile)
      return {ReadOutcome::Failed, {}};
    FileContents contents{ReadOutcome::Read, std::string(static_cast<std::size_t>(size.QuadPart), '\0')};
    std::size_t done = 0;
    // A file of 40 MiB comes in reads of 16, 16 and 8. One that grows meanwhile is read up to the
    // size first taken.
    while (done < contents.bytes.size()) {
      DWORD got = 0;
      const DWORD want = static_cast<DWORD>(std::min<std::size_t>(contents.bytes.size() - done, 1 << 24));
      if (!ReadFile(h.get(), contents.bytes.data() + done, want, &got, nullptr)) return {ReadOutcome::Failed, {}};
      if (got == 0) break;  // the file shrank while it was read
      done += got;
    }
    contents.bytes.resize(done);
    return contents;
  }

  bool ReplaceFileAtomically(const std::string& path, const std::string& bytes) override {
    return ReplaceFileAtomicallyInPieces(path, [&bytes](const PiecePut& put) { return put(bytes); });
  }

  bool ReplaceFileAtomicallyInPieces(const std::string& path, const std::function<bool(const PiecePut&)>& produce) override {
    const std::wstring target = WidePath(path);
    const DWORD attributes = GetFileAttributesW(target.c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    // Refused before produce is called, so no temporary file is written for a target that may not
    // be replaced.
    if (exists && (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY))) return false;
    // The suffix is added before the conversion, so the longer name decides whether the long form
    // is needed. Staying in the target's folder keeps the swap on one volume.
    const std::wstring temporary = WidePath(path + UniqueSuffix());
    if (!WriteNewFile(temporary, produce)) {
      DeleteFileW(temporary.c_str());
      return false;
    }
    // ReplaceFile keeps the old file's attributes and permissions; a new file is simply moved in.
    const bool replaced =
        exists ? ReplaceFileW(target.c_str(), temporary.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                              nullptr) != 0
               : MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    if (!replaced) DeleteFileW(temporary.c_str());
    return replaced;
  }

  bool AcceptsNewFile(const std::string& folder) override {
    const std::wstring probe = WidePath(JoinPath(folder, "vantor-write-probe" + UniqueSuffix()));
    // The system deletes the probe when its handle closes, which happens on return, after the
    // answer is taken.
    Handle h(CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    return h.valid();
  }

  bool EnsureFolder(const std::string& folder) override {
    // CreateDirectoryW accepts shorter plain paths than the file calls do, hence a limit of its
    // own.
    const std::wstring path = WidePath(folder, kPlainNewFolderLimit);
    if (CreateDirectoryW(path.c_str(), nullptr)) return true;
    // Creation also fails when the name exists, so the attributes decide: a folder is success, a
    // file of that name is not.
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
  }
};

}  // namespace

FileSystem& WindowsFileSystem() {
  static Win32FileSystem files;
  return files;
}

std::string RoamingAppDataFolder() {
  PWSTR path = nullptr;
  std::string folder;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &path)) && path)
    folder = Narrow(path);
  // The buffer is the caller's to free even when the call failed, and freeing null does nothing.
  // The result is then empty.
  CoTaskMemFree(path);
  return folder;
}

}  // namespace vantor::platform
