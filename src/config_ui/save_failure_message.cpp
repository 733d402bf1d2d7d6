// The causes in the order the save meets them; the keys are named as the file names them.
#include "config_ui/save_failure_message.h"

namespace vantor::config_ui {

std::string SaveFailureMessage(const settings::SaveOutcome& outcome) {
  std::string message;
  switch (outcome.failure) {
    case settings::SaveFailure::None: break;
    case settings::SaveFailure::FileUnreadable:
      message = "今の設定ファイルを読めないため、書き換えませんでした。";
      break;
    case settings::SaveFailure::FolderNotCreated:
      message = "設定ファイルを置くフォルダを作れませんでした。";
      break;
    case settings::SaveFailure::FileNotReplaced:
      message = "設定ファイルを書き込めませんでした（読み取り専用か、ほかのプログラムが使用中です）。";
      break;
  }
  if (!outcome.keysNotStored.empty()) {
    if (!message.empty()) message += "\n";
    message += "次の項目は保存できない文字を含むため、前の値のままです：";
    for (std::size_t k = 0; k < outcome.keysNotStored.size(); ++k)
      message += (k == 0 ? "" : "、") + outcome.keysNotStored[k];
  }
  return message;
}

}  // namespace vantor::config_ui
