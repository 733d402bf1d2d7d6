// The preview window's logic: it fills the host's pane with the preview picture on black and ends
// the program once the pane or the window is gone. A pane handle that names no window ends the
// program at once, because a window inside a pane nobody shows would keep it waiting forever.
#pragma once

#include <cstdint>

#include "gfx/raster_ops.h"
#include "gfx/surface.h"

namespace vantor::startup {

inline constexpr const char* kPreviewWindowClass = "Vantor_R";
inline constexpr const char* kPreviewWindowCaption = "Preview Window";
// How often the window checks that the host's pane still exists (a pane in another process may
// go away without our window hearing of it first).
inline constexpr int kPaneCheckIntervalMs = 250;

// What the preview window asks of the system; the Win32 layer and the tests implement it.
class PreviewHost {
 public:
  virtual ~PreviewHost() = default;
  virtual bool PaneExists() = 0;
  virtual gfx::Rect PaneRectangle() = 0;  // screen pixels; all zeros when it cannot be read
  // A child window of the pane at (0, 0) with this size, shown, with the pane check running.
  virtual void ShowChildWindow(int width, int height) = 0;
  virtual void EndProgram() = 0;
};

class PreviewWindow {
 public:
  explicit PreviewWindow(PreviewHost& host) : host_(host) {}

  void Build();
  // The pane check; ends the program when the pane has gone.
  void OnPaneCheck();
  // The window was destroyed, by the host or together with its pane.
  void OnWindowDestroyed();

  // The window's whole picture: the preview picture at its own size in the top-left corner of a
  // black `target` (of the window's size), cut off where the window is smaller.
  static void Paint(gfx::Surface& target);

 private:
  PreviewHost& host_;
};

}  // namespace vantor::startup
