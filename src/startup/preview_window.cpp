/*
 * Sizes the preview child window to the host's pane and paints it, with every system call going
 * through PreviewHost. Build comes first; later events only decide whether the program ends.
 */
#include "startup/preview_window.h"

#include <algorithm>
#include <climits>

#include "resources/preview_picture.h"

namespace vantor::startup {

void PreviewWindow::Build() {
  if (!host_.PaneExists()) {
    host_.EndProgram();
    return;
  }
  const gfx::Rect pane = host_.PaneRectangle();
  // In 64 bits: a rectangle from a misbehaving host must not overflow; inverted ones give 0.
  auto length = [](int from, int to) {
    // Edges -2000000000 and 2000000000 are 4000000000 apart, which is held to INT_MAX; edges 50
    // and 10 give 0.
    return static_cast<int>(std::clamp(static_cast<long long>(to) - from, 0LL, static_cast<long long>(INT_MAX)));
  };
  host_.ShowChildWindow(length(pane.left, pane.right), length(pane.top, pane.bottom));
}

void PreviewWindow::OnPaneCheck() {
  if (!host_.PaneExists()) host_.EndProgram();
}

void PreviewWindow::OnWindowDestroyed() { host_.EndProgram(); }

void PreviewWindow::Paint(gfx::Surface& target) {
  gfx::Fill(target, gfx::MakePixel(0, 0, 0));
  const gfx::Surface& picture = resources::PreviewPicture();
  gfx::BitBlt(target, 0, 0, picture.width(), picture.height(), picture, 0, 0, gfx::Rop::SrcCopy);
}

}  // namespace vantor::startup
