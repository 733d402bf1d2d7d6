// The settings file: where it lives, and its keys read and written as UTF-8 text. The file is
// Shift_JIS on disk; it is read whole once (every key of the table in one pass) and written
// whole, atomically, by Save().
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "settings/profile_document.h"
#include "settings/settings_environment.h"

namespace vantor::settings {

struct SettingsFileLocation {
  std::string readPath;     // the file loading reads
  std::string writePath;    // the file saving writes
  std::string writeFolder;  // created before saving when it does not exist
};

// Beside the program when its folder accepts a new file; otherwise the per-user file, which is
// read only once it exists (until then the one beside the program, if any, is read).
SettingsFileLocation LocateSettingsFile(const SettingsEnvironment& environment);
// The picture list file, beside the settings file that saving writes.
std::string LocatePictureListFile(const SettingsEnvironment& environment);

// Why a save left the file as it was.
enum class SaveFailure {
  None,
  FileUnreadable,    // the file there could not be read, so writing would lose its other lines
  FolderNotCreated,  // the folder of the per-user file could not be made
  FileNotReplaced,   // the new file could not be written or put in the old one's place
};

class SettingsFile {
 public:
  SettingsFile(platform::FileSystem& files, platform::ShiftJisCodec& codec, SettingsFileLocation location);

  // The key's value in section "Section"; empty when the key or the file is missing. Bytes that are
  // not valid Shift_JIS come back as U+FFFD, one per character that does not convert.
  std::string Read(std::string_view key) const;
  // False (and the key left as it was) when code page 932 cannot express the value.
  bool Write(std::string_view key, std::string_view value);
  SaveFailure Save();

 private:
  platform::FileSystem& files_;
  platform::ShiftJisCodec& codec_;
  SettingsFileLocation location_;
  bool readFailed_ = false;
  ProfileDocument document_;
  std::string sectionBytes_;
  std::map<std::string, std::string, std::less<>> knownValues_;  // the table's keys as read (UTF-8 key)
  std::vector<std::pair<std::string, std::string>> pending_;     // written since, as Shift_JIS bytes
};

}  // namespace vantor::settings
