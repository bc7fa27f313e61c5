#pragma once
// Delivers a window's touches: hit testing finds the view a touch began in;
// the gesture recognizers on it and its ancestors see the touches first;
// the view gets them unless a recognizer that cancels touches recognized.
// The dispatcher also settles the recognizers against each other.

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Touch.h"

namespace platform::ui {

class Window;

class TouchDispatcher {
 public:
  explicit TouchDispatcher(Window* window);
  ~TouchDispatcher();

  void handle(TouchPhase phase, const std::vector<std::pair<int, Point>>& fingers);
  void cancelAll();

  // A recognizer asks to move to `state`.
  void request(GestureRecognizer& r, GestureRecognizer::State state);
  // The recognizer is going away or was disabled.
  void forget(GestureRecognizer& r);
  size_t activeTouchCount() const { return active_.size(); }

 private:
  void gather(const std::shared_ptr<Touch>& touch);
  TouchSet touchesFor(const GestureRecognizer& r, const TouchSet& touches) const;
  void deliverToViews(TouchPhase phase, const TouchSet& touches, const Event& event);
  void begin(GestureRecognizer& r, GestureRecognizer::State state);
  void fail(GestureRecognizer& r);
  bool tryBegin(GestureRecognizer& r, GestureRecognizer::State state);
  void cancelViewTouches();
  void settle();

  Window* window_;
  std::map<int, std::shared_ptr<Touch>> active_;
  std::vector<std::shared_ptr<GestureRecognizer>> arena_;
  // Touches the views have seen and not yet seen end.
  TouchSet viewTouches_;
  bool viewTouchesCancelled_ = false;
  // For counting taps.
  MonoTime lastTapTime_{};
  Point lastTapPoint_;
  int lastTapCount_ = 0;
  int depth_ = 0;
};

}  // namespace platform::ui
