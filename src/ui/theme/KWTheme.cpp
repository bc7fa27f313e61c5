/*
 * Supplies the fonts, screen-dependent sizes, plain colour images and text attributes that screens
 * share. The size helpers read the main screen on each call and feed the font helpers. Most
 * colours here are fixed; only the navigation title asks the current app theme, while the
 * appearance values are built once and kept.
 */
#include "ui/theme/KWTheme.h"

#include <algorithm>

#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemeValues.h"
#include "util/ui/ImageTransforms.h"

namespace tolvan {

using platform::ui::Color;
using platform::ui::Font;

Font KWTheme::fontOfSize(double size) {
  return Font::named("HelveticaNeue", size);
}
Font KWTheme::boldFontOfSize(double size) {
  return Font::named("HelveticaNeue-Bold", size);
}
Font KWTheme::mediumFontOfSize(double size) {
  return Font::named("HelveticaNeue-Medium", size);
}
Font KWTheme::lightFontOfSize(double size) {
  return Font::named("HelveticaNeue-Light", size);
}
// The font table always has an italic Helvetica Neue (drawn by its metric
// twin), so the descriptor fallback of older systems is not needed here.
Font KWTheme::italicFontOfSize(double size) {
  return Font::named("HelveticaNeue-Italic", size);
}
Font KWTheme::boldItalicOfSize(double size) {
  return Font::named("HelveticaNeue-BoldItalic", size);
}
Font KWTheme::mediumItalicFontOfSize(double size) {
  return Font::named("HelveticaNeue-MediumItalic", size);
}

// Picks a value by the shorter side of the screen, so rotation does not change the result. A 667 x
// 375 screen has a shorter side of 375 and gets w375; a side of 376 or more gets w414.
double KWTheme::sizeForScreen(double w320, double w375, double w414) {
  const auto bounds = platform::ui::Screen::main().bounds();
  const double shorter = std::min(bounds.size.width, bounds.size.height);
  if (shorter <= 320) return w320;
  if (shorter <= 375) return w375;
  return w414;
}

Font KWTheme::fontOfSizeFor320(double w320, double w375, double w414) {
  return fontOfSize(sizeForScreen(w320, w375, w414));
}

Font KWTheme::boldFontOfSizeFor320(double w320, double w375, double w414) {
  return boldFontOfSize(sizeForScreen(w320, w375, w414));
}

// The length of one device pixel in points: a scale of 2 gives 0.5. A scale of zero or less falls
// back to 1, which avoids a division by zero.
double KWTheme::pixel() {
  const double scale = platform::ui::Screen::main().scale();
  return scale > 0 ? 1.0 / scale : 1.0;
}

std::shared_ptr<platform::ui::Image> KWTheme::imageForColor(const Color& color, platform::ui::Size size) {
  return platform::ui::Image::solid(color, size, 1);
}

std::shared_ptr<platform::ui::Image> KWTheme::imageForColor(const Color& color) {
  return imageForColor(color, {1, 1});
}

platform::ui::TextAttributes KWTheme::contactCellNameAttribs() {
  platform::ui::TextAttributes attributes;
  attributes.font = fontOfSize(15);
  attributes.foregroundColor = hexColor(0x252525);
  return attributes;
}

// The colour is read from the current theme at the time of the call, so attributes obtained before
// a theme switch keep the old colour and must be asked for again.
platform::ui::TextAttributes KWTheme::navigationBarTitleTextAttributes() {
  platform::ui::TextAttributes attributes;
  attributes.foregroundColor = currentAppTheme()->common()->primaryTextColor();
  attributes.font = fontOfSize(17);
  return attributes;
}

std::vector<Font> KWTheme::defaultFallbackFontListForSize(double size) {
  return {Font::named("STHeitiTC-Light", size), Font::named("Apple Color Emoji", size)};
}

// Built on the first call and shared by later ones; C++ runs the initialiser of a local static
// once even if several threads arrive together. The values therefore do not follow a theme switch.
const KWTheme::Appearance& KWTheme::appearance() {
  static const Appearance appearance = [] {
    Appearance a;
    a.tabItemSelectedTitleColor = hexColor(0xe72f2f);
    a.tabItemNormalTitleColor = hexColor(0x808080);
    a.searchBarBackground = imageForColor(Color::clear());
    // The source is 32 x 32 rather than the default 1 x 1, which leaves room for corners of radius
    // 4.
    a.searchFieldBackground = roundedCornerImage(*imageForColor(hexColor(0xe6e6e6), {32, 32}), 4, 0);
    a.searchIcon = themeImageNamed("symbol_searchZoom");
    return a;
  }();
  return appearance;
}

}  // namespace tolvan
