// The walk pumps no events: the thread has no windows, and the show's own thread pumps its own.
#include "app/picture_list_renewal_win32.h"

#include <windows.h>

#include <thread>

#include "platform/file_system_win32.h"

namespace vantor::app {
namespace {

class NoEvents final : public platform::EventPump {
 public:
  void ProcessPendingEvents() override {}
};

}  // namespace

void StartPictureListRenewal(std::string folder, catalogue::ImageKinds kinds, std::string listFile,
                             catalogue::FreshPictureList& fresh) {
  std::thread([folder = std::move(folder), kinds, listFile = std::move(listFile), &fresh] {
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL);
    NoEvents events;
    catalogue::RenewPictureList(folder, kinds, {platform::WindowsFileSystem(), events}, listFile, fresh);
  }).detach();
}

}  // namespace vantor::app
