// Conversion to sRGB with Little CMS; see colour_profile.h. The transform is lcms's own optimised
// 8-bit one, run in bands side by side: a 4K screen's worth of pixels is 8 million of them, about
// 140 ms of one core.
#include "pictures/colour_profile.h"

#include <lcms2.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <thread>

#include "platform/side_by_side.h"

namespace vantor::pictures {
namespace {

struct ProfileCloser {
  void operator()(void* p) const { cmsCloseProfile(p); }
};
using Profile = std::unique_ptr<void, ProfileCloser>;
struct TransformDeleter {
  void operator()(void* t) const { cmsDeleteTransform(t); }
};
using Transform = std::unique_ptr<void, TransformDeleter>;
struct CurveFreer {
  void operator()(cmsToneCurve* c) const { cmsFreeToneCurve(c); }
};

bool NearXyz(const void* tag, const void* reference) {
  if (tag == nullptr || reference == nullptr) return false;
  const auto* a = static_cast<const cmsCIEXYZ*>(tag);
  const auto* b = static_cast<const cmsCIEXYZ*>(reference);
  // Colorants are written with 1/65536 steps and adapted to D50 by each maker's own matrix.
  constexpr double kTolerance = 0.002;
  return std::abs(a->X - b->X) < kTolerance && std::abs(a->Y - b->Y) < kTolerance && std::abs(a->Z - b->Z) < kTolerance;
}

// A curve that gives every 8-bit level back as itself when sRGB's inverse follows it.
bool SrgbCurve(const void* tag, const cmsToneCurve* srgbInverse) {
  if (tag == nullptr) return false;
  const auto* curve = static_cast<const cmsToneCurve*>(tag);
  for (int level = 0; level < 256; ++level) {
    const float linear = cmsEvalToneCurveFloat(curve, static_cast<float>(level) / 255.0f);
    const float back = cmsEvalToneCurveFloat(srgbInverse, linear) * 255.0f;
    if (std::abs(back - static_cast<float>(level)) >= 0.5f) return false;
  }
  return true;
}

bool NamedSrgb(cmsHPROFILE profile) {
  char name[256] = {};
  if (cmsGetProfileInfoASCII(profile, cmsInfoDescription, "en", "US", name, sizeof name) == 0) return false;
  return std::string(name).find("sRGB") != std::string::npos;
}

bool IsSrgb(cmsHPROFILE profile, cmsHPROFILE srgb) {
  if (!cmsIsMatrixShaper(profile)) return NamedSrgb(profile);
  for (const cmsTagSignature colorant : {cmsSigRedColorantTag, cmsSigGreenColorantTag, cmsSigBlueColorantTag})
    if (!NearXyz(cmsReadTag(profile, colorant), cmsReadTag(srgb, colorant))) return false;
  const std::unique_ptr<cmsToneCurve, CurveFreer> inverse(
      cmsReverseToneCurve(static_cast<const cmsToneCurve*>(cmsReadTag(srgb, cmsSigRedTRCTag))));
  if (!inverse) return false;
  for (const cmsTagSignature curve : {cmsSigRedTRCTag, cmsSigGreenTRCTag, cmsSigBlueTRCTag})
    if (!SrgbCurve(cmsReadTag(profile, curve), inverse.get())) return false;
  return true;
}

}  // namespace

bool ConvertToSrgb(gfx::Surface& pixels, std::span<const std::uint8_t> profile) {
  // lcms reads no tag beyond the bytes given and refuses a profile of another colour space for
  // these pixels: a damaged or non-RGB profile ends here or at the transform.
  if (pixels.width() <= 0 || pixels.height() <= 0 || profile.empty()) return false;
  const Profile source(cmsOpenProfileFromMem(profile.data(), static_cast<cmsUInt32Number>(profile.size())));
  if (!source) return false;
  const Profile srgb(cmsCreate_sRGBProfile());
  if (!srgb || IsSrgb(source.get(), srgb.get())) return false;
  // B, G, R and the unused byte, as a DIB holds them; lcms leaves the fourth byte alone.
  const Transform transform(
      cmsCreateTransform(source.get(), TYPE_BGRA_8, srgb.get(), TYPE_BGRA_8, INTENT_PERCEPTUAL, 0));
  if (!transform) return false;

  const int height = pixels.height();
  const int bands = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, std::min(8, height));
  const int bandRows = (height + bands - 1) / bands;
  const cmsUInt32Number rowBytes = static_cast<cmsUInt32Number>(pixels.stride()) * 4;
  platform::RunSideBySide(bands, [&](int band) {
    const int first = band * bandRows;
    const int rows = std::min(bandRows, height - first);
    if (rows <= 0) return;
    gfx::Pixel* start = pixels.row(first);
    cmsDoTransformLineStride(transform.get(), start, start, static_cast<cmsUInt32Number>(pixels.width()),
                             static_cast<cmsUInt32Number>(rows), rowBytes, rowBytes, 0, 0);
  });
  return true;
}

}  // namespace vantor::pictures
