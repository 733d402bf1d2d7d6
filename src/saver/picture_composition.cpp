// Placement and drawing of a picture on Pic_Base; see picture_composition.h.
#include "saver/picture_composition.h"

#include "gfx/area_reducer.h"

namespace vantor::saver {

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
  if (W > H) {
    DW = SW;
    DH = W > 0 ? (H * SW) / W : 0;
  } else {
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

void ComposePicture(gfx::Surface& picBase, const gfx::Surface& picOrgn, const Placement& p, std::int32_t backColor) {
  gfx::Fill(picBase, gfx::PixelFromColorRef(static_cast<std::uint32_t>(backColor)));
  if (!p.stretched) {
    gfx::BitBlt(picBase, p.x, p.y, p.width, p.height, picOrgn, 0, 0, gfx::Rop::SrcCopy);
  } else if (picOrgn.width() == p.width && picOrgn.height() == p.height) {
    // Already decoded at the size it is drawn (or exactly that size of its own).
    gfx::BitBlt(picBase, p.x, p.y, p.width, p.height, picOrgn, 0, 0, gfx::Rop::SrcCopy);
  } else if (p.width < picOrgn.width() || p.height < picOrgn.height()) {
    const gfx::Surface reduced = gfx::ReduceByAreaAveraging(picOrgn, p.width, p.height);
    gfx::BitBlt(picBase, p.x, p.y, p.width, p.height, reduced, 0, 0, gfx::Rop::SrcCopy);
  } else {
    gfx::StretchBlt(picBase, p.x, p.y, p.width, p.height, picOrgn, 0, 0, p.sourceWidth, p.sourceHeight);
  }
}

gfx::Surface InitialPicture(const units::TwipsScale& scale) {
  return gfx::Surface(scale.PixelsX(kInitialPictureTwips), scale.PixelsY(kInitialPictureTwips),
                      gfx::PixelFromColorRef(pictures::kPictureBoxGrey));
}

}  // namespace vantor::saver
