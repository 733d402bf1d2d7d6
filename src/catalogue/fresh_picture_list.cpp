// The old list is dropped on the show's thread, after the swap, outside the lock.
#include "catalogue/fresh_picture_list.h"

#include <utility>

#include "catalogue/kept_picture_list.h"

namespace vantor::catalogue {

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
  if (found.ImageCount < 1) return;
  WriteKeptPictureList(services.files, listFile, folder, kinds, found);
  fresh.Offer(std::move(found));
}

}  // namespace vantor::catalogue
