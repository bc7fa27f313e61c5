#pragma once
// The app's fonts (Helvetica Neue in several weights), font sizes picked by
// the screen's shorter side, the width of one device pixel, images of one
// colour and a few text-attribute sets. Stateless; only the navigation-bar
// title attributes read the theme in force.

#include <memory>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/TextAttributes.h"

namespace tolvan {

class KWTheme {
 public:
  static platform::ui::Font fontOfSize(double size);
  static platform::ui::Font boldFontOfSize(double size);
  static platform::ui::Font mediumFontOfSize(double size);
  static platform::ui::Font lightFontOfSize(double size);
  static platform::ui::Font italicFontOfSize(double size);
  static platform::ui::Font boldItalicOfSize(double size);
  static platform::ui::Font mediumItalicFontOfSize(double size);

  // The first size on screens whose shorter side is at most 320 points, the
  // second up to 375, the third on wider ones (the same in both orientations).
  static platform::ui::Font fontOfSizeFor320(double w320, double w375, double w414);
  static platform::ui::Font boldFontOfSizeFor320(double w320, double w375, double w414);
  static double sizeForScreen(double w320, double w375, double w414);

  // One device pixel in points: 1 / the main screen's scale.
  static double pixel();
  static std::shared_ptr<platform::ui::Image> imageForColor(const platform::ui::Color& color,
                                                            platform::ui::Size size);
  static std::shared_ptr<platform::ui::Image> imageForColor(const platform::ui::Color& color);

  static constexpr double contactsHeight() { return 54; }
  static platform::ui::TextAttributes contactCellNameAttribs();
  // Built on each call from the theme in force: the common primary text colour
  // and the regular font of 17 points.
  static platform::ui::TextAttributes navigationBarTitleTextAttributes();
  static std::vector<platform::ui::Font> defaultFallbackFontListForSize(double size);

  // The look the app gives every tab bar item and search bar at start-up.
  // The UI stand-in has no appearance proxies, so the values are kept here
  // for the bars to read.
  struct Appearance {
    platform::ui::Color tabItemSelectedTitleColor;
    platform::ui::Color tabItemNormalTitleColor;
    std::shared_ptr<platform::ui::Image> searchBarBackground;
    std::shared_ptr<platform::ui::Image> searchFieldBackground;
    std::shared_ptr<platform::ui::Image> searchIcon;
  };
  static const Appearance& appearance();
};

}  // namespace tolvan
