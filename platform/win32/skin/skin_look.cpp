/*
 * Turns skin data into GDI objects and draws with them. A SkinLook makes its brushes, fonts and
 * window menu when constructed, builds a bitmap from an image entry the first time DrawImage needs
 * it, and releases them in Free. DrawImage works out its slices at 96 dpi and converts them with
 * DpiScale, which does the arithmetic between skin measures and device pixels. For painting code,
 * PaintClient supplies the device context, and BufferedPaint collects the drawing and copies it
 * over in its destructor.
 */
#include "platform/win32/skin/skin_look.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/common/skin/skin_data_error.h"
#include "platform/win32/skin/skin_window_menu.h"

namespace verbolo::win32::skin {

SkinRgb SystemSkinColor(int index) {
  // Every index the skin can name is one of the system's colours; past the last there is none.
  if (index < 0 || index > COLOR_MENUBAR) {
    throw ESkinDataError("The skin names system colour " + std::to_string(index) +
                         ", which the system does not have");
  }
  const COLORREF color = GetSysColor(index);
  return {GetRValue(color), GetGValue(color), GetBValue(color)};
}

COLORREF ToColorRef(SkinRgb rgb) { return RGB(rgb.red, rgb.green, rgb.blue); }

DpiScale DpiScale::OfScreen() {
  // The screen's resolution stays what it was when the process started (the program is not
  // per-monitor aware), so it is asked once, not at every paint.
  static const int dpi = [] {
    HDC screen = GetDC(nullptr);
    const int value = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return value;
  }();
  return DpiScale(dpi);
}

int DpiScale::Px(int logical) const {
  // Rounded to the nearest pixel, halves away from zero.
  const long long scaled = static_cast<long long>(logical) * dpi_;
  return static_cast<int>(scaled >= 0 ? (scaled + 48) / 96 : -((-scaled + 48) / 96));
}

// At 144 dpi, 1-wide neighbours at x 0 and 1 have edges at 0, 2 and 3, so they become 2 and 1
// pixels wide; scaling the widths alone would give 2 each, 4 pixels where 3 belong.
Rect DpiScale::Px(const Rect& logical) const {
  const int x = Px(logical.x), y = Px(logical.y);
  return {x, y, Px(logical.right()) - x, Px(logical.bottom()) - y};
}

// Adding dpi_ - 1 before dividing rounds a length of zero or more up: 10 pixels at 144 dpi give
// (960 + 143) / 144 = 7.
int DpiScale::Logical(int device) const {
  return static_cast<int>((static_cast<long long>(device) * 96 + dpi_ - 1) / dpi_);
}

// Rounds down below zero too: at 144 dpi, -1 gives -((96 + 143) / 144) = -1, where plain division
// would give 0, the same point as pixel 0.
int DpiScale::LogicalPoint(int device) const {
  const long long scaled = static_cast<long long>(device) * 96;
  return static_cast<int>(scaled >= 0 ? scaled / dpi_ : -((-scaled + dpi_ - 1) / dpi_));
}

SkinLook::SkinLook(SkinData data, verbolo::skin::WindowMenuCaptions captions)
    : data_(std::move(data)), captions_(std::move(captions)) {
  metrics_ = verbolo::skin::ReadSkinMetrics(data_);
  palette_ = verbolo::skin::ReadSkinPalette(data_, SystemSkinColor);
  form_brush_ = CreateSolidBrush(ToColorRef(palette_.form_background));
  menu_brush_ = CreateSolidBrush(ToColorRef(palette_.menu_background));
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  caption_font_ = CreateFontIndirectW(&metrics.lfCaptionFont);
  menu_font_ = CreateFontIndirectW(&metrics.lfMenuFont);
  // What was made has to be freed here, because an object whose constructor throws gets no
  // destructor call.
  if (!form_brush_ || !menu_brush_ || !caption_font_ || !menu_font_) {
    Free();
    throw std::runtime_error("The skin's brushes and caption font cannot be made: error " +
                             std::to_string(GetLastError()));
  }
  try {
    window_menu_ = CreateWindowMenu(captions_, menu_brush_);
  } catch (...) {
    Free();
    throw;
  }
}

// Runs once per object, from the destructor or from a constructor about to throw, so the handles
// are not reset. Null handles are passed over, which lets it clear a half-built look. The menu
// goes before the brush it was made with.
void SkinLook::Free() {
  for (auto& [key, bitmap] : bitmaps_) DeleteObject(bitmap.dib);
  bitmaps_.clear();
  if (window_menu_) DestroyMenu(window_menu_);
  for (HGDIOBJ object : {static_cast<HGDIOBJ>(form_brush_), static_cast<HGDIOBJ>(menu_brush_),
                         static_cast<HGDIOBJ>(caption_font_), static_cast<HGDIOBJ>(menu_font_)}) {
    if (object) DeleteObject(object);
  }
}

SkinLook::~SkinLook() { Free(); }

COLORREF SkinLook::CaptionColor(bool window_active) const {
  return ToColorRef(verbolo::skin::CaptionColor(palette_, window_active));
}

// The key is entry and cell together, cell 0 standing for the whole image. References handed out
// stay valid as more bitmaps are added, since a std::map does not move its elements.
const SkinLook::Bitmap& SkinLook::BitmapOf(std::string_view entry, int cell) const {
  if (auto found = bitmaps_.find(std::pair(std::string(entry), cell)); found != bitmaps_.end()) {
    return found->second;
  }
  const SkinImage image = cell > 0 ? data_.Image(entry).Cell(cell) : data_.Image(entry);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = image.width;
  info.bmiHeader.biHeight = -image.height;  // top-down, as the skin's rows are
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!dib || !bits) {
    throw ESkinDataError("The skin's image " + std::string(entry) +
                         " cannot be made into a bitmap: error " + std::to_string(GetLastError()));
  }
  // The skin's pixels are 0xAARRGGBB with alpha 0 or 255, and 0 where see-through: exactly the
  // premultiplied BGRA layout AlphaBlend reads.
  std::memcpy(bits, image.argb.data(), image.argb.size() * sizeof(uint32_t));
  GdiFlush();
  Bitmap bitmap{
      dib, image.width, image.height,
      std::any_of(image.argb.begin(), image.argb.end(), [](uint32_t p) { return (p >> 24) == 0; })};
  return bitmaps_.emplace(std::pair(std::string(entry), cell), bitmap).first->second;
}

void SkinLook::DrawImage(HDC dc, std::string_view entry, int cell, const Rect& dest,
                         const verbolo::skin::KeptEdges& kept, const DpiScale& scale) const {
  if (dest.empty()) return;
  const Bitmap& bitmap = BitmapOf(entry, cell);
  // Sliced at 96 dpi, each piece then scaled to the device, so the kept ends grow with the DPI.
  const Rect logical{0, 0, scale.Logical(dest.width), scale.Logical(dest.height)};
  HDC source = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(source, bitmap.dib);
  const int old_mode = SetStretchBltMode(dc, COLORONCOLOR);  // nearest pixel: crisp edges
  for (const auto& slice :
       verbolo::skin::StretchSlices(bitmap.width, bitmap.height, logical, kept)) {
    // At 144 dpi, a dest 10 pixels wide is laid out 7 wide at 96 dpi; a slice reaching that edge
    // ends at Px(7) = 11, and the cut to dest.right() brings it back to 10.
    Rect to = scale.Px(slice.dest);
    to.x += dest.x;
    to.y += dest.y;
    // Never past the part: rounding up the 96-dpi size may reach a pixel beyond it.
    to.width = std::min(to.right(), dest.right()) - to.x;
    to.height = std::min(to.bottom(), dest.bottom()) - to.y;
    if (to.empty()) continue;
    const Rect& from = slice.source;
    if (bitmap.see_through) {
      const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
      AlphaBlend(dc, to.x, to.y, to.width, to.height, source, from.x, from.y, from.width,
                 from.height, blend);
    } else {
      StretchBlt(dc, to.x, to.y, to.width, to.height, source, from.x, from.y, from.width,
                 from.height, SRCCOPY);
    }
  }
  SetStretchBltMode(dc, old_mode);
  SelectObject(source, old);
  DeleteDC(source);
}

void ReportDrawingFailure(const char* part, const std::exception& error) {
  OutputDebugStringA(
      (std::string(part) + " keeps the system's look: " + error.what() + "\n").c_str());
}

bool PaintClient(HWND window, UINT message, WPARAM wparam, const char* part,
                 const std::function<void(HDC)>& paint) {
  try {
    if (message == WM_PRINTCLIENT) {
      paint(reinterpret_cast<HDC>(wparam));
      return true;
    }
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    // Ended whatever happens, so the window is not asked to paint again and again.
    struct EndPaintAfter {
      HWND window;
      PAINTSTRUCT& ps;
      ~EndPaintAfter() { EndPaint(window, &ps); }
    } end{window, ps};
    paint(dc);
    return true;
  } catch (const std::exception& error) {
    ReportDrawingFailure(part, error);
    return false;
  }
}

std::wstring WindowText(HWND window) {
  const int length = GetWindowTextLengthW(window);
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  // GetWindowTextLengthW may report more than the text holds, so the string is cut to the count
  // really copied; this also drops the place kept for the terminator.
  text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), length + 1)));
  return text;
}

void DrawFocusMark(HDC dc, RECT rect, int inset) {
  InflateRect(&rect, -inset, -inset);
  const COLORREF text = SetTextColor(dc, RGB(0, 0, 0));
  SetBkColor(dc, RGB(255, 255, 255));
  // DrawFocusRect combines by XOR, so drawing the same mark twice removes it.
  DrawFocusRect(dc, &rect);
  SetTextColor(dc, text);
}

void FillColor(HDC dc, const Rect& rect, COLORREF color) {
  if (rect.empty()) return;
  // ExtTextOut with an opaque rectangle fills with the background colour and needs no brush.
  const COLORREF old = SetBkColor(dc, color);
  const RECT r = ToRECT(rect);
  ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
  SetBkColor(dc, old);
}

void OutlineRect(HDC dc, const RECT& r, COLORREF color) {
  const int width = r.right - r.left, height = r.bottom - r.top;
  FillColor(dc, {r.left, r.top, width, 1}, color);
  FillColor(dc, {r.left, r.bottom - 1, width, 1}, color);
  FillColor(dc, {r.left, r.top, 1, height}, color);
  FillColor(dc, {r.right - 1, r.top, 1, height}, color);
}

RECT ToRECT(const Rect& rect) { return {rect.x, rect.y, rect.right(), rect.bottom()}; }

BufferedPaint::BufferedPaint(HDC target, const Rect& area) : target_(target), area_(area) {
  memory_ = CreateCompatibleDC(target);
  // Made to match the target and not memory_, whose starting bitmap is monochrome and would make
  // this one so too. At least 1 by 1, so an empty area still gets a buffer of the target's format.
  bitmap_ = CreateCompatibleBitmap(target, std::max(1, area.width), std::max(1, area.height));
  if (!memory_ || !bitmap_) {
    if (bitmap_) DeleteObject(bitmap_);
    if (memory_) DeleteDC(memory_);
    throw std::runtime_error("No memory for drawing a skinned part: error " +
                             std::to_string(GetLastError()));
  }
  old_bitmap_ = SelectObject(memory_, bitmap_);
  // With area.x at 40, drawing at x 40 lands in the buffer's column 0.
  SetViewportOrgEx(memory_, -area.x, -area.y, nullptr);
}

BufferedPaint::~BufferedPaint() {
  // The origin goes back to 0 so that BitBlt reads from the bitmap's first pixel. The whole area
  // is copied, including whatever the caller left unpainted.
  SetViewportOrgEx(memory_, 0, 0, nullptr);
  BitBlt(target_, area_.x, area_.y, area_.width, area_.height, memory_, 0, 0, SRCCOPY);
  // A bitmap cannot be deleted while it is selected, so the old one goes back first.
  SelectObject(memory_, old_bitmap_);
  DeleteObject(bitmap_);
  DeleteDC(memory_);
}

}  // namespace verbolo::win32::skin
