// The old list is dropped on the show's thread, after the swap, outside the lock.
#include "catalogue/fresh_picture_list.h"

#include <utility>

#include "catalogue/kept_picture_list.h"

namespace vantor::catalogue {

bool FreshPictureList::IsShown(const PictureList& list) const {
  if (list.ImageCount != shown_.ImageCount) return false;
  for (std::size_t i = 1; i <= static_cast<std::size_t>(list.ImageCount); ++i)
    if (list.ImageFiles[i] != shown_.ImageFiles[i]) return false;
  return true;
}

void FreshPictureList::Offer(PictureList list) {
  if (list.ImageCount < 1) return;
  const std::lock_guard<std::mutex> hold(mutex_);
  offered_ = std::move(list);
}

bool FreshPictureList::Take() {
  std::optional<PictureList> taken;
  {
    const std::lock_guard<std::mutex> hold(mutex_);
    if (!offered_) return false;
    taken = std::move(offered_);
    offered_.reset();
  }
  std::swap(shown_, *taken);
  order_.assign(static_cast<std::size_t>(shown_.ImageCount) + 1, 0);
  return true;
}

void RenewPictureList(const std::string& folder, const ImageKinds& kinds, const WalkServices& services,
                      const std::string& listFile, FreshPictureList& fresh) {
  PictureList found;
  ScanImages(folder, kinds, services, found);
  // Nothing changed (the usual case): the show and the file keep what they have.
  if (found.ImageCount < 1 || fresh.IsShown(found)) return;
  WriteKeptPictureList(services.files, listFile, folder, kinds, found);
  fresh.Offer(std::move(found));
}

}  // namespace vantor::catalogue
