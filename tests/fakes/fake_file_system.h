// An in-memory file system with Windows-style paths ("C:\pics\a.jpg"): folders list their
// entries in the order they were added, and folder links lead to another folder's contents.
// Repeated and closing backslashes do not matter when a path is looked up.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace vantor::testing_support {

class FakeFileSystem : public platform::FileSystem {
 public:
  void AddFolder(const std::string& path, bool hiddenOrSystem = false);
  void AddFile(const std::string& path, std::string contents = "", bool hiddenOrSystem = false);
  // A junction or link at `path` that behaves as the folder `target`.
  void AddFolderLink(const std::string& path, const std::string& target);
  void Remove(const std::string& path);

  void FailListing(const std::string& folder) { failingListings_.insert(Normal(folder)); }
  void LockFile(const std::string& path) { locked_.insert(Normal(path)); }
  void MakeReadOnly(const std::string& path) { readOnly_.insert(Normal(path)); }
  void RefuseNewFilesIn(const std::string& folder) { refusingFolders_.insert(Normal(folder)); }
  bool identitiesUnavailable = false;

  bool Exists(const std::string& path) const { return nodes_.count(Resolve(path)) != 0; }
  std::string Contents(const std::string& path) const;
  int replaceCount = 0;
  std::vector<std::string> listedFolders;   // every ListFolder call, as asked
  std::vector<std::string> identityQueries;  // every IdentityOf call, as asked

  bool ListFolder(const std::string& folder, platform::FolderListing& listing) override;
  std::optional<platform::FolderIdentity> IdentityOf(const std::string& folder) override;
  std::optional<platform::DirectoryEntry> ProbeEntry(const std::string& path) override;
  bool CanOpenForReading(const std::string& path) override;
  platform::FileContents ReadWholeFile(const std::string& path) override;
  bool ReplaceFileAtomically(const std::string& path, const std::string& bytes) override;
  bool AcceptsNewFile(const std::string& folder) override;
  bool EnsureFolder(const std::string& folder) override;

 private:
  struct Node {
    bool isFolder = false;
    bool hiddenOrSystem = false;
    std::string contents;
    std::vector<std::string> children;  // names, in listing order
    std::set<std::string> childNames;
    std::string linkTarget;             // non-empty for a folder link
    std::uint64_t id = 0;
  };
  static std::string Normal(const std::string& path);
  std::string Resolve(const std::string& path) const;  // normal form with every link followed
  Node& Add(const std::string& path, Node node);

  std::map<std::string, Node> nodes_;
  std::set<std::string> failingListings_, locked_, readOnly_, refusingFolders_;
  std::uint64_t nextId_ = 1;
};

}  // namespace vantor::testing_support
