// The settings file's place and its keys as UTF-8 text; undecodable bytes become U+FFFD, never a failure.
#include "settings/settings_file.h"

#include <algorithm>

#include "platform/path_text.h"
#include "platform/shift_jis_codec.h"
#include "settings/settings_keys.h"

namespace vantor::settings {
namespace {

// Decides where the settings file is read and written, and offers its keys as UTF-8 over a
// ProfileDocument that holds Shift_JIS bytes. The constructor reads the file once and decodes the
// known keys into a map, which Read consults first. Write only converts and queues a value, and
// Save merges the queue into the document and replaces the file. Read therefore does not see
// values that are still queued.
constexpr const char* kReplacementCharacter = "\xEF\xBF\xBD";

// The whole text is tried first. Only if that fails is it decoded character by character, so a bad
// character costs one U+FFFD and its neighbours survive.
std::string DecodeLeniently(platform::ShiftJisCodec& codec, std::string_view bytes) {
  std::string text;
  if (codec.ToUtf8(bytes, text)) return text;
  text.clear();
  std::string piece;
  for (std::size_t i = 0; i < bytes.size();) {
    // A lead byte at the very end claims two bytes where one is left, so the length is capped at
    // what remains.
    const std::size_t len = std::min<std::size_t>(
        static_cast<std::size_t>(platform::ShiftJisCharLength(static_cast<unsigned char>(bytes[i]))), bytes.size() - i);
    if (codec.ToUtf8(bytes.substr(i, len), piece)) text += piece;
    else text += kReplacementCharacter;
    i += len;
  }
  return text;
}

}  // namespace

SettingsFileLocation LocateSettingsFile(const SettingsEnvironment& environment) {
  const std::string beside = platform::JoinPath(environment.programFolder, kSettingsFileName);
  if (environment.appDataFolder.empty() || environment.files.AcceptsNewFile(environment.programFolder))
    return {beside, beside, environment.programFolder};
  const std::string folder = environment.appDataFolder + "\\" + kAppDataSubfolder;
  const std::string perUser = folder + "\\" + kSettingsFileName;
  const auto probe = environment.files.ProbeEntry(perUser);
  const bool perUserExists = probe && !probe->isFolder;
  // Until a per-user file exists, the file beside the program is read while saves go to the
  // per-user path, so the first save carries the old content over.
  return {perUserExists ? perUser : beside, perUser, folder};
}

std::string LocatePictureListFile(const SettingsEnvironment& environment) {
  return platform::JoinPath(LocateSettingsFile(environment).writeFolder, kPictureListFileName);
}

SettingsFile::SettingsFile(platform::FileSystem& files, platform::ShiftJisCodec& codec, SettingsFileLocation location)
    : files_(files), codec_(codec), location_(std::move(location)) {
  const platform::FileContents contents = files_.ReadWholeFile(location_.readPath);
  // Any outcome but Read leaves the document empty, but only Failed makes Save refuse.
  readFailed_ = contents.outcome == platform::ReadOutcome::Failed;
  if (contents.outcome == platform::ReadOutcome::Read) document_ = ProfileDocument(std::move(contents.bytes));
  codec_.FromUtf8(kSettingsSection, sectionBytes_);

  const std::vector<std::string> keys = AllSettingKeys();
  std::vector<std::string> keyBytes(keys.size());
  for (std::size_t k = 0; k < keys.size(); ++k) codec_.FromUtf8(keys[k], keyBytes[k]);
  const auto values = document_.GetAll(sectionBytes_, keyBytes);
  // A missing key is stored as empty text, the same as a key with no value, so the loader gives
  // both the default.
  for (std::size_t k = 0; k < keys.size(); ++k)
    knownValues_[keys[k]] = values[k] ? DecodeLeniently(codec_, *values[k]) : std::string();
}

std::string SettingsFile::Read(std::string_view key) const {
  if (const auto known = knownValues_.find(key); known != knownValues_.end()) return known->second;
  std::string keyBytes;
  if (!codec_.FromUtf8(key, keyBytes)) return {};
  const auto value = document_.Get(sectionBytes_, keyBytes);
  return value ? DecodeLeniently(codec_, *value) : std::string();
}

bool SettingsFile::Write(std::string_view key, std::string_view value) {
  std::string keyBytes;
  std::string valueBytes;
  // Both conversions come before anything is queued, so a refused value leaves the key's line in
  // the file as it was.
  if (!codec_.FromUtf8(key, keyBytes) || !codec_.FromUtf8(value, valueBytes)) return false;
  // A line end or NUL in a value would split or cut the line; such a value cannot be stored.
  if (valueBytes.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) return false;
  // SetAll expects distinct keys, so a second write of a key replaces its queued value.
  for (auto& [pendingKey, pendingValue] : pending_)
    if (pendingKey == keyBytes) {
      pendingValue = std::move(valueBytes);
      return true;
    }
  pending_.emplace_back(std::move(keyBytes), std::move(valueBytes));
  return true;
}

SaveFailure SettingsFile::Save() {
  // The document is empty after a failed read, so saving it would replace the file's unread
  // content with the queued keys alone.
  if (readFailed_) return SaveFailure::FileUnreadable;
  if (!files_.EnsureFolder(location_.writeFolder)) return SaveFailure::FolderNotCreated;
  document_.SetAll(sectionBytes_, pending_);
  // The values now live in the document, so even if the replacement fails, a later Save still
  // writes them.
  pending_.clear();
  return files_.ReplaceFileAtomically(location_.writePath, document_.Bytes()) ? SaveFailure::None
                                                                              : SaveFailure::FileNotReplaced;
}

}  // namespace vantor::settings
