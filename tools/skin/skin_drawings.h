// Which drawing makes each skin image, and on what ground it is laid.
#pragma once

#include <cairo.h>

#include <span>
#include <string_view>

#include "platform/common/skin/skin_color.h"
#include "platform/common/skin/skin_entries.h"

using SkinDrawFunction = void (*)(cairo_t* cr, const verbolo::SkinImageFormat& format);

struct SkinDrawing {
  std::string_view name;     // the image entry it makes
  SkinDrawFunction draw;     // null when the image is a copy
  verbolo::SkinRgb ground;   // what half-covered pixels are laid over
  std::string_view copy_of;  // an image whose stored bitmap this one repeats byte for byte
};

// One drawing per image entry of kSkinEntries, and one for kMenuCheckedImage.
std::span<const SkinDrawing> SkinDrawings();

// The drawings of each part of the skin, defined in their own files.
void DrawTitleBarLeft(cairo_t* cr, const verbolo::SkinImageFormat& format);
void DrawTitleBarClient(cairo_t* cr, const verbolo::SkinImageFormat& format);
void DrawTitleBarRight(cairo_t* cr, const verbolo::SkinImageFormat& format);
void DrawTitleBarButtons(cairo_t* cr, const verbolo::SkinImageFormat& format);
void DrawButton(cairo_t* cr, const verbolo::SkinImageFormat& format);
void DrawCheckBox(cairo_t* cr, const verbolo::SkinImageFormat& format);
void DrawRadioButton(cairo_t* cr, const verbolo::SkinImageFormat& format);
void DrawCheckListBox(cairo_t* cr, const verbolo::SkinImageFormat& format);
void DrawMenuChecked(cairo_t* cr, const verbolo::SkinImageFormat& format);
void DrawProgressBar(cairo_t* cr, const verbolo::SkinImageFormat& format);
void DrawTrackBarBar(cairo_t* cr, const verbolo::SkinImageFormat& format);
void DrawTrackBarSlider(cairo_t* cr, const verbolo::SkinImageFormat& format);
void DrawTrackBarSliderV(cairo_t* cr, const verbolo::SkinImageFormat& format);
void DrawScrollBarButtons(cairo_t* cr, const verbolo::SkinImageFormat& format);
void DrawScrollBarSlider(cairo_t* cr, const verbolo::SkinImageFormat& format);
void DrawScrollButtons(cairo_t* cr, const verbolo::SkinImageFormat& format);
void DrawTabControlTabs(cairo_t* cr, const verbolo::SkinImageFormat& format);
void DrawTabControlBar(cairo_t* cr, const verbolo::SkinImageFormat& format);
void DrawSideChannelHandle(cairo_t* cr, const verbolo::SkinImageFormat& format);
void DrawSideChannelBar(cairo_t* cr, const verbolo::SkinImageFormat& format);
