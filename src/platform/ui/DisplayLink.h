#pragma once
// The frame-synchronised timer of animations that compute each frame
// themselves: one callback per screen refresh (60 a second) on the main
// loop, on the platform clock, so a ManualClock steps it frame by frame.
// While it runs after addToRunLoop the loop keeps it (and what its callback
// holds) alive; invalidate ends it, also from inside its own callback.

#include <functional>
#include <memory>

namespace platform {
class Timer;
}

namespace platform::ui {

class DisplayLink : public std::enable_shared_from_this<DisplayLink> {
 public:
  using Callback = std::function<void(DisplayLink&)>;
  static constexpr double kFramesPerSecond = 60;

  static std::shared_ptr<DisplayLink> create(Callback callback);
  ~DisplayLink();
  DisplayLink(const DisplayLink&) = delete;
  DisplayLink& operator=(const DisplayLink&) = delete;

  // Starts the frames; a second call changes nothing.
  void addToRunLoop();
  // No callback after this; the callback and what it holds are released
  // (after it returns, when called from inside it).
  void invalidate();
  bool isValid() const { return valid_; }
  // Seconds between two frames.
  double duration() const { return 1.0 / kFramesPerSecond; }
  // The monotonic time of the frame being delivered, in seconds.
  double timestamp() const { return timestamp_; }

 private:
  explicit DisplayLink(Callback callback);
  void frame();

  Callback callback_;
  std::shared_ptr<Timer> timer_;
  std::shared_ptr<DisplayLink> retainSelf_;
  double timestamp_ = 0;
  bool valid_ = true;
  bool firing_ = false;
};

}  // namespace platform::ui
