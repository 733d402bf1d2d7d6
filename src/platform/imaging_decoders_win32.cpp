// The imaging component's decoders, enumerated through its component enumerator. The answer is
// kept for the process: codecs are installed with a program's setup, not while a saver runs.
#include <windows.h>
#include <wincodec.h>

#include <cwchar>

#include "platform/imaging_decoders.h"
#include "platform/released_win32.h"
#include "platform/wide_text_win32.h"

namespace vantor::platform {
namespace {

// Collects the file endings that the system's image decoders declare, one string per decoder in
// enumeration order. DeclaredDecoderEndings runs this on its first call and keeps the result. A
// failed factory or enumerator leaves the list empty, while a decoder that fails a query is
// skipped.
std::vector<std::string> AskTheImagingComponent() {
  std::vector<std::string> endings;
  // S_FALSE (already initialised) counts as success and needs its CoUninitialize too; a failure,
  // as on a thread in another apartment mode, must not be balanced.
  const bool com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED));
  {
    // The inner scope releases these interfaces before CoUninitialize runs.
    Released<IWICImagingFactory> factory;
    Released<IEnumUnknown> decoders;
    if (SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                   reinterpret_cast<void**>(&factory.p))) &&
        SUCCEEDED(factory->CreateComponentEnumerator(WICDecoder, WICComponentEnumerateDefault, &decoders.p))) {
      for (;;) {
        Released<IUnknown> component;
        ULONG fetched = 0;
        if (decoders->Next(1, &component.p, &fetched) != S_OK || fetched != 1) break;
        Released<IWICBitmapCodecInfo> codec;
        if (FAILED(component->QueryInterface(IID_IWICBitmapCodecInfo, reinterpret_cast<void**>(&codec.p)))) continue;
        UINT length = 0;
        // Without a buffer the call only reports the length needed, in characters.
        if (FAILED(codec->GetFileExtensions(0, nullptr, &length)) || length == 0) continue;
        std::wstring text(length, L'\0');
        if (FAILED(codec->GetFileExtensions(length, text.data(), &length))) continue;
        // Drops the closing null that the reported length includes.
        text.resize(wcsnlen(text.c_str(), text.size()));
        endings.push_back(Narrow(text));
      }
    }
  }
  if (com) CoUninitialize();
  return endings;
}

}  // namespace

const std::vector<std::string>& DeclaredDecoderEndings() {
  static const std::vector<std::string> endings = AskTheImagingComponent();
  return endings;
}

}  // namespace vantor::platform
