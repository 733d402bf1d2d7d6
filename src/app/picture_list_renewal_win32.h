// The background walk of a show that started from the kept picture list.
#pragma once

#include <string>

#include "catalogue/fresh_picture_list.h"

namespace vantor::app {

// Walks `folder` again on a thread of its own, below the show's priority, keeps what it finds in
// `listFile` and offers it to `fresh`. The thread lives until it is done or the process ends.
void StartPictureListRenewal(std::string folder, catalogue::ImageKinds kinds, std::string listFile,
                             catalogue::FreshPictureList& fresh);

}  // namespace vantor::app
