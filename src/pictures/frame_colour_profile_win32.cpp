// Reading a frame's colour contexts through WIC; see frame_colour_profile_win32.h.
#include "pictures/frame_colour_profile_win32.h"

#include <algorithm>

namespace vantor::pictures {

// Returns the bytes of the first embedded profile that can be read whole, or an empty vector when
// there is none or a call fails. WIC is asked twice, for the contexts and for each profile: first
// for the size, then for the content.
std::vector<std::uint8_t> FrameColourProfile(IWICImagingFactory* factory, IWICBitmapFrameDecode* frame) {
  std::vector<std::uint8_t> profile;
  UINT count = 0;
  if (FAILED(frame->GetColorContexts(0, nullptr, &count)) || count == 0) return profile;
  count = std::min<UINT>(count, 8);  // a frame holds one or two; more would be a codec's fault
  std::vector<IWICColorContext*> contexts(count, nullptr);
  UINT made = 0;
  // After a failure, made counts just the contexts that exist, which is what the release loop at
  // the end relies on.
  for (; made < count; ++made)
    if (FAILED(factory->CreateColorContext(&contexts[made]))) break;
  UINT got = 0;
  if (made == count && SUCCEEDED(frame->GetColorContexts(count, contexts.data(), &got))) {
    for (UINT i = 0; i < std::min(got, count) && profile.empty(); ++i) {
      WICColorContextType type{};
      UINT size = 0;
      if (FAILED(contexts[i]->GetType(&type)) || type != WICColorContextProfile ||
          FAILED(contexts[i]->GetProfileBytes(0, nullptr, &size)) || size == 0)
        continue;
      profile.resize(size);
      UINT actual = 0;
      // Clearing a partly read profile also keeps the loop's empty() test true, so the next
      // context gets its turn.
      if (FAILED(contexts[i]->GetProfileBytes(size, profile.data(), &actual)) || actual != size) profile.clear();
    }
  }
  for (UINT i = 0; i < made; ++i) contexts[i]->Release();
  return profile;
}

}  // namespace vantor::pictures
