#pragma once
// A finger on the screen and the event that carries the touches of one moment.

#include <memory>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/ui/Geometry.h"

namespace platform::ui {

class View;
class Window;
class GestureRecognizer;

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

class Touch {
 public:
  TouchPhase phase() const { return phase_; }
  // Taps in quick succession at about the same place: 1, 2, ...
  int tapCount() const { return tapCount_; }
  MonoTime timestamp() const { return timestamp_; }
  // The view the touch began in (found by hit testing), kept for its life.
  View* view() const;
  Window* window() const { return window_; }
  // In `view`'s coordinates; in window coordinates when null.
  Point locationInView(const View* view) const;
  Point previousLocationInView(const View* view) const;
  Point windowLocation() const { return location_; }

 private:
  friend class TouchDispatcher;
  std::weak_ptr<View> view_;
  Window* window_ = nullptr;
  TouchPhase phase_ = TouchPhase::Began;
  int tapCount_ = 1;
  MonoTime timestamp_;
  Point location_;
  Point previous_;
};

using TouchSet = std::vector<std::shared_ptr<Touch>>;

struct Event {
  TouchSet allTouches;
  MonoTime timestamp;
};

}  // namespace platform::ui
