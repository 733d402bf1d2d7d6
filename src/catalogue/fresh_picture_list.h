// The picture list renewed behind the show's back: a show that started from the kept list walks
// the folder again on another thread, and the list it finds replaces the shown one when the
// show's cycle ends, never in the middle of one.
#pragma once

#include <mutex>
#include <optional>
#include <string>

#include "catalogue/folder_scan.h"
#include "catalogue/picture_list.h"

namespace vantor::catalogue {

class FreshPictureList {
 public:
  // `shown` and `order` are the show's list and cycle, which Take replaces.
  FreshPictureList(PictureList& shown, ImageSequence& order) : shown_(shown), order_(order) {}

  // From the walking thread, before any offer: whether `list` is what the show holds already
  // (the show does not change its list until it takes one offered).
  bool IsShown(const PictureList& list) const;
  // From the walking thread. A list without pictures is not offered: the show keeps what it has.
  void Offer(PictureList list);
  // On the show's thread at the end of a cycle: true when a list was offered since the last
  // take; it is then the shown list, and the order is sized for it (to be built by the caller).
  bool Take();

 private:
  PictureList& shown_;
  ImageSequence& order_;
  std::mutex mutex_;
  std::optional<PictureList> offered_;
};

// The background walk's work: walks `folder` for `kinds` and, when it found another list than the
// show's, keeps it in `listFile` for the next start and offers it to `fresh`. Runs on any thread: `services` must be its own.
void RenewPictureList(const std::string& folder, const ImageKinds& kinds, const WalkServices& services,
                      const std::string& listFile, FreshPictureList& fresh);

}  // namespace vantor::catalogue
