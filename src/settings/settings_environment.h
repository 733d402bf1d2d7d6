// What loading and saving the settings reach the outside world through.
#pragma once

#include <string>

#include "catalogue/picture_kind.h"
#include "platform/event_pump.h"
#include "platform/file_system.h"
#include "platform/shift_jis_codec.h"

namespace vantor::settings {

struct SettingsEnvironment {
  platform::FileSystem& files;
  platform::ShiftJisCodec& codec;
  platform::EventPump& events;   // pumped by the picture walk that loading runs
  std::string programFolder;     // without a closing backslash unless it is a drive's root (C:\)
  std::string appDataFolder;     // the per-user application-data folder; empty where there is none
  // Which picture endings this computer's decoders read: the walks list no file of another.
  catalogue::ReadableEndings readableEndings = catalogue::ReadableEndings::All();
};

}  // namespace vantor::settings
