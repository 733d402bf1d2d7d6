// The picture list renewed behind the show's back: a show that started from the kept list has the
// folder walked again elsewhere (a process of its own, so the show never holds two lists), and the
// kept list that walk leaves replaces the shown one when the show's cycle ends, never in the
// middle of one.
#pragma once

#include <functional>
#include <string>

#include "catalogue/folder_scan.h"
#include "catalogue/picture_list.h"

namespace vantor::catalogue {

class FreshPictureList {
 public:
  // `shown` and `order` are the show's list and cycle, which Take replaces with the kept list of
  // `folder` and `kinds` in `listFile` once `renewed` answers true (it does so once).
  FreshPictureList(PictureList& shown, ImageSequence& order, platform::FileSystem& files, std::string listFile,
                   std::string folder, const AcceptedKinds& kinds, std::function<bool()> renewed)
      : shown_(shown), order_(order), files_(files), listFile_(std::move(listFile)), folder_(std::move(folder)),
        kinds_(kinds), renewed_(std::move(renewed)) {}

  // At the end of a cycle: true when the walk behind the show renewed the list; it is then the
  // shown list, and the order is sized for it (to be built by the caller). The old list goes
  // first, so the show holds one list at a time; a renewed file that does not read back soundly
  // (damaged meanwhile) is walked again in front, as a start without a kept list would, but
  // without letting events through: the show's own handlers must not run in the middle of a change.
  bool Take();

 private:
  PictureList& shown_;
  ImageSequence& order_;
  platform::FileSystem& files_;
  std::string listFile_, folder_;
  AcceptedKinds kinds_;
  std::function<bool()> renewed_;
};

// The walk behind the show: walks `folder` for `kinds` and, when it finds another list than
// `kept` (what the show started from), keeps it in `listFile` for the show and the next start.
// True when it wrote a new list.
bool RenewKeptPictureList(const std::string& folder, const AcceptedKinds& kinds, const WalkServices& services,
                          const std::string& listFile, const PictureList& kept);

}  // namespace vantor::catalogue
