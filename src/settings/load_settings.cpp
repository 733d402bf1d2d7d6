// The steps run in a fixed order: the walk needs the picture kinds, the music folder needs the
// music file, and the music kind falls back to none when its file is missing.
#include "settings/load_settings.h"

#include "catalogue/file_probes.h"
#include "catalogue/folder_scan.h"
#include "catalogue/kept_picture_list.h"
#include "settings/setting_number.h"
#include "settings/settings_file.h"
#include "settings/settings_keys.h"

namespace vantor::settings {

// Reads each setting as text from one SettingsFile and turns it into a field of the record. Number
// texts pass through ApplyInt16Setting or ApplyInt32Setting, where a missing or empty value takes
// the default given here. The image folder then decides the picture list, filled from the kept
// list or by a walk, and the result tells which of the two it was.
bool LoadSettings(const SettingsEnvironment& environment, Settings& settings, catalogue::PictureList& pictures,
                  PictureListSource source) {
  const SettingsFile file(environment.files, environment.codec, LocateSettingsFile(environment));
  settings = Settings{};

  ApplyInt16Setting(file.Read(kKeyImageOrder), 1, settings.ImageOrder);
  ApplyInt16Setting(file.Read(kKeyImageSize), 1, settings.ImageSize);
  // A missing key gives 15 and "7.9" gives 7, but "abc" gives 0 rather than 15, because the field
  // keeps its reset value.
  ApplyInt16Setting(file.Read(kKeyInterval), 15, settings.Interval);
  ApplyInt32Setting(file.Read(kKeyBackColor), 0, settings.BackColor);
  for (int kind = 0; kind < catalogue::kImageKindCount; ++kind)
    ApplyInt16Setting(file.Read(ImageKindKey(kind)), 1, settings.ImageKind[kind]);

  // An empty or vanished folder skips both ways of filling the list, so without this the caller
  // would keep an earlier load's count.
  pictures.ImageCount = 0;
  bool fromKeptList = false;
  const catalogue::AcceptedKinds accepted{settings.ImageKind, environment.readableEndings};
  settings.ImageFolder = file.Read(kKeyImageFolder);
  if (!settings.ImageFolder.empty()) {
    const catalogue::WalkServices walk{environment.files, environment.events};
    if (catalogue::FolderExists(environment.files, settings.ImageFolder)) {
      const std::string listFile = LocatePictureListFile(environment);
      // With Walk as the source the test stops here, so the kept list is not read and the walk
      // below runs.
      fromKeptList = source == PictureListSource::KeptListFirst &&
                     catalogue::ReadKeptPictureList(environment.files, listFile, settings.ImageFolder,
                                                    accepted, pictures);
      if (!fromKeptList) {
        catalogue::ScanImages(settings.ImageFolder, accepted, walk, pictures);
        // A walk that found nothing writes no list.
        if (pictures.ImageCount > 0 && environment.files.EnsureFolder(LocateSettingsFile(environment).writeFolder))
          catalogue::WriteKeptPictureList(environment.files, listFile, settings.ImageFolder, accepted,
                                          pictures);
      }
    } else {
      settings.ImageFolder.clear();
    }
  }

  ApplyInt16Setting(file.Read(kKeyBgmKind), 0, settings.BgmKind);
  ApplyInt16Setting(file.Read(kKeyBgmRepeat), 0, settings.BgmRepeat);

  settings.BgmFile = file.Read(kKeyBgmFile);
  if (!settings.BgmFile.empty() && !catalogue::FileExists(environment.files, settings.BgmFile)) settings.BgmFile.clear();
  // Tested after the clearing above, so a path never set and a path whose file is gone end alike.
  if (settings.BgmFile.empty() && settings.BgmKind == 2) settings.BgmKind = 0;

  settings.BgmFolder = settings.BgmFile.empty() ? environment.programFolder : catalogue::FolderOfPath(settings.BgmFile);

  for (int effect = 1; effect <= 16; ++effect)
    ApplyInt16Setting(file.Read(EffectOnKey(effect)), 1, settings.EffectOn[effect]);
  ApplyInt16Setting(file.Read(kKeyEffectMode), 2, settings.EffectMode);
  return fromKeptList;
}

}  // namespace vantor::settings
