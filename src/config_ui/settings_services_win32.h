// The settings window's platform services on Windows (dialogs, preview loader, home page).
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "config_ui/settings_window_model.h"

namespace vantor::pictures {
class PictureDecoder;
}

namespace vantor::config_ui {

class Win32SettingsServices final : public SettingsWindowServices {
 public:
  Win32SettingsServices(HWND owner, HINSTANCE instance);
  ~Win32SettingsServices() override;
  void SetOwner(HWND owner) { owner_ = owner; }
  bool Busy() const { return busy_; }
  // The tick count when the folder dialog last closed with a folder, once.
  std::optional<std::uint32_t> TakeFolderChosenAt() { return std::exchange(folderChosenAt_, std::nullopt); }

  std::optional<std::string> ChooseFolder() override;
  std::optional<std::string> ChooseMusicFile(const std::string& initialFolder) override;
  std::optional<std::int32_t> PickColor(std::int32_t initial) override;
  std::optional<PreviewPicture> LoadPicture(const std::string& path) override;
  void SetBusyPointer(bool busy) override;
  void OpenHomePage(const std::string& address) override;
  void ShowSaveFailed(const std::string& path, const std::string& reason) override;

 private:
  HWND owner_;
  HINSTANCE instance_;
  std::unique_ptr<pictures::PictureDecoder> decoder_;
  bool busy_ = false;
  std::optional<std::uint32_t> folderChosenAt_;
};

}  // namespace vantor::config_ui
