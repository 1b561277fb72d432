// Values that several systems must agree on.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

#include <array>
#include <string_view>

inline constexpr engine::Size kDesignSize{426, 568};
/// Popups and the HUD are made to fit this width, and shrink on a narrower screen.
inline constexpr float kNarrowestLayoutWidth = 319.5f;

inline constexpr std::array<std::string_view, 4> kResidenceIds{"Residence1", "Residence3", "Residence6", "Residence2"};
inline constexpr std::array<std::string_view, 4> kSpecialResidenceIds{"AGResidence1", "AGResidence2", "AGResidence3",
                                                                      "AGResidence4"};

inline constexpr engine::Color kArrivalCenterFlashColor{255, 192, 202};
inline constexpr std::array<engine::Color, 5> kHighlightColors{
    {{255, 255, 0}, {255, 255, 255}, {0, 255, 255}, {0, 255, 255}, {0, 155, 155}}};

/// `None` also stands for a code that the game does not know.
enum class Language { None, English, Chinese, TraditionalChinese, Korean, Japanese };

/// In the order of `Language`.
inline constexpr std::array<std::string_view, 6> kLanguageCodes{"none",     "english", "chinese",
                                                                "tchinese", "korean",  "japanese"};

constexpr std::string_view languageCode(Language language)
{
    return kLanguageCodes[static_cast<std::size_t>(language)];
}

inline constexpr std::array<std::string_view, 3> kMusicPlaylist{
    "Small Town Far In Space.ogg", "Outer Space Theme RMX 1.ogg", "Outer Space Theme RMX 2.ogg"};

inline constexpr std::string_view kTapSound = "tap_03.mp3";
