/*
 * Replaces a running show's list with one renewed through the kept file, and renews that file when
 * another walk finds different pictures. The two sides meet in the file: RenewKeptPictureList
 * writes it, and Take reads it once its callback answers true, walking the folder itself if the
 * read fails.
 */
#include "catalogue/fresh_picture_list.h"

#include <utility>

#include "catalogue/kept_picture_list.h"

namespace vantor::catalogue {
namespace {

class NoEvents final : public platform::EventPump {
 public:
  void ProcessPendingEvents() override {}
};

bool SameList(const PictureList& a, const PictureList& b) {
  if (a.ImageCount != b.ImageCount) return false;
  // Pictures start at entry 1; the same paths in another order count as a different list.
  for (std::size_t i = 1; i <= static_cast<std::size_t>(a.ImageCount); ++i)
    if (a.ImageFiles[i] != b.ImageFiles[i]) return false;
  return true;
}

}  // namespace

bool FreshPictureList::Take() {
  if (!renewed_ || !renewed_()) return false;
  shown_ = PictureList{};
  if (!ReadKeptPictureList(files_, listFile_, folder_, kinds_, shown_)) {
    NoEvents events;
    ScanImages(folder_, kinds_, {files_, events}, shown_);
    if (shown_.ImageCount > 0) WriteKeptPictureList(files_, listFile_, folder_, kinds_, shown_);
  }
  // Three pictures need four entries: BuildImageOrder fills from entry 1 and does nothing if the
  // sequence is no longer than the count.
  order_.assign(static_cast<std::size_t>(shown_.ImageCount) + 1, 0);
  return true;
}

bool RenewKeptPictureList(const std::string& folder, const AcceptedKinds& kinds, const WalkServices& services,
                          const std::string& listFile, const PictureList& kept) {
  PictureList found;
  ScanImages(folder, kinds, services, found);
  // Nothing found, or nothing changed (the usual case): the show and the file keep what they have.
  if (found.ImageCount < 1 || SameList(found, kept)) return false;
  return WriteKeptPictureList(services.files, listFile, folder, kinds, found);
}

}  // namespace vantor::catalogue
