// The program-wide state that start-up fills and the windows share: the settings record, the
// picture list, the order of the current cycle, the run mode and the program's folder. Only app/
// sees the whole record; each room is handed the fields it works on.
#pragma once

#include <memory>
#include <string>

#include "catalogue/fresh_picture_list.h"
#include "catalogue/image_order.h"
#include "catalogue/picture_list.h"
#include "pictures/picture_loader.h"
#include "settings/settings.h"

namespace vantor::app {

struct Program {
  settings::Settings Settings;
  catalogue::PictureList Pictures;
  catalogue::ImageSequence ImageSequence;
  // The first cycle's draws after its first picture, until the show's window is loaded.
  std::unique_ptr<catalogue::ImageOrderDraws> OrderDraws;
  std::string RunMode;
  std::string ProgramFolder;  // UTF-8, without a closing backslash unless it is a drive's root (C:\)
  // The show's picture decoder, started before the settings are read when the command line asks
  // for the show, so that its first decoding child comes up beside the folder scan.
  std::unique_ptr<pictures::PictureDecoder> ShowDecoder;
  // The pictures came from the list the last walk kept: the folder is walked again behind the
  // show, which takes what that walk keeps at the end of a cycle, through FreshPictures.
  bool PicturesFromKeptList = false;
  std::unique_ptr<catalogue::FreshPictureList> FreshPictures;
};

}  // namespace vantor::app
