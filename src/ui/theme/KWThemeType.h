#pragma once
// The theme in force: 0 dark, 1 light (the default when nothing is stored).

#include <cstdint>
#include <string>

namespace tolvan {

using KWThemeType = uint32_t;
inline constexpr KWThemeType KWThemeTypeDark = 0;
inline constexpr KWThemeType KWThemeTypeLight = 1;

// "light" for 1, "dark" for every other value (analytics texts, the web user
// agent and the script UI runtime read it).
inline std::string KWStringFromThemeType(KWThemeType type) {
  return type == KWThemeTypeLight ? "light" : "dark";
}

}  // namespace tolvan
