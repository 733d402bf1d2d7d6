// picture_dump [FOLDER]: writes the program's built-in pictures as PNG files, for people to look
// at: preview.png and the six button skins skin_<Look>.png (faces with captions need the Windows
// side: tests/win32/button_sheet).
#include <cstdio>
#include <string>

#include "controls/button_skin.h"
#include "png/png_file.h"
#include "resources/preview_picture.h"

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : ".";
  bool ok = vantor::tools::WritePng(folder + "/preview.png", vantor::resources::PreviewPicture());
  for (vantor::controls::ButtonSkin skin : vantor::controls::kAllSkins)
    ok = vantor::tools::WritePng(folder + "/skin_" + vantor::controls::SkinName(skin) + ".png",
                                 vantor::controls::SkinPicture(skin)) && ok;
  if (!ok) std::fprintf(stderr, "picture_dump: cannot write into %s\n", folder.c_str());
  return ok ? 0 : 1;
}
