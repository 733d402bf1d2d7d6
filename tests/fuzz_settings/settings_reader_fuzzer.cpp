// Fuzz entry point for the settings reader: any bytes as the settings file. Checks that parsing
// gives the bytes back unchanged, that loading ends with defined values, that a set key reads
// back, and that a save followed by a load returns what was saved while foreign keys survive.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fakes/counting_event_pump.h"
#include "fakes/fake_file_system.h"
#include "platform/shift_jis_codec.h"
#include "settings/load_settings.h"
#include "settings/profile_document.h"
#include "settings/save_settings.h"

namespace {

using namespace vantor;

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  settings::ProfileDocument document(bytes);
  Check(document.Bytes() == bytes);
  const auto foreign = document.Get("Section", "zz");
  document.SetAll("Section", {{"Effect_01", "v"}});
  Check(document.Get("Section", "Effect_01") == std::string("v"));
  Check(document.Get("Section", "zz") == foreign);
  Check(settings::ProfileDocument(document.Bytes()).Get("Section", "Effect_01") == std::string("v"));

  testing_support::FakeFileSystem files;
  testing_support::CountingEventPump events;
  files.AddFolder("C:\\p");
  files.AddFile("C:\\p\\ヴァントール.ini", bytes);
  const settings::SettingsEnvironment environment{files, platform::TheShiftJisCodec(), events, "C:\\p", ""};
  settings::Settings loaded;
  catalogue::PictureList pictures;
  settings::LoadSettings(environment, loaded, pictures);
  Check(pictures.ImageCount == 0);
  Check(loaded.BgmKind != 2 || !loaded.BgmFile.empty());  // music-file mode only with a file that opens

  settings::SettingsWindowValues window{loaded.Interval, loaded.BackColor, "", "3"};
  std::string unused;
  const bool storable = platform::TheShiftJisCodec().FromUtf8(loaded.BgmFile, unused);  // U+FFFD is not
  Check(settings::SaveSettings(environment, loaded, window).Saved() == storable);
  settings::Settings reloaded;
  settings::LoadSettings(environment, reloaded, pictures);
  Check(reloaded.ImageOrder == loaded.ImageOrder && reloaded.ImageSize == loaded.ImageSize);
  Check(reloaded.Interval == loaded.Interval && reloaded.BackColor == loaded.BackColor);
  Check(reloaded.ImageKind == loaded.ImageKind && reloaded.EffectOn == loaded.EffectOn);
  Check(reloaded.BgmRepeat == 3 && reloaded.EffectMode == loaded.EffectMode);
  const settings::ProfileDocument after(files.Contents("C:\\p\\ヴァントール.ini"));
  Check(after.Get("Section", "zz") == foreign);
  return 0;
}
