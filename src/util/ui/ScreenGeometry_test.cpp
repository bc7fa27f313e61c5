/*
 * Checks media time texts, the status bar and small-screen rules, and the insets when there is no
 * key window.
 */
#include "util/ui/ScreenGeometry.h"

#include <gtest/gtest.h>

#include "platform/ui/Window.h"

namespace tolvan {
namespace {

TEST(ScreenGeometry, MediaTimeTexts) {
  EXPECT_EQ(durationStringFromCMTime(MediaTime::seconds(59.9)), "00:59");
  EXPECT_EQ(durationStringFromCMTime(MediaTime::seconds(3725)), "62:05");
  // Three ways to "xx:xx": valid but also indefinite, no flags at all, and valid with a timescale
  // of zero.
  EXPECT_EQ(durationStringFromCMTime(MediaTime::indefinite()), "xx:xx");
  EXPECT_EQ(durationStringFromCMTime(MediaTime{}), "xx:xx");
  EXPECT_EQ(durationStringFromCMTime(MediaTime{10, 0, MediaTime::kValid}), "xx:xx");
}

TEST(ScreenGeometry, StatusBarAndSmallScreens) {
  EXPECT_EQ(KWStatusBarHeight(0), 20);
  EXPECT_EQ(KWStatusBarHeight(44), 44);
  EXPECT_TRUE(KWIsSmallScreen({320, 480}));
  // The comparison is strict, so a height of exactly 568 is not small.
  EXPECT_FALSE(KWIsSmallScreen({320, 568}));
}

TEST(ScreenGeometry, InsetsComeFromTheKeyWindow) {
  // Relies on no key window having been set in this process.
  EXPECT_EQ(KWSafeAreaInsets(), platform::ui::EdgeInsets{});
  EXPECT_FALSE(KWIsNotchedScreen());
}

}  // namespace
}  // namespace tolvan
