// private_decoder.dll: a test-only imaging decoder that the end-to-end tests register for ".webp"
// files, so that a kind the computer adds can be seen becoming usable. Its private format is a
// RIFF "WEBP" container as an extended WebP file begins (a "VP8X" chunk with the canvas size),
// whose picture is a PNG file in a chunk of its own, "VNTR"; it hands that PNG to the system's
// own PNG decoder and answers for that decoder in everything else. regsvr32 registers it (and /u
// removes it) the way an installed codec is registered: its class, its patterns and its place
// among the decoders.
#include <windows.h>
#include <objbase.h>
#include <wincodec.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "platform/released_win32.h"

namespace {

using vantor::platform::Released;

// One identity used in three places that must agree: the registry keys, the check in
// DllGetClassObject, and the component lookup in GetDecoderInfo.
constexpr CLSID kDecoderClsid = {0xce5415cb, 0x710d, 0x4c13, {0xa2, 0x0c, 0x25, 0x0b, 0x0d, 0xa8, 0xab, 0xd3}};
constexpr GUID kContainerFormat = {0xb4971a09, 0xf10e, 0x4ac2, {0xbf, 0x31, 0x65, 0xfc, 0x0d, 0xf5, 0xe1, 0xa8}};
// The decoders' category, under which every decoder is listed (the Windows SDK's CATID_WICBitmapDecoders).
constexpr GUID kDecoderCategory = {0x7ed96837, 0x96f0, 0x4812, {0xb2, 0x11, 0xf1, 0x3c, 0x24, 0x11, 0x7e, 0xd3}};
// What a file of the format begins with (the RIFF size, bytes 4 to 7, masked out).
constexpr BYTE kPattern[] = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'E', 'B', 'P', 'V', 'P', '8', 'X'};
// A zero mask byte makes the comparison ignore that position, so kPattern has to hold 0 there too.
// MatchesPattern and DllRegisterServer share both arrays, so the registered pattern and the
// decoder's own check can't drift apart.
constexpr BYTE kPatternMask[] = {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
constexpr ULONG kPatternLength = sizeof kPattern;
// The array is five bytes long with its terminator; PictureChunk compares just the first four,
// which are the chunk's tag.
constexpr char kPictureChunk[] = "VNTR";

// Set when the DLL is loaded. DllRegisterServer needs it to find this DLL's own path, since a null
// module would give the path of the running program instead.
HINSTANCE g_module = nullptr;
// Counts living PrivateDecoder objects; DllCanUnloadNow agrees to unloading at zero. It is atomic
// because the class is registered for use from any apartment.
std::atomic<long> g_objects{0};

bool MatchesPattern(const BYTE* head, ULONG length) {
  // Checked before any byte is read, so a short or empty buffer (even a null pointer with length
  // 0) is simply no match.
  if (length < kPatternLength) return false;
  for (ULONG i = 0; i < kPatternLength; ++i)
    if ((head[i] & kPatternMask[i]) != kPattern[i]) return false;
  return true;
}

std::uint32_t Le32(const BYTE* at) {
  // Lowest byte first: 2A 01 00 00 gives 0x12A, or 298. The top byte is widened to unsigned before
  // the shift, because as a plain int a value of 0x80 or more would reach the sign bit.
  return at[0] | (at[1] << 8) | (at[2] << 16) | (static_cast<std::uint32_t>(at[3]) << 24);
}

// The body of the picture chunk among the RIFF chunks after "WEBP" (each padded to an even
// length), or an empty span when the file holds none whole.
std::span<const BYTE> PictureChunk(const std::vector<BYTE>& file) {
  // Skips "RIFF", the size and "WEBP". The caller must have matched the pattern first: with fewer
  // than 12 bytes the unsigned subtraction in the loop condition would wrap around.
  std::size_t at = 12;
  while (file.size() - at >= 8) {
    const std::uint32_t size = Le32(&file[at + 4]);
    // Compares with what is left instead of adding to the offset, so a huge declared size can't
    // overflow. A chunk cut short ends the search.
    if (size > file.size() - at - 8) break;
    if (std::memcmp(&file[at], kPictureChunk, 4) == 0) return {&file[at + 8], size};
    // Steps over header, body and padding: a 10-byte VP8X body at offset 12 leads to 12 + 8 + 10 =
    // 30, while a 5-byte body advances by 8 + 5 + 1 = 14.
    at += 8 + static_cast<std::size_t>(size) + (size & 1);
    // An odd-sized last chunk without its padding byte puts the offset one past the end; going on
    // would wrap the subtraction in the loop condition.
    if (at > file.size()) break;
  }
  return {};
}

// Gives the braced form that registry key names use: 38 characters and a terminator, which fit the
// 40 allowed.
std::wstring GuidText(const GUID& guid) {
  wchar_t text[40] = {};
  StringFromGUID2(guid, text, 40);
  return text;
}

// Wraps the system's PNG decoder. Initialize finds the embedded PNG and sets up inner_; from then
// on most calls are passed to it, while the container format and decoder info are answered here,
// so that callers see this decoder and not the PNG one.
class PrivateDecoder final : public IWICBitmapDecoder {
 public:
  PrivateDecoder() { ++g_objects; }
  ~PrivateDecoder() {
    // The inner decoder goes first: it reads from file_, which is destroyed only after this body
    // has finished.
    if (inner_) inner_->Release();
    if (factory_) factory_->Release();
    --g_objects;
  }
  PrivateDecoder(const PrivateDecoder&) = delete;
  PrivateDecoder& operator=(const PrivateDecoder&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IWICBitmapDecoder) {
      *out = static_cast<IWICBitmapDecoder*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references_); }
  ULONG STDMETHODCALLTYPE Release() override {
    // The count is kept in a local because the member no longer exists after `delete this`.
    const long left = --references_;
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

  // Judges the stream by its next 16 bytes and puts the position back, so that asking leaves the
  // stream as it was. A short read fails the length check and reports no capability.
  HRESULT STDMETHODCALLTYPE QueryCapability(IStream* stream, DWORD* capability) override {
    if (!stream || !capability) return E_INVALIDARG;
    LARGE_INTEGER zero{};
    ULARGE_INTEGER at{};
    if (FAILED(stream->Seek(zero, STREAM_SEEK_CUR, &at))) return E_FAIL;
    BYTE head[kPatternLength] = {};
    ULONG read = 0;
    stream->Read(head, kPatternLength, &read);
    LARGE_INTEGER back{};
    back.QuadPart = static_cast<LONGLONG>(at.QuadPart);
    stream->Seek(back, STREAM_SEEK_SET, nullptr);
    *capability = MatchesPattern(head, read) ? WICBitmapDecoderCapabilityCanDecodeAllImages : 0;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE Initialize(IStream* stream, WICDecodeOptions options) override {
    if (!stream) return E_INVALIDARG;
    // A second call would clear file_ while the inner decoder still reads from it.
    if (inner_) return WINCODEC_ERR_WRONGSTATE;
    LARGE_INTEGER zero{};
    if (FAILED(stream->Seek(zero, STREAM_SEEK_SET, nullptr))) return E_FAIL;
    file_.clear();
    BYTE chunk[65536];
    for (;;) {
      ULONG got = 0;
      if (FAILED(stream->Read(chunk, sizeof chunk, &got))) return E_FAIL;
      file_.insert(file_.end(), chunk, chunk + got);
      // A read that doesn't fill the buffer marks the end: 70000 bytes arrive as 65536 and 4464. A
      // file of exactly 65536 bytes takes one more read, which returns nothing.
      if (got < sizeof chunk) break;
    }
    // Must come before PictureChunk, which relies on the header being there.
    if (!MatchesPattern(file_.data(), static_cast<ULONG>(file_.size()))) return WINCODEC_ERR_UNKNOWNIMAGEFORMAT;
    const std::span<const BYTE> picture = PictureChunk(file_);
    if (picture.empty()) return WINCODEC_ERR_BADHEADER;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                reinterpret_cast<void**>(&factory_))))
      return E_FAIL;
    Released<IWICStream> pngStream;
    // The stream refers to the bytes inside file_ without copying them, so file_ must not be
    // changed or resized from here on.
    if (FAILED(factory_->CreateStream(&pngStream.p)) ||
        FAILED(pngStream->InitializeFromMemory(const_cast<BYTE*>(picture.data()), static_cast<DWORD>(picture.size()))))
      return E_FAIL;
    IWICBitmapDecoder* png = nullptr;
    if (FAILED(factory_->CreateDecoder(GUID_ContainerFormatPng, nullptr, &png))) return E_FAIL;
    const HRESULT hr = png->Initialize(pngStream.p, options);
    if (FAILED(hr)) {
      png->Release();
      return hr;
    }
    // Set only once the PNG decoder has accepted the data, so a non-null inner_ means ready and
    // the forwarding methods need no other test.
    inner_ = png;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE GetContainerFormat(GUID* format) override {
    if (!format) return E_INVALIDARG;
    *format = kContainerFormat;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetDecoderInfo(IWICBitmapDecoderInfo** info) override {
    if (!info) return E_INVALIDARG;
    *info = nullptr;
    // Works before Initialize too: without a factory of its own yet, the decoder creates a
    // temporary one. The lookup goes by class id, so it depends on the decoder being registered.
    IWICImagingFactory* factory = factory_;
    Released<IWICImagingFactory> own;
    if (!factory) {
      if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                  reinterpret_cast<void**>(&own.p))))
        return E_FAIL;
      factory = own.p;
    }
    Released<IWICComponentInfo> component;
    if (FAILED(factory->CreateComponentInfo(kDecoderClsid, &component.p))) return E_FAIL;
    return component->QueryInterface(IID_IWICBitmapDecoderInfo, reinterpret_cast<void**>(info));
  }
  // This and the forwarding methods below answer WINCODEC_ERR_NOTINITIALIZED until Initialize has
  // succeeded.
  HRESULT STDMETHODCALLTYPE CopyPalette(IWICPalette* palette) override {
    return inner_ ? inner_->CopyPalette(palette) : WINCODEC_ERR_NOTINITIALIZED;
  }
  HRESULT STDMETHODCALLTYPE GetMetadataQueryReader(IWICMetadataQueryReader** reader) override {
    return inner_ ? inner_->GetMetadataQueryReader(reader) : WINCODEC_ERR_NOTINITIALIZED;
  }
  HRESULT STDMETHODCALLTYPE GetPreview(IWICBitmapSource** source) override {
    return inner_ ? inner_->GetPreview(source) : WINCODEC_ERR_NOTINITIALIZED;
  }
  HRESULT STDMETHODCALLTYPE GetColorContexts(UINT count, IWICColorContext** contexts, UINT* actual) override {
    return inner_ ? inner_->GetColorContexts(count, contexts, actual) : WINCODEC_ERR_NOTINITIALIZED;
  }
  HRESULT STDMETHODCALLTYPE GetThumbnail(IWICBitmapSource** thumbnail) override {
    return inner_ ? inner_->GetThumbnail(thumbnail) : WINCODEC_ERR_NOTINITIALIZED;
  }
  HRESULT STDMETHODCALLTYPE GetFrameCount(UINT* count) override {
    return inner_ ? inner_->GetFrameCount(count) : WINCODEC_ERR_NOTINITIALIZED;
  }
  HRESULT STDMETHODCALLTYPE GetFrame(UINT index, IWICBitmapFrameDecode** frame) override {
    return inner_ ? inner_->GetFrame(index, frame) : WINCODEC_ERR_NOTINITIALIZED;
  }

 private:
  // Starts at 1, a reference held by the creator, which CreateInstance gives up once the caller
  // has its own.
  std::atomic<long> references_{1};
  std::vector<BYTE> file_;  // holds the PNG that the PNG decoder reads from, as long as it lives
  // Created in Initialize and null before it; owned, like inner_, and released in the destructor.
  IWICImagingFactory* factory_ = nullptr;
  IWICBitmapDecoder* inner_ = nullptr;
};

// A single static object hands out decoders, so its reference counts are fixed numbers and
// QueryInterface has no need to call AddRef.
class DecoderFactory final : public IClassFactory {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IClassFactory) {
      *out = static_cast<IClassFactory*>(this);
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }  // lives as long as the module
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    auto* decoder = new PrivateDecoder();
    // On success the count goes 1, 2 and, after Release, 1, which is the caller's. For an
    // unsupported interface it drops from 1 to 0 and the decoder deletes itself.
    const HRESULT hr = decoder->QueryInterface(iid, out);
    decoder->Release();
    return hr;
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
};

DecoderFactory g_factory;

LONG SetText(HKEY key, const wchar_t* name, const std::wstring& value) {
  return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                        static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}
LONG SetNumber(HKEY key, const wchar_t* name, DWORD value) {
  return RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}
LONG SetBytes(HKEY key, const wchar_t* name, const void* bytes, DWORD size) {
  return RegSetValueExW(key, name, 0, REG_BINARY, static_cast<const BYTE*>(bytes), size);
}

// Opens the key if it exists, so registering again overwrites the values, and creates missing
// parents on the way. The caller closes the handle; null means failure.
HKEY CreateKey(const std::wstring& path) {
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
      ERROR_SUCCESS)
    return nullptr;
  return key;
}

}  // namespace

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) g_module = instance;
  return TRUE;
}

extern "C" HRESULT WINAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (clsid != kDecoderClsid) return CLASS_E_CLASSNOTAVAILABLE;
  return g_factory.QueryInterface(iid, out);
}

extern "C" HRESULT WINAPI DllCanUnloadNow() { return g_objects == 0 ? S_OK : S_FALSE; }

extern "C" HRESULT WINAPI DllRegisterServer() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(g_module, path, MAX_PATH);
  const std::wstring clsid = L"CLSID\\" + GuidText(kDecoderClsid);
  HKEY key = CreateKey(clsid);
  if (!key) return E_ACCESSDENIED;
  SetText(key, nullptr, L"Vantor test decoder");
  SetText(key, L"FriendlyName", L"Vantor test decoder");
  SetText(key, L"Author", L"Vantor tests");
  SetText(key, L"Vendor", GuidText(kContainerFormat));
  SetText(key, L"ContainerFormat", GuidText(kContainerFormat));
  SetText(key, L"Version", L"1.0.0.0");
  SetText(key, L"MimeTypes", L"image/webp");
  SetText(key, L"FileExtensions", L".webp");
  SetNumber(key, L"SupportsAnimation", 0);
  SetNumber(key, L"SupportsLossless", 1);
  SetNumber(key, L"SupportsMultiframe", 0);
  SetNumber(key, L"SupportChromakey", 0);
  RegCloseKey(key);
  if (HKEY server = CreateKey(clsid + L"\\InprocServer32")) {
    SetText(server, nullptr, path);
    // "Both" lets the decoder be created directly in either kind of apartment, which is why the
    // counts are atomic.
    SetText(server, L"ThreadingModel", L"Both");
    RegCloseKey(server);
  }
  if (HKEY format = CreateKey(clsid + L"\\Formats\\" + GuidText(GUID_WICPixelFormat32bppBGRA))) RegCloseKey(format);
  if (HKEY pattern = CreateKey(clsid + L"\\Patterns\\0")) {
    SetNumber(pattern, L"Position", 0);
    SetNumber(pattern, L"Length", kPatternLength);
    SetBytes(pattern, L"Pattern", kPattern, kPatternLength);
    SetBytes(pattern, L"Mask", kPatternMask, kPatternLength);
    SetNumber(pattern, L"EndOfStream", 0);
    RegCloseKey(pattern);
  }
  // This entry is what lists the decoder among the system's decoders; it is written last, after
  // the class it points to.
  HKEY instance = CreateKey(L"CLSID\\" + GuidText(kDecoderCategory) + L"\\Instance\\" + GuidText(kDecoderClsid));
  if (!instance) return E_ACCESSDENIED;
  SetText(instance, L"CLSID", GuidText(kDecoderClsid));
  SetText(instance, L"FriendlyName", L"Vantor test decoder");
  RegCloseKey(instance);
  return S_OK;
}

extern "C" HRESULT WINAPI DllUnregisterServer() {
  // Takes the decoder off the list before removing its class. Deleting the class tree also removes
  // the server, format and pattern keys below it. Keys that are already gone are no error.
  RegDeleteTreeW(HKEY_CLASSES_ROOT,
                 (L"CLSID\\" + GuidText(kDecoderCategory) + L"\\Instance\\" + GuidText(kDecoderClsid)).c_str());
  RegDeleteTreeW(HKEY_CLASSES_ROOT, (L"CLSID\\" + GuidText(kDecoderClsid)).c_str());
  return S_OK;
}
