// Decoding with WIC and GDI metafiles into 32-bit surfaces. Transparent GIF pixels and the parts
// of a metafile it does not paint show the picture box's light grey, as a loaded picture would.
#include "pictures/picture_decoder_win32.h"

#include <windows.h>
#include <wincodec.h>

#include "gfx/dib_section_win32.h"
#include "gfx/raster_ops.h"
#include "pictures/picture_box.h"

namespace vantor::pictures {
namespace {

template <typename T>
struct Released {
  T* p = nullptr;
  ~Released() {
    if (p) p->Release();
  }
  T* operator->() const { return p; }
};

class ComForThisCall {
 public:
  ComForThisCall() : ok_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) {}
  ~ComForThisCall() {
    if (ok_) CoUninitialize();
  }

 private:
  bool ok_;
};

const gfx::Pixel kGrey = gfx::PixelFromColorRef(kPictureBoxGrey);

std::optional<gfx::Surface> DecodeWithWic(std::span<const std::uint8_t> file, const PictureHeader& header, int w, int h) {
  ComForThisCall com;
  Released<IWICImagingFactory> factory;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                              reinterpret_cast<void**>(&factory.p))))
    return std::nullopt;
  Released<IWICStream> stream;
  if (FAILED(factory->CreateStream(&stream.p)) ||
      FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(file.data()), static_cast<DWORD>(file.size()))))
    return std::nullopt;
  Released<IWICBitmapDecoder> decoder;
  if (FAILED(factory->CreateDecoderFromStream(stream.p, nullptr, WICDecodeMetadataCacheOnDemand, &decoder.p)))
    return std::nullopt;
  Released<IWICBitmapFrameDecode> frame;
  if (FAILED(decoder->GetFrame(0, &frame.p))) return std::nullopt;
  UINT fw = 0, fh = 0;
  if (FAILED(frame->GetSize(&fw, &fh)) || static_cast<int>(fw) != w || static_cast<int>(fh) != h) return std::nullopt;

  WICPixelFormatGUID native{};
  frame->GetPixelFormat(&native);
  gfx::Surface out(w, h);
  const UINT stride = static_cast<UINT>(w) * 4;
  const UINT bytes = stride * static_cast<UINT>(h);
  BYTE* pixels = reinterpret_cast<BYTE*>(out.row(0));
  if (IsEqualGUID(native, GUID_WICPixelFormat32bppCMYK)) {
    // Converted by hand: not every WIC has a CMYK converter. The decoder hands back ink amounts
    // (Adobe's inverted storage already undone), 255 meaning full ink.
    if (FAILED(frame->CopyPixels(nullptr, stride, bytes, pixels))) return std::nullopt;
    for (int y = 0; y < h; ++y) {
      gfx::Pixel* row = out.row(y);
      for (int x = 0; x < w; ++x) {
        const gfx::Pixel v = row[x];
        const unsigned c = v & 0xFF, m = (v >> 8) & 0xFF, yl = (v >> 16) & 0xFF, k = v >> 24;
        const unsigned white = 255 - k;
        row[x] = gfx::MakePixel(static_cast<std::uint8_t>((255 - c) * white / 255),
                                static_cast<std::uint8_t>((255 - m) * white / 255),
                                static_cast<std::uint8_t>((255 - yl) * white / 255));
      }
    }
    return out;
  }
  const bool transparency = header.format == PictureFormat::Gif;
  Released<IWICFormatConverter> converter;
  if (FAILED(factory->CreateFormatConverter(&converter.p)) ||
      FAILED(converter->Initialize(frame.p, transparency ? GUID_WICPixelFormat32bppBGRA : GUID_WICPixelFormat32bppBGR,
                                   WICBitmapDitherTypeNone, nullptr, 0.0, WICBitmapPaletteTypeCustom)) ||
      FAILED(converter->CopyPixels(nullptr, stride, bytes, pixels)))
    return std::nullopt;
  for (int y = 0; y < h; ++y) {
    gfx::Pixel* row = out.row(y);
    for (int x = 0; x < w; ++x) {
      if (transparency && (row[x] >> 24) == 0) row[x] = kGrey;
      else row[x] &= 0x00FFFFFFu;  // the unused byte of a DIB
    }
  }
  return out;
}

std::optional<gfx::Surface> PlayMetafile(std::span<const std::uint8_t> file, const PictureHeader& header, int w, int h) {
  const bool placeable = file.size() >= 22 && file[0] == 0xD7 && file[1] == 0xCD && file[2] == 0xC6 && file[3] == 0x9A;
  const std::size_t skip = placeable ? 22 : 0;
  METAFILEPICT mfp{};
  mfp.mm = MM_ANISOTROPIC;
  mfp.xExt = static_cast<LONG>(header.width * 2540 / header.unitsPerInch);  // HIMETRIC
  mfp.yExt = static_cast<LONG>(header.height * 2540 / header.unitsPerInch);
  HENHMETAFILE emf = SetWinMetaFileBits(static_cast<UINT>(file.size() - skip), file.data() + skip, nullptr, &mfp);
  if (!emf) return std::nullopt;

  std::optional<gfx::Surface> out;
  gfx::DibSection target;
  if (target.Create(w, h)) {
    gfx::Fill(target.surface(), kGrey);
    const RECT all{0, 0, w, h};
    PlayEnhMetaFile(target.dc(), emf, &all);
    GdiFlush();
    out = target.surface();  // an owning copy
  }
  DeleteEnhMetaFile(emf);
  return out;
}

class Win32PictureDecoder final : public PictureDecoder {
 public:
  std::optional<gfx::Surface> Decode(std::span<const std::uint8_t> file, const PictureHeader& header, int w,
                                     int h) override {
    try {
      if (header.format == PictureFormat::Wmf) return PlayMetafile(file, header, w, h);
      return DecodeWithWic(file, header, w, h);
    } catch (...) {  // no memory for the pixels
      return std::nullopt;
    }
  }
};

}  // namespace

std::unique_ptr<PictureDecoder> MakeWin32PictureDecoder() { return std::make_unique<Win32PictureDecoder>(); }

}  // namespace vantor::pictures
