// The skin ready to draw with in GDI: the skin data, its frame measures, its colours (system
// colours from GetSysColor) and brushes, the window menu's captions, and every bitmap turned
// into a 32-bit DIB section once, on first use. The skin's measures are for 96 dots per inch;
// DpiScale turns them into the screen's pixels. One SkinLook serves every window it skins and
// must outlive them.
#pragma once

#include <windows.h>

#include <exception>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "platform/common/skin/skin_cells.h"
#include "platform/common/skin/skin_data.h"
#include "platform/common/skin/skin_metrics.h"
#include "platform/common/skin/skin_palette.h"
#include "platform/common/skin/skin_rect.h"
#include "platform/common/skin/window_menu.h"

namespace verbolo::win32::skin {

using verbolo::skin::Rect;

// The system colour of a skin colour index, as GetSysColor gives it.
SkinRgb SystemSkinColor(int index);
COLORREF ToColorRef(SkinRgb rgb);

// Turns the skin's 96-dpi measures into device pixels. Rectangles are scaled by their edges, so
// pieces that touch at 96 dpi still touch, with no gap and no overlap.
class DpiScale {
 public:
  explicit DpiScale(int dpi = 96) : dpi_(dpi > 0 ? dpi : 96) {}
  // The screen's dots per inch (LOGPIXELSY), as the process found it at its first call.
  static DpiScale OfScreen();

  int Dpi() const { return dpi_; }
  int Px(int logical) const;
  Rect Px(const Rect& logical) const;
  // The 96-dpi measure of a device length, rounded up so a layout covers it.
  int Logical(int device) const;
  // The 96-dpi point under a device point (rounded down).
  int LogicalPoint(int device) const;

 private:
  int dpi_;
};

class SkinLook {
 public:
  SkinLook(SkinData data, verbolo::skin::WindowMenuCaptions captions);
  ~SkinLook();
  SkinLook(const SkinLook&) = delete;
  SkinLook& operator=(const SkinLook&) = delete;

  const SkinData& Data() const { return data_; }
  const verbolo::skin::SkinMetrics& Metrics() const { return metrics_; }
  const verbolo::skin::SkinPalette& Palette() const { return palette_; }
  const verbolo::skin::WindowMenuCaptions& MenuCaptions() const { return captions_; }
  COLORREF CaptionColor(bool window_active) const;
  // A brush of the form colour, owned by the look: skinned dialogs and controls are grounded in it.
  HBRUSH FormBrush() const { return form_brush_; }
  // The caption font of title bars (the system's), owned by the look.
  HFONT CaptionFont() const { return caption_font_; }
  // The system's menu font, for the window menu's items.
  HFONT MenuFont() const { return menu_font_; }
  // The window menu every window of this look shares (skin_window_menu.h).
  HMENU WindowMenu() const { return window_menu_; }

  // Draws an image entry (one cell of it when cell > 0, counted from 1) over dest, given in
  // device pixels, its kept edges (96-dpi image pixels) scaled with the rest of the part and the
  // middle stretched. See-through pixels are left as they are.
  void DrawImage(HDC dc, std::string_view entry, int cell, const Rect& dest,
                 const verbolo::skin::KeptEdges& kept, const DpiScale& scale) const;

 private:
  struct Bitmap {
    HBITMAP dib = nullptr;
    int width = 0, height = 0;
    bool see_through = false;  // some pixel is left undrawn
  };
  const Bitmap& BitmapOf(std::string_view entry, int cell) const;
  void Free();

  SkinData data_;
  verbolo::skin::SkinMetrics metrics_;
  verbolo::skin::SkinPalette palette_;
  verbolo::skin::WindowMenuCaptions captions_;
  HBRUSH form_brush_ = nullptr;
  HBRUSH menu_brush_ = nullptr;
  HFONT caption_font_ = nullptr;
  HFONT menu_font_ = nullptr;
  HMENU window_menu_ = nullptr;
  mutable std::map<std::pair<std::string, int>, Bitmap> bitmaps_;
};

// A part that cannot be drawn from the skin (no memory for its buffer, an image the skin lacks)
// keeps what the system draws; why goes to the debugger's output. Window procedures call it
// rather than letting an exception unwind through the system's code.
void ReportDrawingFailure(const char* part, const std::exception& error);

// Answers WM_PAINT or WM_PRINTCLIENT of a control the skin draws by calling paint with the
// device context to draw into. False when the drawing failed (ReportDrawingFailure has said
// why): the system is then to draw the control itself.
bool PaintClient(HWND window, UINT message, WPARAM wparam, const char* part,
                 const std::function<void(HDC)>& paint);

// A window's text, whole.
std::wstring WindowText(HWND window);

// The dotted focus mark inside a rectangle, inset pixels in from each edge, in black on white as
// the system draws it on any ground; the text colour is left as it was.
void DrawFocusMark(HDC dc, RECT rect, int inset);

// Fills a device rectangle with a colour.
void FillColor(HDC dc, const Rect& rect, COLORREF color);
// Draws a 1-pixel line of a colour along the inside of a rectangle's edges.
void OutlineRect(HDC dc, const RECT& rect, COLORREF color);
RECT ToRECT(const Rect& rect);

// A memory bitmap to draw a part into before it is copied to the screen in one go, so that no
// half-drawn state is ever seen. Everything it creates is gone when it is.
class BufferedPaint {
 public:
  BufferedPaint(HDC target, const Rect& area);
  ~BufferedPaint();  // copies the buffer to the target, then frees it
  BufferedPaint(const BufferedPaint&) = delete;
  BufferedPaint& operator=(const BufferedPaint&) = delete;
  // Drawn in the target's coordinates.
  HDC Dc() const { return memory_; }

 private:
  HDC target_;
  Rect area_;
  HDC memory_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_bitmap_ = nullptr;
};

}  // namespace verbolo::win32::skin
