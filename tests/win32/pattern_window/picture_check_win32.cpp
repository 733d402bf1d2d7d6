// picture_check.exe [--quarters] [--shown W H] [--child] [--save FOLDER] [--reasons] [--list FILE]
// [--colour-profile] FILE...: loads each file with the show's picture loader (header checks and
// the system's decoders) at 96 dpi and prints one line per file: "W H R,G,B R,G,B" (the size and
// the pixels at the centre and at (1, 1)) or "unloadable" (with --reasons, or --why: "unloadable: "
// and why). With --quarters the pixels at the centres of the four quarters follow (top left, top
// right, bottom left, bottom right), which tells how a picture was turned. With --shown W H the
// pictures are loaded as the show loads one drawn at W x H (a larger picture comes reduced to
// that size; the size printed is that of the pixels loaded). With --child they are decoded as the
// show and the preview decode them, in child processes (this program answers the child's switch
// itself), so that a codec's crash or hang is a reason, not the end of the run. With --save (or
// --dump) each loaded picture of up to 16 megapixels is also written, as 8-bit RGB, to
// FOLDER\N.png, N counting the files from 0. --list FILE takes the files from FILE, one UTF-8 path
// a line, after those on the command line (which has a length limit). With --colour-profile each
// line is instead the size of the ICC profile the system's codec reads from the file's first frame
// and a sum of its bytes ("0 0" when it has none, "undecodable" when the codec cannot open it),
// whatever kind the file is.
#include <windows.h>
#include <wincodec.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "pictures/child_decoder_win32.h"
#include "pictures/decoder_child_switch.h"
#include "pictures/frame_colour_profile_win32.h"
#include "pictures/picture_decoder_win32.h"
#include "pictures/picture_loader.h"
#include "platform/wide_text_win32.h"
#include "png/png_file.h"

namespace {
void PrintPixel(vantor::gfx::Pixel p) {
  std::printf(" %u,%u,%u", vantor::gfx::Red(p), vantor::gfx::Green(p), vantor::gfx::Blue(p));
}

void PrintColourProfile(const wchar_t* path) {
  IWICImagingFactory* factory = nullptr;
  IWICBitmapDecoder* decoder = nullptr;
  IWICBitmapFrameDecode* frame = nullptr;
  if (SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                 reinterpret_cast<void**>(&factory))) &&
      SUCCEEDED(factory->CreateDecoderFromFilename(path, nullptr, GENERIC_READ, WICDecodeMetadataCacheOnDemand,
                                                   &decoder)) &&
      SUCCEEDED(decoder->GetFrame(0, &frame))) {
    const std::vector<std::uint8_t> profile = vantor::pictures::FrameColourProfile(factory, frame);
    unsigned sum = 0;
    for (const std::uint8_t b : profile) sum += b;
    std::printf("%u %u\n", static_cast<unsigned>(profile.size()), sum);
  } else {
    std::printf("undecodable\n");
  }
  if (frame) frame->Release();
  if (decoder) decoder->Release();
  if (factory) factory->Release();
}
}  // namespace

int wmain(int argc, wchar_t** argv) {
  using namespace vantor;
  if (argc == 3) {  // started by itself as a decoding child
    if (const auto handle = pictures::DecoderChildHandle(platform::Narrow(std::wstring(argv[1]) + L" " + argv[2])))
      return pictures::RunDecoderChild(*handle);
  }
  const units::TwipsScale scale = units::TwipsScale::ForDpi(96, 96);
  int i = 1;
  bool quarters = false, child = false, reasons = false, colourProfile = false;
  std::wstring saveFolder, list;
  pictures::ShownSize shownAt;
  for (; i < argc; ++i) {
    const std::wstring option = argv[i];
    if (option == L"--quarters") {
      quarters = true;
    } else if (option == L"--reasons" || option == L"--why") {
      reasons = true;
    } else if (option == L"--child") {
      child = true;
    } else if ((option == L"--save" || option == L"--dump") && i + 1 < argc) {
      saveFolder = argv[++i];
    } else if (option == L"--list" && i + 1 < argc) {
      list = argv[++i];
    } else if (option == L"--colour-profile") {
      colourProfile = true;
    } else if (option == L"--shown" && i + 2 < argc) {
      const pictures::PixelSize shown{_wtoi(argv[i + 1]), _wtoi(argv[i + 2])};
      shownAt = [shown](pictures::PixelSize) { return shown; };
      i += 2;
    } else {
      break;
    }
  }
  if (colourProfile) {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    for (; i < argc; ++i) PrintColourProfile(argv[i]);
    return 0;
  }
  std::vector<std::string> files;
  for (; i < argc; ++i) files.push_back(platform::Narrow(argv[i]));
  if (!list.empty()) {
    std::ifstream in{std::filesystem::path(list)};
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) files.push_back(line.back() == '\r' ? line.substr(0, line.size() - 1) : line);
  }
  std::unique_ptr<pictures::PictureDecoder> decoder =
      child ? pictures::MakeChildProcessDecoder(true) : pictures::MakeWin32PictureDecoder();
  for (std::size_t n = 0; n < files.size(); ++n) {
    auto loaded = pictures::LoadPictureFileForShowing(files[n], *decoder, scale, shownAt);
    decoder->Rest();
    if (!loaded) {
      if (reasons) std::printf("unloadable: %s\n", pictures::Describe(loaded.failure));
      else std::printf("unloadable\n");
      std::fflush(stdout);
      continue;
    }
    const gfx::Surface* picture = &loaded->pixels;
    std::printf("%d %d", picture->width(), picture->height());
    PrintPixel(picture->at(picture->width() / 2, picture->height() / 2));
    PrintPixel(picture->at(picture->width() > 1 ? 1 : 0, picture->height() > 1 ? 1 : 0));
    if (quarters) {
      const int w = picture->width(), h = picture->height();
      for (const auto& [x, y] : {std::pair{w / 4, h / 4}, {3 * w / 4, h / 4}, {w / 4, 3 * h / 4}, {3 * w / 4, 3 * h / 4}})
        PrintPixel(picture->at(x, y));
    }
    if (!saveFolder.empty() && static_cast<long long>(picture->width()) * picture->height() <= 16ll << 20)
      tools::WritePng(platform::Narrow(saveFolder + L"\\" + std::to_wstring(n) + L".png"), *picture);
    std::printf("\n");
    std::fflush(stdout);
  }
  return 0;
}
