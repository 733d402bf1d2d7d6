// What the settings store and the picture walk need of the file system. Paths are UTF-8 with
// backslashes as separators; an implementation maps them to its own platform's form.
#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantor::platform {

struct DirectoryEntry {
  std::string name;
  bool isFolder = false;
  bool hiddenOrSystem = false;
  // A junction, symbolic link or mount point: only through one can a walk come back to a folder
  // it has seen, so a tree without any needs no identities.
  bool isLink = false;
};

// What tells one folder from another however it was reached (volume and file index on Windows,
// device and inode natively); a junction or link to a folder has the identity of its target.
struct FolderIdentity {
  std::uint64_t volume = 0;
  std::uint64_t index = 0;
  std::uint64_t indexHigh = 0;  // the upper half of 128-bit file ids; 0 where ids are 64-bit
  auto operator<=>(const FolderIdentity&) const = default;
};

// One entry of a folder's listing; its name lies in the listing's shared text.
struct ListedEntry {
  std::uint32_t nameStart = 0;
  std::uint32_t nameSize = 0;
  bool isFolder = false;
  bool hiddenOrSystem = false;
  bool isLink = false;  // as DirectoryEntry::isLink
};

// What listing a folder gives: the names one after another in one text and each entry's place in
// it, so that a listing costs no allocation per entry, and a reused listing none at all.
class FolderListing {
 public:
  void Clear() {
    names_.clear();
    entries_.clear();
  }
  void Add(std::string_view name, bool isFolder, bool hiddenOrSystem, bool isLink) {
    const std::size_t start = names_.size();
    names_.append(name);
    entries_.push_back({static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(name.size()), isFolder,
                        hiddenOrSystem, isLink});
  }
  // For a platform that converts names as it lists: room for a name of at most `most` bytes at the
  // end of the text, to write the name into and then AddWritten with the bytes used.
  char* NameRoom(std::size_t most) {
    roomStart_ = names_.size();
    names_.resize(roomStart_ + most);
    return names_.data() + roomStart_;
  }
  void AddWritten(std::size_t size, bool isFolder, bool hiddenOrSystem, bool isLink) {
    names_.resize(roomStart_ + size);
    entries_.push_back({static_cast<std::uint32_t>(roomStart_), static_cast<std::uint32_t>(size), isFolder,
                        hiddenOrSystem, isLink});
  }

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const ListedEntry& operator[](std::size_t i) const { return entries_[i]; }
  // Valid until the listing changes.
  std::string_view NameOf(const ListedEntry& entry) const { return {names_.data() + entry.nameStart, entry.nameSize}; }

 private:
  std::string names_;
  std::vector<ListedEntry> entries_;
  std::size_t roomStart_ = 0;
};

enum class ReadOutcome { Read, Missing, Failed };

struct FileContents {
  ReadOutcome outcome = ReadOutcome::Missing;
  std::string bytes;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Every entry of `folder` except "." and "..", in the platform's listing order, in place of what
  // `listing` held. False (no entries) when the folder cannot be listed. The listing keeps its
  // capacity, so a caller may reuse one.
  virtual bool ListFolder(const std::string& folder, FolderListing& listing) = 0;
  // The identity of the folder that `folder` leads to, links followed; nothing where the platform
  // cannot tell. Costs a file open on Windows: ask only when a link may lead back.
  virtual std::optional<FolderIdentity> IdentityOf(const std::string& folder) = 0;
  // The attributes of the entry that `path` names, links followed; nothing when it does not exist.
  virtual std::optional<DirectoryEntry> ProbeEntry(const std::string& path) = 0;
  // True when the file can be opened for reading (a folder, a locked or unreadable file cannot).
  virtual bool CanOpenForReading(const std::string& path) = 0;

  virtual FileContents ReadWholeFile(const std::string& path) = 0;
  // Writes a temporary file beside `path` and then puts it in the place of `path`, so that the
  // file holds either its old or its new bytes whatever happens. False when anything failed.
  virtual bool ReplaceFileAtomically(const std::string& path, const std::string& bytes) = 0;
  // The same with the bytes handed over piece by piece, for a file too big to hold twice:
  // `produce` gives each piece to `put` in order and answers false to give up (nothing changes).
  using PiecePut = std::function<bool(std::string_view piece)>;
  virtual bool ReplaceFileAtomicallyInPieces(const std::string& path, const std::function<bool(const PiecePut&)>& produce) {
    std::string bytes;
    if (!produce([&bytes](std::string_view piece) { return bytes.append(piece), true; })) return false;
    return ReplaceFileAtomically(path, bytes);
  }
  // True when a new file can be created in `folder` (tried, not guessed from permissions).
  virtual bool AcceptsNewFile(const std::string& folder) = 0;
  // Creates the folder if it does not exist yet; true when it exists afterwards.
  virtual bool EnsureFolder(const std::string& folder) = 0;
};

}  // namespace vantor::platform
