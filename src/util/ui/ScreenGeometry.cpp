/*
 * Answers layout questions from the key window's insets or from sizes passed in, and builds and
 * prints media times.
 */
#include "util/ui/ScreenGeometry.h"

#include <cmath>
#include <cstdio>

#include "platform/ui/Window.h"

namespace tolvan {

platform::ui::EdgeInsets KWSafeAreaInsets() {
  auto* window = platform::ui::Window::keyWindow();
  return window ? window->safeAreaInsets() : platform::ui::EdgeInsets{};
}

bool KWIsNotchedScreen() {
  // Without a key window the insets are zero, so the answer is false.
  return KWSafeAreaInsets().top >= 44;
}

bool KWIsSmallScreen(platform::ui::Size screenBounds) {
  return screenBounds.height < 568;
}

double KWStatusBarHeight(double statusBarFrameHeight) {
  return statusBarFrameHeight == 0 ? 20 : statusBarFrameHeight;
}

MediaTime MediaTime::seconds(double s, int32_t timescale) {
  // Rounds to the nearest tick: 59.9 s at 600 ticks per second is 35940.
  return {static_cast<int64_t>(std::llround(s * timescale)), timescale, kValid};
}

std::string durationStringFromCMTime(const MediaTime& time) {
  constexpr uint32_t kChecked = MediaTime::kValid | MediaTime::kPositiveInfinity |
                                MediaTime::kNegativeInfinity | MediaTime::kIndefinite;
  // The valid bit alone is not enough, as indefinite() sets it too; flag bits outside the mask are
  // ignored. The timescale check also keeps zero out of the division below.
  if ((time.flags & kChecked) != MediaTime::kValid || time.timescale <= 0) return "xx:xx";
  double seconds = static_cast<double>(time.value) / time.timescale;
  // Fractions are cut off, so 59.9 prints as "00:59". Negative times count as 0, because
  // converting a double of -1 or less to an unsigned type is undefined.
  uint64_t n = seconds > 0 ? static_cast<uint64_t>(seconds) : 0;
  char buf[48];
  std::snprintf(buf, sizeof buf, "%02llu:%02llu", static_cast<unsigned long long>(n / 60),
                static_cast<unsigned long long>(n % 60));
  return buf;
}

}  // namespace tolvan
