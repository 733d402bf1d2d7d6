// Decoding with WIC and GDI metafiles into 32-bit surfaces. Transparent parts of a GIF, PNG,
// TIFF, WebP or HEIF picture, and the parts of a metafile it does not paint, show the picture
// box's light grey, as a loaded picture would (partly transparent pixels are mixed with it). Of
// a multi-frame file the first frame or page is taken. A picture asked for smaller than its own
// size is read in strips and area-averaged down; such a JPEG goes to our own decoder first
// (reduced_jpeg.h), and what that declines, like every other format but GIF, is decoded at the
// codec's smallest scale that is not below the asked size, where the codec has one. Where the
// codec is known to go wrong, our own decoders step in: JPEGs stored as R, G, B, and bit-field
// bitmaps the codec refuses (bitfield_bmp.h). Pixels with an embedded colour profile are
// converted to sRGB once they have their shown size.
#include "pictures/picture_decoder_win32.h"

#include <windows.h>
#include <wincodec.h>

#include <algorithm>
#include <mutex>
#include <thread>
#include <vector>

#include "gfx/area_reducer.h"
#include "gfx/dib_section_win32.h"
#include "gfx/raster_ops.h"
#include "pictures/bitfield_bmp.h"
#include "pictures/colour_profile.h"
#include "pictures/frame_colour_profile_win32.h"
#include "pictures/jpeg_icc_profile.h"
#include "pictures/picture_box.h"
#include "pictures/reduced_jpeg.h"
#include "pictures/transparency.h"
#include "platform/released_win32.h"
#include "platform/side_by_side.h"

namespace vantor::pictures {
namespace {

using platform::Released;

class ComForThisCall {
 public:
  ComForThisCall() : ok_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) {}
  ~ComForThisCall() {
    if (ok_) CoUninitialize();
  }

 private:
  bool ok_;
};

// The codecs' own scaling interface, which the MinGW headers do not declare; its layout and
// identifier are those of the Windows SDK.
struct IWICBitmapSourceTransform : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE CopyPixels(const WICRect* rect, UINT width, UINT height, WICPixelFormatGUID* format,
                                               WICBitmapTransformOptions transform, UINT stride, UINT bufferSize,
                                               BYTE* buffer) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetClosestSize(UINT* width, UINT* height) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetClosestPixelFormat(WICPixelFormatGUID* format) = 0;
  virtual HRESULT STDMETHODCALLTYPE DoesSupportTransform(WICBitmapTransformOptions transform, BOOL* supported) = 0;
};
constexpr GUID kIidBitmapSourceTransform = {0x3b16811b, 0x6a43, 0x4ec9, {0xb7, 0x13, 0x3d, 0x5a, 0x0c, 0x13, 0xb9, 0x40}};

const gfx::Pixel kGrey = gfx::PixelFromColorRef(kPictureBoxGrey);

// Ink amounts as the decoder hands them back (Adobe's inverted storage already undone), 255
// meaning full ink, to colours. By hand: not every WIC has a CMYK converter.
gfx::Pixel FromCmyk(gfx::Pixel v) {
  const unsigned c = v & 0xFF, m = (v >> 8) & 0xFF, yl = (v >> 16) & 0xFF, k = v >> 24;
  const unsigned white = 255 - k;
  return gfx::MakePixel(static_cast<std::uint8_t>((255 - c) * white / 255),
                        static_cast<std::uint8_t>((255 - m) * white / 255),
                        static_cast<std::uint8_t>((255 - yl) * white / 255));
}

// A row as the codec gave it (32-bit CMYK, straight BGRA or BGR with an unused byte) turned into
// the picture's own pixels: CMYK into colours, alpha composed over the grey, the unused byte 0.
void FinishDecodedRow(gfx::Pixel* row, UINT n, bool cmyk, bool transparency) {
  for (UINT x = 0; x < n; ++x) {
    if (cmyk) row[x] = FromCmyk(row[x]);
    else if (transparency) row[x] = ComposeOverBackground(row[x], kGrey);
    else row[x] &= 0x00FFFFFFu;  // the unused byte of a DIB
  }
}

// A frame decoded at about 1/2, 1/4 or 1/8 of its size through the codec's own scaling (the
// codec rounds to the sizes it can make), the smallest not below w x h; null when the codec
// cannot scale or no scale fits.
IWICBitmapSource* ScaledFrame(IWICImagingFactory* factory, IWICBitmapFrameDecode* frame, UINT fw, UINT fh, int w,
                                  int h, std::vector<BYTE>& storage) {
  Released<IWICBitmapSourceTransform> transform;
  if (FAILED(frame->QueryInterface(kIidBitmapSourceTransform, reinterpret_cast<void**>(&transform.p))))
    return nullptr;
  for (const UINT k : {8u, 4u, 2u}) {
    UINT sw = (fw + k - 1) / k, sh = (fh + k - 1) / k;
    if (sw < static_cast<UINT>(w) || sh < static_cast<UINT>(h)) continue;
    if (FAILED(transform->GetClosestSize(&sw, &sh)) || sw < static_cast<UINT>(w) || sh < static_cast<UINT>(h) ||
        sw >= fw || sh >= fh)
      continue;
    WICPixelFormatGUID format{};
    frame->GetPixelFormat(&format);
    BOOL supported = FALSE;
    if (FAILED(transform->DoesSupportTransform(WICBitmapTransformRotate0, &supported)) || !supported) return nullptr;
    Released<IWICComponentInfo> info;
    Released<IWICPixelFormatInfo> formatInfo;
    UINT bits = 0;
    if (FAILED(factory->CreateComponentInfo(format, &info.p)) ||
        FAILED(info->QueryInterface(IID_IWICPixelFormatInfo, reinterpret_cast<void**>(&formatInfo.p))) ||
        FAILED(formatInfo->GetBitsPerPixel(&bits)) || bits == 0)
      return nullptr;
    const UINT stride = (sw * bits + 31) / 32 * 4;
    storage.assign(static_cast<std::size_t>(stride) * sh, 0);
    if (FAILED(transform->CopyPixels(nullptr, sw, sh, &format, WICBitmapTransformRotate0, stride,
                                     static_cast<UINT>(storage.size()), storage.data())))
      return nullptr;
    IWICBitmap* scaled = nullptr;
    if (FAILED(factory->CreateBitmapFromMemory(sw, sh, format, stride, static_cast<UINT>(storage.size()),
                                               storage.data(), &scaled)))
      return nullptr;
    return scaled;
  }
  return nullptr;
}

std::optional<gfx::Surface> DecodeWithWic(std::span<const std::uint8_t> file, const PictureHeader& header, int w, int h,
                                          gfx::Surface* into) {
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
  if (FAILED(frame->GetSize(&fw, &fh)) || w <= 0 || h <= 0 || static_cast<UINT>(w) > fw || static_cast<UINT>(h) > fh)
    return std::nullopt;
  const bool reduced = static_cast<UINT>(w) != fw || static_cast<UINT>(h) != fh;
  if (reduced && header.format == PictureFormat::Gif) return std::nullopt;  // its first image comes whole
  // A JPEG's profile is read from its segments as for our own decoder (Wine's codec gives none).
  const std::vector<std::uint8_t> profile =
      header.format == PictureFormat::Jpeg ? JpegIccProfile(file) : FrameColourProfile(factory.p, frame.p);

  // What the pixels are read from: the frame, or the frame decoded at a smaller scale.
  std::vector<BYTE> scaledStorage;
  Released<IWICBitmapSource> scaled;
  if (reduced && header.format != PictureFormat::Bmp)  // a bitmap is averaged from its own pixels, as always
    scaled.p = ScaledFrame(factory.p, frame.p, fw, fh, w, h, scaledStorage);
  IWICBitmapSource* source = scaled.p ? scaled.p : frame.p;
  UINT sw = fw, sh = fh;
  if (scaled.p) scaled->GetSize(&sw, &sh);

  WICPixelFormatGUID native{};
  source->GetPixelFormat(&native);
  const bool cmyk = IsEqualGUID(native, GUID_WICPixelFormat32bppCMYK);
  // Bitmaps and JPEGs are taken as opaque, as they always were.
  const bool transparency = header.format != PictureFormat::Bmp && header.format != PictureFormat::Jpeg;
  Released<IWICFormatConverter> converter;
  if (!cmyk) {
    if (FAILED(factory->CreateFormatConverter(&converter.p)) ||
        FAILED(converter->Initialize(source, transparency ? GUID_WICPixelFormat32bppBGRA : GUID_WICPixelFormat32bppBGR,
                                     WICBitmapDitherTypeNone, nullptr, 0.0, WICBitmapPaletteTypeCustom)))
      return std::nullopt;
    source = converter.p;
  }
  // Where each row read from the codec becomes the picture's colours, before any reduction.
  const auto fix = [&](gfx::Pixel* row, UINT n) { FinishDecodedRow(row, n, cmyk, transparency); };
  const UINT stride = sw * 4;
  if (!reduced || (sw == static_cast<UINT>(w) && sh == static_cast<UINT>(h))) {
    gfx::Surface out = gfx::WrapIfSized(into, w, h);
    if (FAILED(source->CopyPixels(nullptr, stride, stride * sh, reinterpret_cast<BYTE*>(out.row(0))))) return std::nullopt;
    for (int y = 0; y < h; ++y) fix(out.row(y), sw);
    ConvertToSrgb(out, profile);
    return out;
  }
  // Reduced smoothly, a strip of rows at a time, so the full-size pixels are never held here;
  // bands of the output on threads of their own, the reads from the codec one at a time.
  constexpr UINT kStripRows = 64;
  const int bands = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 4);
  const int bandRows = (h + bands - 1) / bands;
  std::mutex codec;
  gfx::Surface out = gfx::WrapIfSized(into, w, h);  // each band is written at its place
  std::vector<char> failed(static_cast<std::size_t>(bands), 0);
  const auto reduceBand = [&](int band) {
    try {
      const int first = band * bandRows;
      const int rows = std::min(bandRows, h - first);
      gfx::AreaReducer reducer(static_cast<int>(sw), static_cast<int>(sh), w, h, first, bandRows,
                               rows > 0 ? gfx::Surface::Wrap(out.row(first), w, rows, out.stride()) : gfx::Surface{});
      std::vector<gfx::Pixel> strip(static_cast<std::size_t>(sw) * kStripRows);
      for (int y = reducer.FirstSourceRow(); y < reducer.EndSourceRow(); y += static_cast<int>(kStripRows)) {
        const UINT rows = std::min<UINT>(kStripRows, static_cast<UINT>(reducer.EndSourceRow() - y));
        const WICRect rect{0, y, static_cast<INT>(sw), static_cast<INT>(rows)};
        {
          std::lock_guard<std::mutex> one(codec);
          if (FAILED(source->CopyPixels(&rect, stride, stride * rows, reinterpret_cast<BYTE*>(strip.data())))) {
            failed[static_cast<std::size_t>(band)] = 1;
            return;
          }
        }
        for (UINT r = 0; r < rows; ++r) {
          gfx::Pixel* row = strip.data() + static_cast<std::size_t>(r) * sw;
          fix(row, sw);
          reducer.AddRow(row);
        }
      }
      if (!reducer.Complete()) failed[static_cast<std::size_t>(band)] = 1;
    } catch (...) {  // no memory
      failed[static_cast<std::size_t>(band)] = 1;
    }
  };
  platform::RunSideBySide(bands, reduceBand);
  if (std::find(failed.begin(), failed.end(), 1) != failed.end()) return std::nullopt;
  // After the reduction: a screen's worth of pixels at most. Converted means and means of converted
  // pixels differ little where colours change slowly (a tenth of a level on average in a photo).
  ConvertToSrgb(out, profile);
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
  explicit Win32PictureDecoder(gfx::Surface* into) : into_(into) {}
  std::optional<gfx::Surface> Decode(std::span<const std::uint8_t> file, const PictureHeader& header, int w,
                                     int h) override {
    try {
      if (header.format == PictureFormat::Wmf) return PlayMetafile(file, header, w, h);
      // A JPEG shown smaller than its own size, in a layout our decoder takes, is decoded by it
      // before the codec is even opened: Wine's codec cannot scale, decodes the whole picture
      // into memory of its own as it opens the file, and takes two to three times as long.
      if (header.format == PictureFormat::Jpeg) {
        if (std::optional<gfx::Surface> ours = DecodeJpegReducedTo(file, w, h, into_)) {
          ConvertToSrgb(*ours, JpegIccProfile(file));
          return ours;
        }
        // Wine's codec reads R, G and B components as YCbCr: ours decodes them at full size too.
        if (IsStoredRgbJpeg(file) && w == header.width && h == header.height) {
          if (std::optional<gfx::Surface> ours = DecodeJpegAtReducedScale(file, 0)) {
            ConvertToSrgb(*ours, JpegIccProfile(file));
            return ours;
          }
        }
      }
      std::optional<gfx::Surface> decoded = DecodeWithWic(file, header, w, h, into_);
      // Wine's codec refuses bit fields in other than the usual masks: such bitmaps are ours.
      if (!decoded && header.format == PictureFormat::Bmp) return DecodeBitfieldBmp(file, w, h, into_);
      return decoded;
    } catch (...) {  // no memory for the pixels
      return std::nullopt;
    }
  }

 private:
  gfx::Surface* into_;
};

}  // namespace

std::unique_ptr<PictureDecoder> MakeWin32PictureDecoder(gfx::Surface* into) {
  return std::make_unique<Win32PictureDecoder>(into);
}

}  // namespace vantor::pictures
