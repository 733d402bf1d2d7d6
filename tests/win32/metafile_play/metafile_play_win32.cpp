// metafile_play.exe DIR FILE W H [FILE W H]...: plays each Windows metafile with GDI's own player
// for them (PlayMetaFile in an anisotropic mapping: a placeable file's bounding box, else the
// window the file sets, stretched over W x H) onto light grey, the picture box's colour, and
// writes it as DIR\N.png (N the file's place from 0); prints "N ok" or "N failed" a line. The
// reference a metafile shown by the program is compared with: the program goes another way, over
// an enhanced metafile.
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gfx/dib_section_win32.h"
#include "gfx/raster_ops.h"
#include "pictures/picture_box.h"
#include "platform/wide_text_win32.h"
#include "png/png_file.h"

namespace {

bool Play(const std::vector<std::uint8_t>& file, int w, int h, const std::wstring& out) {
  const bool placeable = file.size() >= 22 && file[0] == 0xD7 && file[1] == 0xCD && file[2] == 0xC6 && file[3] == 0x9A;
  const std::size_t skip = placeable ? 22 : 0;
  if (file.size() <= skip || w <= 0 || h <= 0) return false;
  HMETAFILE metafile = SetMetaFileBitsEx(static_cast<UINT>(file.size() - skip), file.data() + skip);
  if (!metafile) return false;
  vantor::gfx::DibSection target;
  bool ok = target.Create(w, h);
  if (ok) {
    vantor::gfx::Fill(target.surface(), vantor::gfx::PixelFromColorRef(vantor::pictures::kPictureBoxGrey));
    const HDC dc = target.dc();
    SetMapMode(dc, MM_ANISOTROPIC);
    if (placeable) {
      const auto s16 = [&](std::size_t at) { return static_cast<std::int16_t>(file[at] | file[at + 1] << 8); };
      SetWindowOrgEx(dc, s16(6), s16(8), nullptr);
      SetWindowExtEx(dc, s16(10) - s16(6), s16(12) - s16(8), nullptr);
    }
    SetViewportExtEx(dc, w, h, nullptr);
    ok = PlayMetaFile(dc, metafile) != 0;
    GdiFlush();
    ok = ok && vantor::tools::WritePng(vantor::platform::Narrow(out), target.surface());
  }
  DeleteMetaFile(metafile);
  return ok;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  const std::wstring dir = argv[1];
  for (int i = 2, n = 0; i + 2 < argc; i += 3, ++n) {
    std::ifstream in(std::filesystem::path(argv[i]), std::ios::binary);
    const std::vector<std::uint8_t> file(std::istreambuf_iterator<char>(in), {});
    const bool ok = Play(file, _wtoi(argv[i + 1]), _wtoi(argv[i + 2]), dir + L"\\" + std::to_wstring(n) + L".png");
    std::printf("%d %s\n", n, ok ? "ok" : "failed");
  }
  return 0;
}
