/*
 * Copies a rectangle of the screen into a vector of pixels once, at construction; everything
 * afterwards reads that copy. The pixels are held top row first without padding, which At() relies
 * on for its index, and Save() turns them round into a bitmap file's order.
 */
#include "tests/win32/support/screenshot.h"

#include <stdexcept>

namespace verbolo::win32_test {

Screenshot::Screenshot(RECT area)
    : width_(area.right - area.left), height_(area.bottom - area.top) {
  if (width_ <= 0 || height_ <= 0) throw std::invalid_argument("an empty rectangle of screen");
  GdiFlush();
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  // The negative height makes the bitmap top-down, so that its first row is the top of the area.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width_, -height_, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!dib) {
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    throw std::runtime_error("no bitmap for a screenshot of " + std::to_string(width_) + " x " +
                             std::to_string(height_));
  }
  HGDIOBJ old = SelectObject(memory, dib);
  BitBlt(memory, 0, 0, width_, height_, screen, area.left, area.top, SRCCOPY);
  // GDI may batch the copy; it has to be finished before the bits are read directly.
  GdiFlush();
  const auto* p = static_cast<const uint32_t*>(bits);
  pixels_.assign(p, p + static_cast<size_t>(width_) * height_);
  // BI_RGB leaves the fourth byte without meaning, and it would upset the comparison of two shots.
  for (auto& px : pixels_) px &= 0xFFFFFF;
  // A bitmap cannot be deleted properly while it is selected into a device context.
  SelectObject(memory, old);
  DeleteObject(dib);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
}

uint32_t Screenshot::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) throw std::out_of_range("outside the shot");
  return pixels_[static_cast<size_t>(y) * width_ + x];
}

void Screenshot::Save(const std::string& path) const {
  // Rows in a bitmap file are padded to a multiple of four bytes: a width of 5 needs 15, and (15 +
  // 3) & ~3 gives 16.
  const int row = (width_ * 3 + 3) & ~3;
  // The pixels start at 54, after the 14-byte file header and the 40-byte info header.
  BITMAPFILEHEADER file{0x4D42, static_cast<DWORD>(54 + row * height_), 0, 0, 54};
  BITMAPINFOHEADER header{sizeof header, width_, height_, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  std::vector<uint8_t> data(static_cast<size_t>(row) * height_);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const uint32_t px = At(x, height_ - 1 - y);
      // Each pixel is stored blue, green, red; the padding keeps the zeros the vector began with.
      uint8_t* d = &data[static_cast<size_t>(y) * row + x * 3];
      d[0] = px & 0xFF;
      d[1] = (px >> 8) & 0xFF;
      d[2] = (px >> 16) & 0xFF;
    }
  }
  HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) {
    throw std::runtime_error("Cannot write " + path + ": error " + std::to_string(GetLastError()));
  }
  DWORD written = 0;
  const bool complete = WriteFile(f, &file, sizeof file, &written, nullptr) &&
                        WriteFile(f, &header, sizeof header, &written, nullptr) &&
                        WriteFile(f, data.data(), static_cast<DWORD>(data.size()), &written,
                                  nullptr) &&
                        written == data.size();
  CloseHandle(f);
  if (!complete) throw std::runtime_error("Cannot write all of " + path);
}

}  // namespace verbolo::win32_test
