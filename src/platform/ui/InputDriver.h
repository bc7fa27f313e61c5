#pragma once
// Drives a window as a user would: taps, long presses, drags, swipes,
// pinches and typing. Tests use it, and so does the desktop window. Views
// are found by accessibility identifier or by the text they show. With a
// ManualClock installed, the driver advances it for the time a gesture
// takes (so timers such as the long-press delay fire); after each gesture
// the main loop runs until idle.

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"

namespace platform::ui {

class View;
class Window;

// Keys of a desktop keyboard that do more than type a character.
enum class Key { Return, Backspace, Escape, A };

class InputDriver {
 public:
  explicit InputDriver(std::shared_ptr<Window> window);

  Window& window() const { return *window_; }

  // Visible views only (not hidden, not inside a hidden or transparent
  // ancestor, not clipped away); the front-most match first.
  View* findByAccessibilityId(const std::string& id) const;
  // By the name a screen reader says (an icon's button has no text).
  View* findByAccessibilityLabel(const std::string& label) const;
  View* findByText(const std::string& text) const;
  std::vector<View*> findAllByText(const std::string& text) const;
  // The part of `view` that can be seen, in window coordinates.
  Rect visibleRect(const View& view) const;

  // Window coordinates. `taps` quick taps in a row.
  void tap(Point p, int taps = 1);
  // Taps the centre of the view's visible part; false (and no tap) when
  // the view is not there or something else would receive the touch.
  bool tap(const View& view);
  bool tapAccessibilityId(const std::string& id);
  bool tapText(const std::string& text);
  void longPress(Point p, double seconds = 1.0);
  bool longPress(const View& view, double seconds = 1.0);
  // Several fingers put down together, held and lifted together.
  void longPress(const std::vector<Point>& points, double seconds = 1.0);
  // Moves one finger in `steps` moves spread over `seconds`.
  void drag(Point from, Point to, double seconds = 0.3, int steps = 10);
  // Two fingers about `center`, from one spread to another.
  void pinch(Point center, double fromSpread, double toSpread, double seconds = 0.3, int steps = 10);

  // Typing goes to the first responder; false when there is none or it
  // does not take text.
  bool typeText(const std::string& text);
  bool deleteBackward();
  bool pressReturn();
  // A key pressed on the desktop keyboard, with Ctrl held or not: Return
  // and Backspace as above, Escape ends the editing (the focused input lets
  // go), Ctrl+A selects all of the focused input's text. False when
  // nothing took the key.
  bool pressKey(Key key, bool control = false);

 private:
  void pause(double seconds);
  void settle();

  std::shared_ptr<Window> window_;
  int nextFinger_ = 1;
};

}  // namespace platform::ui
