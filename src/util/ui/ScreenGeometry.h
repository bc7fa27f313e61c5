#pragma once
// Screen facts that layouts use on notched and small screens, and the text
// of a media time.

#include <cstdint>
#include <string>

#include "platform/ui/Geometry.h"

namespace tolvan {

// From the key window (zero insets and NO when there is none).
platform::ui::EdgeInsets KWSafeAreaInsets();
bool KWIsNotchedScreen();  // top inset of 44 points or more
// Screens shorter than 568 points.
bool KWIsSmallScreen(platform::ui::Size screenBounds);
// 20 points when the status bar is hidden (its height is 0).
double KWStatusBarHeight(double statusBarFrameHeight);

// A media time as the players count it: value / timescale seconds, and flags.
struct MediaTime {
  static constexpr uint32_t kValid = 1;
  static constexpr uint32_t kPositiveInfinity = 4;
  static constexpr uint32_t kNegativeInfinity = 8;
  static constexpr uint32_t kIndefinite = 16;

  int64_t value = 0;
  int32_t timescale = 0;
  uint32_t flags = 0;

  static MediaTime seconds(double s, int32_t timescale = 600);
  static MediaTime indefinite() { return {0, 0, kValid | kIndefinite}; }
};

// "mm:ss" with whole minutes (not capped: 3725 s gives "62:05"), or "xx:xx"
// for a time that is invalid, infinite or indefinite.
std::string durationStringFromCMTime(const MediaTime& time);

}  // namespace tolvan
