// profile_check FOLDER: writes a settings file with WritePrivateProfileStringA and reads it with
// our reader, writes one with our SaveSettings and reads it with GetPrivateProfileStringA, and
// compares the bytes of both new files. Prints one OK or FAIL line per check; exit code 1 on any
// FAIL. Meant for a Japanese locale (ANSI code page 932), which it reports first.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/file_system_win32.h"
#include "platform/message_pump_win32.h"
#include "platform/shift_jis_codec.h"
#include "platform/wide_text_win32.h"
#include "settings/save_settings.h"
#include "settings/setting_number.h"
#include "settings/settings_file.h"
#include "settings/settings_keys.h"

namespace {

using namespace vantor;

// Two writers and two readers are crossed over one set of values: ExpectedKeys lists them as file
// text, and RecordFor plus the braces passed to SaveSettings hold the same values as data. A value
// changed in one place must change in the other, or the checks fail. wmain runs four checks in
// order. The third compares the files left by the first two, so those must not be removed or
// rewritten in between. Report collects the outcomes in this counter, which decides the exit code.
int failures = 0;

// A failed check is only counted, so the later checks still run and one run shows every failure.
void Report(bool ok, const std::string& what) {
  std::printf("%s %s\n", ok ? "OK" : "FAIL", what.c_str());
  if (!ok) ++failures;
}

// The A functions take bytes in the ANSI code page while the literals here are UTF-8, so keys,
// values and paths pass through this before each such call.
std::string Sjis(const std::string& utf8) {
  std::string bytes;
  platform::TheShiftJisCodec().FromUtf8(utf8, bytes);
  return bytes;
}

std::string ReadBytes(const std::string& path) {
  return platform::WindowsFileSystem().ReadWholeFile(path).bytes;
}

// The loop variable is unsigned so that a high byte stays two digits: 表 gives 955C, where a signed
// char would widen to FFFFFF95 and not fit buf.
std::string Hex(const std::string& bytes) {
  std::string out;
  char buf[4];
  for (unsigned char c : bytes) {
    std::snprintf(buf, sizeof buf, "%02X", c);
    out += buf;
  }
  return out;
}

struct KeyValue {
  std::string key;
  std::string value;  // as written, UTF-8
};

// Every key with the value SaveSettings writes for the record below (表 ends in 0x5C, the byte of
// a backslash; ﾌｫﾙﾀﾞ is half-width katakana).
std::vector<KeyValue> ExpectedKeys(const std::string& folder) {
  // The leading blank of a number is part of the expected text, and the folder has none. The order
  // of this list is the order in which check 1 writes the keys, so it also fixes the line order
  // that check 3 compares.
  std::vector<KeyValue> keys = {{settings::kKeyImageOrder, " 0"},     {settings::kKeyImageSize, " 1"},
                                {settings::kKeyInterval, " 30"},      {settings::kKeyBackColor, " 16777215"},
                                {settings::kKeyImageFolder, folder}};
  // Same eight values as ImageKind in RecordFor.
  const int kinds[8] = {1, 0, 1, -1, 1, 0, 2, 1};
  for (int k = 0; k < 8; ++k) keys.push_back({settings::ImageKindKey(k), settings::FormatSettingNumber(kinds[k])});
  keys.push_back({settings::kKeyBgmKind, " 2"});
  keys.push_back({settings::kKeyBgmRepeat, " 3"});
  keys.push_back({settings::kKeyBgmFile, "C:\\音楽\\表ﾌｧｲﾙ.mp3"});
  // Effects count from 1, and their switches carry no leading blank: odd ones are "1", even ones
  // "0".
  for (int e = 1; e <= 16; ++e) keys.push_back({settings::EffectOnKey(e), std::to_string(e % 2)});
  keys.push_back({settings::kKeyEffectMode, " 1"});
  return keys;
}

// Interval, back colour, image folder and the repeat value are not set here; wmain hands them to
// SaveSettings separately.
settings::Settings RecordFor() {
  settings::Settings s;
  s.ImageOrder = 0;
  s.ImageSize = 1;
  s.ImageKind = {1, 0, 1, -1, 1, 0, 2, 1};
  s.BgmKind = 2;
  s.BgmFile = "C:\\音楽\\表ﾌｧｲﾙ.mp3";
  for (int e = 1; e <= 16; ++e) s.EffectOn[e] = static_cast<std::int16_t>(e % 2);
  s.EffectMode = 1;
  return s;
}

// Readers return a value without its leading blank, so " 30" has to be compared as "30". Blanks
// inside or at the end stay.
std::string Trimmed(std::string s) {
  while (!s.empty() && s.front() == ' ') s.erase(0, 1);
  return s;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::printf("usage: profile_check FOLDER\n");
    return 2;
  }
  const std::string folder = platform::Narrow(argv[1]);
  std::printf("ANSI code page %u\n", GetACP());
  // In Shift-JIS 表 and the separator after it become 95 5C 5C, which trips code that takes each 5C
  // for a backslash. The run of x makes the value longer than 300 bytes.
  const std::string imageFolder = "D:\\写真\\表\\ﾌｫﾙﾀﾞ " + std::string(300, 'x');
  const std::vector<KeyValue> keys = ExpectedKeys(imageFolder);
  platform::FileSystem& files = platform::WindowsFileSystem();

  // 1. The system writes, we read.
  const std::string apiFolder = folder + "\\api";
  // WritePrivateProfileStringA creates a missing file but not a missing folder.
  files.EnsureFolder(apiFolder);
  const std::string apiFile = apiFolder + "\\" + settings::kSettingsFileName;
  // A file left by an earlier run would be updated in place, keeping its old lines and order, and
  // check 3 needs a new one.
  DeleteFileW(platform::Widen(apiFile).c_str());
  const std::string apiFileAnsi = Sjis(apiFile);
  for (const KeyValue& kv : keys)
    WritePrivateProfileStringA("Section", Sjis(kv.key).c_str(), Sjis(kv.value).c_str(), apiFileAnsi.c_str());
  WritePrivateProfileStringA(nullptr, nullptr, nullptr, apiFileAnsi.c_str());  // flush the system's cache
  {
    // Opened only after the flush above, so that the reader finds the system's lines on disk.
    const settings::SettingsFile ours(files, platform::TheShiftJisCodec(), {apiFile, apiFile, apiFolder});
    bool all = true;
    for (const KeyValue& kv : keys) {
      const std::string got = ours.Read(kv.key);
      if (got != Trimmed(kv.value)) {
        all = false;
        std::printf("  %s: read '%s', written '%s'\n", kv.key.c_str(), got.c_str(), kv.value.c_str());
      }
    }
    Report(all, "a file written by WritePrivateProfileStringA reads back through our reader");
  }

  // 2. We write, the system reads.
  const std::string ourFolder = folder + "\\ours";
  files.EnsureFolder(ourFolder);
  const std::string ourFile = ourFolder + "\\" + settings::kSettingsFileName;
  DeleteFileW(platform::Widen(ourFile).c_str());
  settings::Settings record = RecordFor();
  const settings::SettingsEnvironment environment{files, platform::TheShiftJisCodec(), platform::ThreadMessagePump(),
                                                  ourFolder, ""};
  Report(settings::SaveSettings(environment, record, {30, 16777215, imageFolder, "3"}).Saved(), "SaveSettings reports success");
  {
    const std::string ourFileAnsi = Sjis(ourFile);
    bool all = true;
    for (const KeyValue& kv : keys) {
      // The system cuts a value that does not fit without an error, so the buffer is far larger
      // than the long folder value.
      std::vector<char> buffer(4096, '\0');
      // The empty default makes a missing key read as an empty text, which then shows up as a
      // mismatch.
      GetPrivateProfileStringA("Section", Sjis(kv.key).c_str(), "", buffer.data(), static_cast<DWORD>(buffer.size()),
                               ourFileAnsi.c_str());
      const std::string got(buffer.data());
      // Compared as Shift-JIS bytes, with no decoding that could hide a difference; the message
      // prints hex for the same reason.
      if (got != Sjis(Trimmed(kv.value))) {
        all = false;
        std::printf("  %s: system read %s, expected %s\n", kv.key.c_str(), Hex(got).c_str(),
                    Hex(Sjis(Trimmed(kv.value))).c_str());
      }
    }
    Report(all, "a file written by our SaveSettings reads back through GetPrivateProfileStringA");
  }

  // 3. A new file comes out byte for byte the same from both writers. Wine's writer drops the
  //    blank that leads a value (Windows keeps it: 画像ﾁｪﾝｼﾞ= 1), so that one blank may differ.
  const std::string apiBytes = ReadBytes(apiFile), ourBytes = ReadBytes(ourFile);
  std::string ourBytesUnblanked;
  // Copies our bytes but skips one blank right after each '=', so "= 30" becomes "=30". The byte
  // 3D cannot be the second half of a Shift-JIS character, so a plain byte scan is enough.
  for (std::size_t i = 0; i < ourBytes.size(); ++i) {
    ourBytesUnblanked += ourBytes[i];
    if (ourBytes[i] == '=' && i + 1 < ourBytes.size() && ourBytes[i + 1] == ' ') ++i;
  }
  // For information only: it may say "differ" while the check below still passes on the unblanked
  // copy.
  std::printf("  new files %s byte for byte (%zu and %zu bytes)\n", apiBytes == ourBytes ? "are equal" : "differ",
              apiBytes.size(), ourBytes.size());
  Report(apiBytes == ourBytes || apiBytes == ourBytesUnblanked,
         "both writers give the same bytes for a new file, apart from a value's leading blank");
  if (apiBytes != ourBytes && apiBytes != ourBytesUnblanked)
    std::printf("  system: %s\n  ours:   %s\n", Hex(apiBytes).c_str(), Hex(ourBytes).c_str());

  // 4. Lines of others survive our save, and the system still reads them.
  const std::string mixedFolder = folder + "\\mixed";
  files.EnsureFolder(mixedFolder);
  const std::string mixedFile = mixedFolder + "\\" + settings::kSettingsFileName;
  DeleteFileW(platform::Widen(mixedFile).c_str());
  const std::string mixedAnsi = Sjis(mixedFile);
  // A foreign section whose key and value are both Japanese; the value has an inner blank and ends
  // in the byte 5C.
  WritePrivateProfileStringA("Other", Sjis("鍵").c_str(), Sjis("値 表").c_str(), mixedAnsi.c_str());
  // An unknown key inside our own section, which a writer that rebuilds the section from its own
  // keys would lose.
  WritePrivateProfileStringA("Section", "Extra", "kept", mixedAnsi.c_str());
  // Flushed so that the foreign lines are on disk before SaveSettings works on the same file.
  WritePrivateProfileStringA(nullptr, nullptr, nullptr, mixedAnsi.c_str());
  const settings::SettingsEnvironment mixedEnvironment{files, platform::TheShiftJisCodec(),
                                                       platform::ThreadMessagePump(), mixedFolder, ""};
  settings::SaveSettings(mixedEnvironment, record, {30, 16777215, imageFolder, "3"});
  char other[256] = {0}, extra[256] = {0}, interval[256] = {0};
  GetPrivateProfileStringA("Other", Sjis("鍵").c_str(), "", other, sizeof other, mixedAnsi.c_str());
  GetPrivateProfileStringA("Section", "Extra", "", extra, sizeof extra, mixedAnsi.c_str());
  GetPrivateProfileStringA("Section", Sjis(settings::kKeyInterval).c_str(), "", interval, sizeof interval,
                           mixedAnsi.c_str());
  // The interval proves that our save reached this file; without it, untouched foreign keys alone
  // would pass.
  Report(std::string(other) == Sjis("値 表") && std::string(extra) == "kept" && std::string(interval) == "30",
         "the system's own keys survive our save and our keys read back");

  std::printf("%s\n", failures == 0 ? "ALL OK" : "SOME FAILED");
  return failures == 0 ? 0 : 1;
}
