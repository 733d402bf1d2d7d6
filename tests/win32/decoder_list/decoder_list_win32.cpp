// decoder_list.exe: prints the file endings each of the system's imaging decoders declares, one
// decoder a line, as the program asks for them at start.
// decoder_list.exe FILE: decodes FILE's first frame through the decoder the imaging component
// chooses for its content and prints "size W H" and "pixel R G B" (its top-left pixel), or
// "not decoded".
#include <windows.h>
#include <wincodec.h>

#include <cstdio>

#include "platform/imaging_decoders.h"
#include "platform/released_win32.h"

namespace {

using vantor::platform::Released;

int Decode(const wchar_t* path) {
  Released<IWICImagingFactory> factory;
  Released<IWICBitmapDecoder> decoder;
  Released<IWICBitmapFrameDecode> frame;
  Released<IWICFormatConverter> converter;
  UINT width = 0, height = 0;
  BYTE pixel[4] = {};
  const WICRect first{0, 0, 1, 1};
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                              reinterpret_cast<void**>(&factory.p))) ||
      FAILED(factory->CreateDecoderFromFilename(path, nullptr, GENERIC_READ, WICDecodeMetadataCacheOnDemand,
                                                &decoder.p)) ||
      FAILED(decoder->GetFrame(0, &frame.p)) || FAILED(frame->GetSize(&width, &height)) ||
      FAILED(factory->CreateFormatConverter(&converter.p)) ||
      FAILED(converter->Initialize(frame.p, GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr, 0,
                                   WICBitmapPaletteTypeCustom)) ||
      FAILED(converter->CopyPixels(&first, 4, 4, pixel))) {
    std::printf("not decoded\n");
    return 1;
  }
  std::printf("size %u %u\npixel %u %u %u\n", width, height, pixel[2], pixel[1], pixel[0]);
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc > 1) {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    return Decode(argv[1]);
  }
  for (const std::string& endings : vantor::platform::DeclaredDecoderEndings()) std::printf("%s\n", endings.c_str());
  return 0;
}
