#pragma once
// The one table that maps the fonts screens ask for to the fonts installed
// here: Helvetica Neue and the system font draw with Nimbus Sans (metric
// compatible with Helvetica), CJK with Noto Sans CJK, Thai with Noto Sans
// Thai and emoji with Noto Color Emoji; the phone's fallback fonts
// ("STHeitiTC-Light", "Apple Color Emoji") map to those as well.

#include <string>

namespace platform::ui {

// A fontconfig family list ("Nimbus Sans,Noto Sans CJK SC,...") that draws
// the family, its fallbacks included.
std::string installedFamilies(const std::string& family);

}  // namespace platform::ui
