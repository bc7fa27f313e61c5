#pragma once
// Test-only: where the UI galleries write their pictures
// (ui_gallery/<name>_<theme>.png in the test output folder,
// platform::testing::testOutputDir) and the checks each picture passes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/foundation/RunLoop.h"
#include "platform/testing/PlatformTest.h"
#include "platform/ui/FixedMetricTextMeasurer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/webimage/WebImageManager.h"
#include "ui/GalleryPictureChecks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemeType.h"

namespace tolvan::testing {

// The picture's path in the current theme; the folder is made.
inline std::filesystem::path galleryPicturePath(const std::string& name) {
  std::filesystem::path dir = platform::testing::testOutputDir("ui_gallery");
  return dir /
         (name + "_" + KWStringFromThemeType(KWThemeManager::sharedInstance()->currentThemeType()) + ".png");
}

// A gallery measures text with the fonts it draws with: pictures are drawn
// with the installed fonts, so their views are laid out with the pango
// measurer too (the fixed-metric test font would leave text overrunning its
// boxes). Make one before building the views of a gallery.
class GalleryFonts {
 public:
  GalleryFonts() : pango_(nullptr) {}

 private:
  platform::ui::ScopedTextMeasurer pango_;
};

// Drives the main loop until no picture is on its way to `view`'s screen:
// every load the image manager runs has ended, loaded or failed. A screen's
// pictures come over the network and are decoded on another thread, so a
// picture drawn before they arrive shows their placeholders, and its checks
// judge a label against the plain box instead of the photograph it is drawn
// on. The view is laid out each turn, since a layout can start a load (a
// picture fetched at its drawn size). Fails when pictures are still loading
// after the test's wait limit.
inline void waitForGalleryPictures(platform::ui::View& view) {
  const auto images = platform::webimage::WebImageManager::shared();
  const bool loaded = platform::RunLoop::main().runUntil(
      [&] {
        view.layoutIfNeeded();
        return !images->isRunning();
      },
      platform::testing::kTestWaitLimit);
  EXPECT_TRUE(loaded) << "pictures still loading for the gallery after the test's wait limit";
}

// Lays `view` out, waits for its pictures (waitForGalleryPictures), writes it at 2× and checks the picture as
// a person would (expectSoundGalleryPicture) under its themed name, so a gallery fails when its picture is
// wrong. `known` lists the faults the picture keeps showing while they stand, each with its reason. Fails
// when the views are measured with the fixed-metric font (no GalleryFonts in force).
inline void writeGalleryPicture(platform::ui::View& view, const std::string& name,
                                const std::vector<GalleryKnownFault>& known = {}) {
  ASSERT_EQ(dynamic_cast<platform::ui::FixedMetricTextMeasurer*>(&platform::ui::TextMeasurer::current()),
            nullptr)
      << "gallery picture " << name << " is measured with the test font but drawn with real fonts";
  view.setNeedsLayout();
  waitForGalleryPictures(view);
  view.setNeedsLayout();
  view.layoutIfNeeded();
  const auto picture = platform::ui::ViewRenderer::render(view, 2);
  ASSERT_TRUE(picture);
  const auto path = galleryPicturePath(name);
  auto error = platform::ui::ViewRenderer::writePNG(*picture, path);
  ASSERT_FALSE(error) << error->describe();
  expectSoundGalleryPicture(view, *picture, path.stem().string(), known);
}

// Lays `view` and everything in it out anew with the fonts in force: a
// screen built and laid out before its GalleryFonts keeps the test font's
// sizes and its labels' text laid out in that font, which the drawn fonts
// then overrun.
inline void layOutAnewForGalleryFonts(platform::ui::View& view) {
  if (auto* label = dynamic_cast<platform::ui::Label*>(&view))
    label->setAttributedText(label->attributedText());
  view.invalidateIntrinsicContentSize();
  view.setNeedsLayout();
  for (const auto& sub : view.subviews()) layOutAnewForGalleryFonts(*sub);
}

// A screen's pictures by day and by night, `name` in each theme: the screen
// is laid out anew with the gallery fonts for each, and left in the light
// theme.
inline void writeGalleryPicturesOfBothThemes(platform::ui::View& root, const std::string& name) {
  GalleryFonts fonts;
  auto themes = KWThemeManager::sharedInstance();
  for (auto type : {KWThemeTypeLight, KWThemeTypeDark}) {
    themes->setCurrentThemeType(type);
    layOutAnewForGalleryFonts(root);
    root.layoutIfNeeded();
    writeGalleryPicture(root, name);
  }
  themes->setCurrentThemeType(KWThemeTypeLight);
}

// A walkthrough's picture, written for eyes and not judged here: a
// walkthrough asserts its screens through the input driver and the
// devserver's state, and its pictures catch the app mid-way (pages loading,
// pop-ups sliding in).
inline void writeWalkthroughPicture(platform::ui::View& view, const std::string& name) {
  view.setNeedsLayout();
  view.layoutIfNeeded();
  const auto path = galleryPicturePath(name);
  auto error = platform::ui::ViewRenderer::writePNG(view, path, 2);
  ASSERT_FALSE(error) << error->describe();
}

// A stand-in photograph for a gallery's pictures: two colours split on the
// diagonal (a different pair for each `seed`), so a person sees the picture's
// crop and fit, where a flat colour would pass for an empty placeholder.
inline std::shared_ptr<platform::ui::Image> galleryPhoto(double width, double height, int seed = 0) {
  static const platform::ui::Pixel kGalleryPhotoColours[] = {
      {46, 125, 200, 255}, {230, 120, 60, 255}, {90, 170, 90, 255}, {160, 90, 180, 255}};
  const int w = std::max(2, int(width)), h = std::max(2, int(height));
  auto image = std::make_shared<platform::ui::Image>(w, h);
  const auto a = kGalleryPhotoColours[seed % 4], b = kGalleryPhotoColours[(seed + 1) % 4];
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image->setPixel(x, y, x * h > y * w ? a : b);
  return image;
}

// A phone-wide board in the current theme's background colour, to put views on.
inline std::shared_ptr<platform::ui::View> galleryBoard(double height) {
  auto board = std::make_shared<platform::ui::View>(platform::ui::Rect{0, 0, 375, height});
  board->setBackgroundColor(currentAppTheme()->common()->bgColor());
  return board;
}

}  // namespace tolvan::testing
