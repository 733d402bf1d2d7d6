// A program folder on a fake disk, with the settings file written from UTF-8 text.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "fakes/counting_event_pump.h"
#include "fakes/fake_file_system.h"
#include "platform/shift_jis_codec.h"
#include "settings/settings_environment.h"

namespace vantor::settings {

// Gives each settings test a new fake disk holding the program folder and the per-user parent
// folder. File contents are converted to Shift_JIS on the way in and back to UTF-8 for comparing,
// while paths stay UTF-8 throughout. Environment() ties the disk, codec and event pump together
// for the code under test.
class SettingsFixture : public testing::Test {
 protected:
  static constexpr const char* kProgramFolder = "C:\\Saver";
  static constexpr const char* kBesideFile = "C:\\Saver\\ヴァントール.ini";
  static constexpr const char* kPerUserFile = "C:\\Users\\u\\AppData\\Roaming\\ヴァントール\\ヴァントール.ini";

  SettingsFixture() {
    files.AddFolder(kProgramFolder);
    files.AddFolder("C:\\Users\\u\\AppData\\Roaming");
  }

  // Text that Shift_JIS cannot hold fails the test here, so such bytes have to be given to AddFile
  // directly.
  static std::string Sjis(const std::string& utf8) {
    std::string bytes;
    EXPECT_TRUE(platform::TheShiftJisCodec().FromUtf8(utf8, bytes)) << utf8;
    return bytes;
  }
  static std::string Utf8(const std::string& sjis) {
    std::string text;
    EXPECT_TRUE(platform::TheShiftJisCodec().ToUtf8(sjis, text));
    return text;
  }
  void WriteSettings(const std::string& utf8, const char* path = kBesideFile) { files.AddFile(path, Sjis(utf8)); }

  // Built anew on each call, so a test can change a field of its own environment without affecting
  // later calls.
  SettingsEnvironment Environment() {
    return {files, platform::TheShiftJisCodec(), events, kProgramFolder, "C:\\Users\\u\\AppData\\Roaming"};
  }

  testing_support::FakeFileSystem files;
  testing_support::CountingEventPump events;
};

}  // namespace vantor::settings
