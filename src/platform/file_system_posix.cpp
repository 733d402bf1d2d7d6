// Folder identity is the device and inode of the folder (links followed). A file
// whose mode has no write bit is not replaced, as a read-only file is not on Windows (whoever asks).
#include "platform/file_system_posix.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace vantor::platform {
namespace {

// Serves the FileSystem interface with POSIX calls, holding no state between them. Native turns a
// path's backslashes into slashes before the system sees it, and failures come back as return
// values. Replacing a file goes through a temporary one: WriteAll fills and syncs it, Descriptor
// closes it, and a rename puts it in place.
std::string Native(const std::string& path) {
  std::string out = path;
  for (char& c : out)
    if (c == '\\') c = '/';
  return out;
}

// Owns one descriptor and cannot be copied, so none is closed twice. A failed open is held as its
// negative value and not closed; callers test get() before use.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// A write may take fewer bytes than asked, so the loop goes on from where it stopped and retries
// after a signal. A result of 0 counts as failure, or the loop could spin. The sync comes last, so
// true means the data was flushed before the rename.
bool WriteAll(int fd, const std::string& bytes) {
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t put = write(fd, bytes.data() + done, bytes.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    done += static_cast<std::size_t>(put);
  }
  return fsync(fd) == 0;
}

class NativeFileSystem final : public FileSystem {
 public:
  bool ListFolder(const std::string& folder, FolderListing& listing) override {
    listing.Clear();
    const std::string path = Native(folder);
    DIR* dir = opendir(path.c_str());
    if (!dir) return false;
    while (const dirent* entry = readdir(dir)) {
      const char* name = entry->d_name;
      if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
      bool isFolder = entry->d_type == DT_DIR;
      bool isLink = entry->d_type == DT_LNK;
      // Some file systems give no type, and a link's own type says nothing of its target, so both
      // need a stat. A dangling link is still listed, as a link that is no folder.
      if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
        const std::string full = path + "/" + name;
        struct stat st;
        isFolder = stat(full.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        // The stat above followed links, so only lstat can show that the entry is one itself. It
        // may overwrite st, as isFolder is already taken.
        if (entry->d_type == DT_UNKNOWN) isLink = lstat(full.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
      }
      listing.Add(name, isFolder, name[0] == '.', isLink);
    }
    closedir(dir);
    return true;
  }

  std::optional<FolderIdentity> IdentityOf(const std::string& folder) override {
    struct stat st;
    if (stat(Native(folder).c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
    return FolderIdentity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino), 0};
  }

  std::optional<DirectoryEntry> ProbeEntry(const std::string& path) override {
    struct stat st;
    const std::string native = Native(path);
    if (stat(native.c_str(), &st) != 0) return std::nullopt;
    // The search starts at the last character that is no slash, so a trailing slash is not taken
    // for the separator. "/a/b" gives "b"; a path of slashes alone is kept whole.
    const std::size_t slash = native.find_last_not_of('/') == std::string::npos
                                  ? std::string::npos
                                  : native.rfind('/', native.find_last_not_of('/'));
    const std::string name = slash == std::string::npos ? native : native.substr(slash + 1);
    return DirectoryEntry{name, S_ISDIR(st.st_mode), !name.empty() && name[0] == '.' && name != "." && name != ".."};
  }

  bool CanOpenForReading(const std::string& path) override {
    const Descriptor fd(open(Native(path).c_str(), O_RDONLY | O_CLOEXEC));
    struct stat st;
    // Opening a folder read-only succeeds here, so the mode has to rule it out.
    return fd.get() >= 0 && fstat(fd.get(), &st) == 0 && !S_ISDIR(st.st_mode);
  }

  FileContents ReadWholeFile(const std::string& path) override {
    const Descriptor fd(open(Native(path).c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) return {errno == ENOENT || errno == ENOTDIR ? ReadOutcome::Missing : ReadOutcome::Failed, {}};
    struct stat st;
    // The size serves only as a limit of 1 GiB; the loop below reads until the end, whatever size
    // was reported.
    if (fstat(fd.get(), &st) != 0 || S_ISDIR(st.st_mode) || st.st_size > (1LL << 30)) return {ReadOutcome::Failed, {}};
    FileContents contents{ReadOutcome::Read, {}};
    char buffer[1 << 16];
    for (;;) {
      const ssize_t got = read(fd.get(), buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) return {ReadOutcome::Failed, {}};
      if (got == 0) break;
      contents.bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return contents;
  }

  bool ReplaceFileAtomically(const std::string& path, const std::string& bytes) override {
    const std::string target = Native(path);
    struct stat st;
    const bool exists = stat(target.c_str(), &st) == 0;
    // A rename needs write permission on the folder, not on the file, so the file's own mode has
    // to be tested here.
    if (exists && (S_ISDIR(st.st_mode) || (st.st_mode & 0222) == 0)) return false;
    // Beside the target, the temporary file is on the same file system, which rename requires; the
    // process id keeps two processes apart.
    const std::string temporary = target + "." + std::to_string(getpid()) + ".tmp";
    bool written = false;
    {
      const Descriptor fd(open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, exists ? st.st_mode : 0644));
      written = fd.get() >= 0 && WriteAll(fd.get(), bytes);
      // Nothing was created, so this leaves before the unlink below, which could remove a file of
      // that name belonging to someone else.
      if (fd.get() < 0) return false;
    }
    if (!written || rename(temporary.c_str(), target.c_str()) != 0) {
      unlink(temporary.c_str());
      return false;
    }
    return true;
  }

  bool AcceptsNewFile(const std::string& folder) override {
    const std::string probe = Native(folder) + "/.vantor-write-probe." + std::to_string(getpid());
    const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    close(fd);
    unlink(probe.c_str());
    return true;
  }

  bool EnsureFolder(const std::string& folder) override {
    const std::string path = Native(folder);
    // Creates one level only: a missing parent gives false. A folder that is already there, or a
    // link to one, passes the check below.
    if (mkdir(path.c_str(), 0755) == 0) return true;
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  }
};

}  // namespace

FileSystem& PosixFileSystem() {
  static NativeFileSystem files;
  return files;
}

}  // namespace vantor::platform
