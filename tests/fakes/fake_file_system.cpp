// The fake disk: a map from normalised paths to nodes; links are followed component by component.
#include "fakes/fake_file_system.h"

#include <algorithm>

namespace vantor::testing_support {

// Works in one pass: a backslash is dropped when the output already ends in one, then closing ones
// are stripped, so "C:\\pics\\" becomes "C:\pics" and "C:\" becomes "C:". Letter case is kept, so
// paths that differ only in case are different nodes.
std::string FakeFileSystem::Normal(const std::string& path) {
  std::string out;
  for (char c : path) {
    if (c == '\\' && !out.empty() && out.back() == '\\') continue;
    out += c;
  }
  while (!out.empty() && out.back() == '\\') out.pop_back();
  return out;
}

// Grows the path one component at a time and swaps the prefix for the link's target whenever it
// names a link. With C:\a linked to D:\b, "C:\a\x.jpg" goes "C:", then "C:\a" which turns into
// "D:\b", then "D:\b\x.jpg". Components without a node are kept as they are, so a missing path
// still gives a key to look up.
std::string FakeFileSystem::Resolve(const std::string& path) const {
  const std::string normal = Normal(path);
  std::string resolved;
  std::size_t pos = 0;
  for (int hops = 0; pos <= normal.size() && hops < 1000; ++hops) {
    const std::size_t stop = std::min(normal.find('\\', pos), normal.size());
    resolved += (resolved.empty() ? "" : "\\") + normal.substr(pos, stop - pos);
    const auto it = nodes_.find(resolved);
    if (it != nodes_.end() && !it->second.linkTarget.empty()) resolved = Normal(it->second.linkTarget);
    // After the last component stop is the length, so pos passes it and the loop ends; an empty
    // path takes one round and stays empty.
    pos = stop + 1;
  }
  return resolved;
}

// Every node enters the map here. Missing parents are made first by way of AddFolder, which calls
// back into Add until a path has no backslash: on an empty disk "C:\p\a.ini" creates "C:" (id 1),
// "C:\p" (id 2), then the file (id 3).
FakeFileSystem::Node& FakeFileSystem::Add(const std::string& path, Node node) {
  const std::string normal = Normal(path);
  const std::size_t slash = normal.rfind('\\');
  if (slash != std::string::npos) {
    const std::string parent = normal.substr(0, slash);
    if (!nodes_.count(Resolve(parent))) AddFolder(parent);
    Node& folder = nodes_[Resolve(parent)];
    const std::string name = normal.substr(slash + 1);
    // The set guards the vector against duplicates, so adding a name again keeps its first place
    // in the listing.
    if (folder.childNames.insert(name).second) folder.children.push_back(name);
  }
  node.id = nextId_++;
  Node& stored = nodes_[normal];
  // A folder added again keeps its entries; only its flags, contents, link target and id are
  // replaced.
  node.children = std::move(stored.children);
  node.childNames = std::move(stored.childNames);
  stored = std::move(node);
  return stored;
}

void FakeFileSystem::AddFolder(const std::string& path, bool hiddenOrSystem) {
  Node node;
  node.isFolder = true;
  node.hiddenOrSystem = hiddenOrSystem;
  Add(path, std::move(node));
}

void FakeFileSystem::AddFile(const std::string& path, std::string contents, bool hiddenOrSystem) {
  Node node;
  node.hiddenOrSystem = hiddenOrSystem;
  node.contents = std::move(contents);
  Add(path, std::move(node));
}

void FakeFileSystem::AddFolderLink(const std::string& path, const std::string& target) {
  Node node;
  node.isFolder = true;
  node.linkTarget = target;
  Add(path, std::move(node));
}

// Looks up the path itself without following a link in its last component, so removing a link
// leaves the target folder alone.
void FakeFileSystem::Remove(const std::string& path) {
  const std::string normal = Normal(path);
  nodes_.erase(normal);
  const std::size_t slash = normal.rfind('\\');
  if (slash == std::string::npos) return;
  const auto parent = nodes_.find(Resolve(normal.substr(0, slash)));
  if (parent == nodes_.end()) return;
  auto& children = parent->second.children;
  // Set and vector must change together: a name left in the set would keep a later Add from
  // listing it, and one left in the vector would make ListFolder's at() throw.
  parent->second.childNames.erase(normal.substr(slash + 1));
  children.erase(std::remove(children.begin(), children.end(), normal.substr(slash + 1)), children.end());
}

std::string FakeFileSystem::Contents(const std::string& path) const {
  const auto it = nodes_.find(Resolve(path));
  return it == nodes_.end() ? std::string() : it->second.contents;
}

// The call is logged and the listing cleared before anything can fail, so a failed listing leaves
// no old entries behind. FailListing matches the path as asked, not the resolved one.
bool FakeFileSystem::ListFolder(const std::string& folder, platform::FolderListing& listing) {
  listedFolders.push_back(folder);
  listing.Clear();
  const std::string resolved = Resolve(folder);
  const auto it = nodes_.find(resolved);
  if (it == nodes_.end() || !it->second.isFolder || failingListings_.count(Normal(folder))) return false;
  for (const std::string& name : it->second.children) {
    // Reads the child's own node without resolving it, which is how a link shows up as a link.
    const Node& child = nodes_.at(resolved + "\\" + name);
    listing.Add(name, child.isFolder, child.hiddenOrSystem, !child.linkTarget.empty());
  }
  return true;
}

// A link and its target give the same identity, because the id comes from the resolved node.
std::optional<platform::FolderIdentity> FakeFileSystem::IdentityOf(const std::string& folder) {
  identityQueries.push_back(folder);
  const auto it = nodes_.find(Resolve(folder));
  if (identitiesUnavailable || it == nodes_.end() || !it->second.isFolder) return std::nullopt;
  return platform::FolderIdentity{7, it->second.id, 0};
}

std::optional<platform::DirectoryEntry> FakeFileSystem::ProbeEntry(const std::string& path) {
  const auto it = nodes_.find(Resolve(path));
  if (it == nodes_.end()) return std::nullopt;
  const std::string normal = Normal(path);
  // The name comes from the path asked for, the flags from the node it resolves to. Without a
  // backslash, npos + 1 wraps to 0 and the whole path is the name.
  return platform::DirectoryEntry{normal.substr(normal.rfind('\\') + 1), it->second.isFolder, it->second.hiddenOrSystem};
}

bool FakeFileSystem::CanOpenForReading(const std::string& path) {
  const auto it = nodes_.find(Resolve(path));
  return it != nodes_.end() && !it->second.isFolder && !locked_.count(Normal(path));
}

platform::FileContents FakeFileSystem::ReadWholeFile(const std::string& path) {
  const auto it = nodes_.find(Resolve(path));
  // Existence is tested first, so a locked path with no node reads as Missing, not Failed.
  if (it == nodes_.end()) return {platform::ReadOutcome::Missing, {}};
  if (it->second.isFolder || locked_.count(Normal(path))) return {platform::ReadOutcome::Failed, {}};
  return {platform::ReadOutcome::Read, it->second.contents};
}

// All refusals come before the one change, so a false result leaves the old contents and
// replaceCount as they were.
bool FakeFileSystem::ReplaceFileAtomically(const std::string& path, const std::string& bytes) {
  const std::string normal = Normal(path);
  const std::size_t slash = normal.rfind('\\');
  const std::string folder = slash == std::string::npos ? std::string() : normal.substr(0, slash);
  if (readOnly_.count(normal) || locked_.count(normal) || refusingFolders_.count(folder)) return false;
  const auto parent = nodes_.find(Resolve(folder));
  // Add would create a missing parent, so its absence has to be refused here.
  if (parent == nodes_.end() || !parent->second.isFolder) return false;
  const auto existing = nodes_.find(Resolve(normal));
  if (existing != nodes_.end() && existing->second.isFolder) return false;
  AddFile(normal, bytes);
  ++replaceCount;
  return true;
}

bool FakeFileSystem::AcceptsNewFile(const std::string& folder) {
  const auto it = nodes_.find(Resolve(folder));
  return it != nodes_.end() && it->second.isFolder && !refusingFolders_.count(Normal(folder));
}

bool FakeFileSystem::EnsureFolder(const std::string& folder) {
  const auto it = nodes_.find(Resolve(folder));
  // An existing file of that name gives false; missing parents are created along with the folder.
  if (it != nodes_.end()) return it->second.isFolder;
  AddFolder(folder);
  return true;
}

}  // namespace vantor::testing_support
