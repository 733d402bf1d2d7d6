// picture_dump: writes the program's built-in pictures as PNG files into a folder, for people to
// look at: preview.png now, the button skins and faces once they exist.
#include <cstdio>
#include <string>

#include "picture_dump/png_file.h"
#include "resources/preview_picture.h"

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : ".";
  bool ok = vantor::tools::WritePng(folder + "/preview.png", vantor::resources::PreviewPicture());
  if (!ok) std::fprintf(stderr, "picture_dump: cannot write into %s\n", folder.c_str());
  return ok ? 0 : 1;
}
