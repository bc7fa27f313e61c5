#pragma once
// One immutable set of theme values (colours, image names, a few fonts and
// widths) built for a theme type. The app theme and each of its area modules
// are theme modules.

#include <nlohmann/json_fwd.hpp>

#include "ui/theme/KWThemeType.h"

namespace tolvan {

class KWThemeModule {
 public:
  explicit KWThemeModule(KWThemeType type) : themeType_(type) {}
  virtual ~KWThemeModule() = default;
  KWThemeModule(const KWThemeModule&) = delete;
  KWThemeModule& operator=(const KWThemeModule&) = delete;

  KWThemeType themeType() const { return themeType_; }
  // The key of this module in the app theme's export.
  virtual const char* moduleName() const = 0;
  // The export for the script UI runtime: each colour field as "#rrggbbaa"
  // (lower case), each non-empty text field as itself, nested modules as
  // their own exports; images, fonts, numbers and arrays are left out.
  virtual nlohmann::json kw_themeJSON() const = 0;

 private:
  KWThemeType themeType_;
};

// Re-reads the current app theme and applies it. Must be safe to call more
// than once: the owner calls it after creating itself, the theme manager
// after every switch.
class KWThemeable {
 public:
  virtual ~KWThemeable() = default;
  virtual void configureTheme() = 0;
};

}  // namespace tolvan
