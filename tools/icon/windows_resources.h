// What the Windows resource script carries besides the icon images: resource identities, the
// version record's values and the manifest's place.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "build_config.h"

// Resource types as numbered in the Windows resource format.
inline constexpr std::uint16_t kResourceTypeIcon = 3;
inline constexpr std::uint16_t kResourceTypeGroupIcon = 14;
inline constexpr std::uint16_t kResourceTypeVersion = 16;
inline constexpr std::uint16_t kResourceTypeManifest = 24;

inline constexpr std::string_view kIconGroupName = "MAINICON";
inline constexpr std::uint16_t kVersionResourceId = 1;
inline constexpr std::uint16_t kManifestResourceId = 1;

// Chinese (People's Republic of China), and code page 936 for the version strings.
inline constexpr std::uint16_t kResourceLanguage = 0x0804;
inline constexpr std::uint16_t kNeutralLanguage = 0x0000;
inline constexpr std::uint16_t kVersionCodePage = 0x03A8;
inline constexpr std::string_view kStringTableKey = "080403A8";

// The fixed part of the version record.
inline constexpr std::uint32_t kFixedInfoSignature = 0xFEEF04BD;
inline constexpr std::uint32_t kFixedInfoStructVersion = 0x00010000;
inline constexpr std::array<std::uint16_t, 4> kFileVersion{3, 0, 2, 0};
inline constexpr std::array<std::uint16_t, 4> kProductVersion{3, 0, 2, 0};
inline constexpr std::uint32_t kFileFlagsMask = 0x3F;
inline constexpr std::uint32_t kFileFlags = 0;   // not debug, pre-release, patched or special
inline constexpr std::uint32_t kFileOs = 0x4;    // 32-bit Windows
inline constexpr std::uint32_t kFileType = 0x1;  // application
inline constexpr std::uint32_t kFileSubtype = 0;

struct VersionString {
  std::string_view key;
  std::string_view value;  // UTF-8
};

// The string table's entries in their order; the maker is named by the product site.
inline constexpr std::array<VersionString, 10> kVersionStrings{{
    {"CompanyName", verbolo::build_config::kProductDomain},
    {"FileDescription", "Verbolo英语聊天室"},
    {"FileVersion", "3.0.2.0"},
    {"InternalName", "Verbolo"},
    {"LegalCopyright", verbolo::build_config::kProductDomain},
    {"LegalTrademarks", ""},
    {"OriginalFilename", ""},
    {"ProductName", "Verbolo"},
    {"ProductVersion", "3.0.2.0"},
    {"Comments", "a simple chat rooms"},
}};
