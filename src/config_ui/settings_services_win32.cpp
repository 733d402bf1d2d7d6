// The settings window's dialogs and window services on Windows: the shell's folder dialog, the
// file dialog for the music file, the colour dialog, the preview loader and the home page.
#include "config_ui/settings_services_win32.h"

#include <windows.h>
#include <commdlg.h>
#include <shellapi.h>
#include <shlobj.h>

#include <string>
#include <vector>

#include "platform/wide_text_win32.h"
#include "pictures/child_decoder_win32.h"
#include "pictures/picture_loader.h"

namespace vantor::config_ui {

Win32SettingsServices::Win32SettingsServices(HWND owner, HINSTANCE instance)
    : owner_(owner), instance_(instance), decoder_(pictures::MakeChildProcessDecoder()) {}
Win32SettingsServices::~Win32SettingsServices() = default;

std::optional<std::string> Win32SettingsServices::ChooseFolder() {
  std::wstring display(MAX_PATH, L'\0');
  BROWSEINFOW info{};
  info.hwndOwner = owner_;
  info.pszDisplayName = display.data();
  info.lpszTitle = L"ﾌｫﾙﾀﾞをｸﾘｯｸして選択状態にしてから ＯＫ を押してください";
  PIDLIST_ABSOLUTE item = SHBrowseForFolderW(&info);
  if (item == nullptr) return std::nullopt;
  std::wstring path(MAX_PATH, L'\0');
  const BOOL ok = SHGetPathFromIDListW(item, path.data());
  CoTaskMemFree(item);
  if (!ok) return std::nullopt;
  folderChosenAt_ = GetTickCount();
  path.resize(wcslen(path.c_str()));
  return platform::Narrow(path);
}

std::optional<std::string> Win32SettingsServices::ChooseMusicFile(const std::string& initialFolder) {
  // Room for any path Windows allows, not only MAX_PATH characters.
  std::vector<wchar_t> file(32768, L'\0'), title(32768, L'\0');
  const std::wstring folder = platform::Widen(initialFolder);
  static const wchar_t kFilter[] = L"BGMﾌｧｲﾙ (MP3 WAV)\0*.MP3;*.WAV\0";
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner_;
  ofn.hInstance = instance_;
  ofn.lpstrFilter = kFilter;  // the literal ends in the two NULs the format needs
  ofn.nFilterIndex = 0;
  ofn.lpstrFile = file.data();
  ofn.nMaxFile = static_cast<DWORD>(file.size());
  ofn.lpstrFileTitle = title.data();
  ofn.nMaxFileTitle = static_cast<DWORD>(title.size());
  ofn.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  ofn.lpstrTitle = L"ﾌｧｲﾙを開く";
  if (!GetOpenFileNameW(&ofn)) return std::nullopt;
  return platform::Narrow(file.data());
}

std::optional<std::int32_t> Win32SettingsServices::PickColor(std::int32_t initial) {
  // Sixteen white custom colours every time: the dialog does not remember them between openings.
  COLORREF custom[16];
  for (COLORREF& c : custom) c = RGB(255, 255, 255);
  CHOOSECOLORW cc{};
  cc.lStructSize = sizeof cc;
  cc.hwndOwner = owner_;
  cc.rgbResult = static_cast<COLORREF>(initial);
  cc.lpCustColors = custom;
  cc.Flags = CC_RGBINIT;
  if (!ChooseColorW(&cc)) return std::nullopt;
  return static_cast<std::int32_t>(cc.rgbResult);
}

std::optional<PreviewPicture> Win32SettingsServices::LoadPicture(const std::string& path) {
  // Decoded at the preview's size where the picture is larger (a 16384 x 16384 photograph need
  // not be held whole), at its own size otherwise.
  const pictures::ShownSize previewSize = [](pictures::PixelSize own) {
    const PreviewSize fit = FitPreview(static_cast<int>(own.width), static_cast<int>(own.height));
    return pictures::PixelSize{fit.width, fit.height};
  };
  pictures::LoadResult<pictures::LoadedPicture> loaded =
      pictures::LoadPictureFileForShowing(path, *decoder_, units::TwipsScale::ForDpi(96, 96), previewSize);
  if (!loaded) {
    // Seen in a debugger, or under Wine with WINEDEBUG=warn+debugstr.
    const std::string line = "vantor: preview picture not loaded: " + std::string(pictures::Describe(loaded.failure)) +
                             ": " + path + "\n";
    OutputDebugStringA(line.c_str());
    return std::nullopt;
  }
  return PreviewPicture{std::move(loaded->pixels), static_cast<int>(loaded->size.width),
                        static_cast<int>(loaded->size.height)};
}

void Win32SettingsServices::SetBusyPointer(bool busy) {
  busy_ = busy;
  SetCursor(LoadCursorW(nullptr, busy ? IDC_WAIT : IDC_ARROW));
}

void Win32SettingsServices::OpenHomePage(const std::string& address) {
  ShellExecuteW(owner_, L"open", platform::Widen(address).c_str(), L"", L"", SW_SHOWNORMAL);
}

void Win32SettingsServices::ShowSaveFailed(const std::string& path, const std::string& reason) {
  std::wstring lines;
  for (wchar_t c : platform::Widen(reason)) {
    if (c == L'\n') lines += L'\r';
    lines += c;
  }
  const std::wstring text = L"設定を保存できませんでした。\r\n\r\n" + lines + L"\r\n\r\n" + platform::Widen(path);
  MessageBoxW(owner_, text.c_str(), L"○　ヴァントール　○", MB_OK | MB_ICONWARNING);
}

}  // namespace vantor::config_ui
