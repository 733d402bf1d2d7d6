// Placement and drawing of a picture on the composed full-screen picture; see picture_composition.h.
#include "saver/picture_composition.h"

#include "gfx/area_reducer.h"

namespace vantor::saver {

// Works out a picture's place in twips and hands it over in pixels, for the drawing step to paint
// over the background colour. Image size 0 keeps the picture's own size, centred; other values
// scale it in proportion to the screen. The stretched flag and the sizes then decide between a
// plain copy, a reduction and an enlargement.
Placement PlacePicture(PictureSize picture, PictureSize screen, const units::TwipsScale& scale, std::int16_t imageSize) {
  const units::Twips W = picture.width, H = picture.height, SW = screen.width, SH = screen.height;
  Placement p;
  p.sourceWidth = scale.PixelsX(W);
  p.sourceHeight = scale.PixelsY(H);
  if (imageSize == 0) {
    p.width = p.sourceWidth;
    p.height = p.sourceHeight;
    p.x = scale.RoundedPixelsX(SW - W) / 2;  // C++ division truncates toward zero, as \ does
    p.y = scale.RoundedPixelsY(SH - H) / 2;
    return p;
  }
  units::Twips DW = 0, DH = 0;
  // The picture's own shape decides, not the screen's, so it can overrun. In plain units, 400 x
  // 300 on 1600 x 900 becomes 1600 x 1200 with y = -150, reaching past the top and bottom.
  if (W > H) {
    DW = SW;
    DH = W > 0 ? (H * SW) / W : 0;
  } else {
    // A picture of 0 x 0 comes to this branch, where the test prevents a division by zero.
    DW = H > 0 ? (W * SH) / H : 0;
    DH = SH;
  }
  p.stretched = true;
  p.width = scale.PixelsX(DW);
  p.height = scale.PixelsY(DH);
  p.x = scale.PixelsX(SW - DW) / 2;
  p.y = scale.PixelsY(SH - DH) / 2;
  return p;
}

void ComposePicture(gfx::Surface& composed, const gfx::Surface& picture, const Placement& p, std::int32_t backColor) {
  gfx::Fill(composed, gfx::PixelFromColorRef(static_cast<std::uint32_t>(backColor)));
  if (!p.stretched) {
    gfx::BitBlt(composed, p.x, p.y, p.width, p.height, picture, 0, 0, gfx::Rop::SrcCopy);
  } else if (picture.width() == p.width && picture.height() == p.height) {
    // Already decoded at the size it is drawn (or exactly that size of its own).
    gfx::BitBlt(composed, p.x, p.y, p.width, p.height, picture, 0, 0, gfx::Rop::SrcCopy);
  } else if (p.width < picture.width() || p.height < picture.height()) {
    // Shrinking on either side comes here, so that source pixels are averaged together; the
    // reduced copy already has the target size and needs no further scaling.
    const gfx::Surface reduced = gfx::ReduceByAreaAveraging(picture, p.width, p.height);
    gfx::BitBlt(composed, p.x, p.y, p.width, p.height, reduced, 0, 0, gfx::Rop::SrcCopy);
  } else {
    gfx::StretchBlt(composed, p.x, p.y, p.width, p.height, picture, 0, 0, p.sourceWidth, p.sourceHeight);
  }
}

gfx::Surface InitialPicture(const units::TwipsScale& scale) {
  return gfx::Surface(scale.PixelsX(kInitialPictureTwips), scale.PixelsY(kInitialPictureTwips),
                      gfx::PixelFromColorRef(pictures::kPictureBoxGrey));
}

}  // namespace vantor::saver
