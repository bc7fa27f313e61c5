/*
 * Finds views in the window's tree and plays gestures and key input into it. A lookup lays the
 * window out, gathers matches front-most first and drops those whose visibleRect is null; tapping
 * a view aims at the centre of that same rectangle. Gestures lay out first, take fresh numbers
 * from nextFinger_, send the fingers down, let time pass through pause, lift the same numbers and
 * end in settle. Typing and keys go to the first responder and settle too, whether or not the
 * input was taken.
 */
#include "platform/ui/InputDriver.h"

#include <chrono>
#include <cmath>

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Window.h"

namespace platform::ui {

InputDriver::InputDriver(std::shared_ptr<Window> window) : window_(std::move(window)) {}

// Without a manual clock this does nothing, so the finger events of a gesture then follow one
// another at once.
void InputDriver::pause(double seconds) {
  if (auto* manual = manualClock()) {
    manual->advance(std::chrono::duration_cast<Duration>(std::chrono::duration<double>(seconds)));
  }
}

// The loop runs before the layout because its tasks may change views; the caller then finds the
// frames up to date.
void InputDriver::settle() {
  RunLoop::main().runUntilIdle();
  window_->layoutIfNeeded();
}

Rect InputDriver::visibleRect(const View& view) const {
  // The window itself is let through by the second test, so it can be looked up like its subviews.
  if (view.window() != window_.get() && &view != window_.get()) return Rect::null();
  Rect r = view.convertRect(view.bounds(), nullptr);
  // Starts at the view itself, so its own hidden flag and alpha count. Alphas are tested level by
  // level, not multiplied: 0.05 inside 0.05 still passes.
  for (const View* v = &view; v; v = v->superview()) {
    if (v->isHidden() || v->alpha() < 0.01) return Rect::null();
    if (v != &view && v->clipsToBounds()) r = r.intersection(v->convertRect(v->bounds(), nullptr));
    if (r.isNull()) return r;
  }
  // A view at y 780, 100 high, in a window of height 800 keeps a strip 20 high, and a tap lands at
  // y 790.
  r = r.intersection(window_->bounds());
  // Empty becomes null, so callers need a single isNull test.
  return r.isNull() || r.isEmpty() ? Rect::null() : r;
}

namespace {
template <class Match>
void inputDriverCollect(View* v, const Match& match, std::vector<View*>& out) {
  // Front-most first: later subviews are above earlier ones.
  const auto& subs = v->subviews();
  for (auto it = subs.rbegin(); it != subs.rend(); ++it) inputDriverCollect(it->get(), match, out);
  // The view comes after its subviews, since they lie above it: a child wins over a parent that
  // matches too. Visibility is left to the callers.
  if (match(*v)) out.push_back(v);
}
}  // namespace

View* InputDriver::findByAccessibilityId(const std::string& id) const {
  window_->layoutIfNeeded();
  std::vector<View*> found;
  inputDriverCollect(
      window_.get(), [&](const View& v) { return v.accessibilityIdentifier() == id; }, found);
  for (View* v : found) {
    if (!visibleRect(*v).isNull()) return v;
  }
  return nullptr;
}

std::vector<View*> InputDriver::findAllByText(const std::string& text) const {
  window_->layoutIfNeeded();
  std::vector<View*> found, visible;
  inputDriverCollect(
      window_.get(), [&](const View& v) { return v.textForLookup() == text; }, found);
  for (View* v : found) {
    if (!visibleRect(*v).isNull()) visible.push_back(v);
  }
  return visible;
}

View* InputDriver::findByAccessibilityLabel(const std::string& label) const {
  window_->layoutIfNeeded();
  std::vector<View*> found;
  inputDriverCollect(
      window_.get(), [&](const View& v) { return !label.empty() && v.accessibilityLabel() == label; }, found);
  for (View* v : found) {
    if (!visibleRect(*v).isNull()) return v;
  }
  return nullptr;
}

View* InputDriver::findByText(const std::string& text) const {
  auto all = findAllByText(text);
  return all.empty() ? nullptr : all.front();
}

// Each tap is a new finger. Three taps take 3 × 50 ms down and 2 × 100 ms between, 350 ms on a
// manual clock; settle runs once, after the last.
void InputDriver::tap(Point p, int taps) {
  window_->layoutIfNeeded();
  for (int i = 0; i < taps; ++i) {
    int finger = nextFinger_++;
    window_->fingersDown({{finger, p}});
    // Nothing runs between the finger's down and up: an answer that came in
    // on another thread would otherwise land inside the tap at random (a
    // table reloaded under the finger), and a tap is too short for the app's
    // own timers.
    if (auto* manual = manualClock()) manual->skip(std::chrono::milliseconds(50));
    window_->fingersUp({{finger, p}});
    if (i + 1 < taps) pause(0.1);
  }
  settle();
}

bool InputDriver::tap(const View& view) {
  Rect r = visibleRect(view);
  if (r.isNull()) return false;
  Point c = r.center();
  // A hit on a descendant counts, and so does one on an ancestor, such as a button whose label was
  // the view asked for.
  View* hit = window_->hitTest(window_->convertPointFrom(c, nullptr));
  // Something else is on top, or the view does not take touches.
  if (!hit || (hit != &view && !hit->isDescendantOf(&view) && !view.isDescendantOf(hit))) return false;
  tap(c);
  return true;
}

bool InputDriver::tapAccessibilityId(const std::string& id) {
  View* v = findByAccessibilityId(id);
  return v && tap(*v);
}

// Tries the matches front to back, so a covered one does not stop the search.
bool InputDriver::tapText(const std::string& text) {
  for (View* v : findAllByText(text)) {
    if (tap(*v)) return true;
  }
  return false;
}

void InputDriver::longPress(Point p, double seconds) {
  window_->layoutIfNeeded();
  int finger = nextFinger_++;
  window_->fingersDown({{finger, p}});
  pause(seconds);
  window_->fingersUp({{finger, p}});
  settle();
}

// Does no hit test, unlike tap: true means that a visible point was pressed.
bool InputDriver::longPress(const View& view, double seconds) {
  Rect r = visibleRect(view);
  if (r.isNull()) return false;
  longPress(r.center(), seconds);
  return true;
}

void InputDriver::longPress(const std::vector<Point>& points, double seconds) {
  window_->layoutIfNeeded();
  std::vector<std::pair<int, Point>> fingers;
  for (const auto& p : points) fingers.push_back({nextFinger_++, p});
  window_->fingersDown(fingers);
  pause(seconds);
  window_->fingersUp(fingers);
  settle();
}

void InputDriver::drag(Point from, Point to, double seconds, int steps) {
  window_->layoutIfNeeded();
  // Keeps the divisions by steps below valid for zero or negative input.
  steps = std::max(1, steps);
  int finger = nextFinger_++;
  window_->fingersDown({{finger, from}});
  for (int i = 1; i <= steps; ++i) {
    // Time passes before each move, so the last move falls at the full duration with t = 1. With
    // the defaults, 0 to 100 goes 10 points every 30 ms.
    pause(seconds / steps);
    double t = static_cast<double>(i) / steps;
    window_->fingersMoved({{finger, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}}});
  }
  window_->fingersUp({{finger, to}});
  settle();
}

void InputDriver::pinch(Point c, double fromSpread, double toSpread, double seconds, int steps) {
  window_->layoutIfNeeded();
  steps = std::max(1, steps);
  int a = nextFinger_++, b = nextFinger_++;
  auto fingers = [&](double spread) {
    // The fingers lie level, half the spread to each side: centre x 100 and spread 40 give 80 and
    // 120.
    return std::vector<std::pair<int, Point>>{{a, {c.x - spread / 2, c.y}}, {b, {c.x + spread / 2, c.y}}};
  };
  window_->fingersDown(fingers(fromSpread));
  for (int i = 1; i <= steps; ++i) {
    pause(seconds / steps);
    window_->fingersMoved(fingers(fromSpread + (toSpread - fromSpread) * i / steps));
  }
  window_->fingersUp(fingers(toSpread));
  settle();
}

bool InputDriver::typeText(const std::string& text) {
  View* fr = window_->firstResponderView();
  bool ok = fr && fr->insertText(text);
  settle();
  return ok;
}

bool InputDriver::deleteBackward() {
  View* fr = window_->firstResponderView();
  bool ok = fr && fr->deleteBackward();
  settle();
  return ok;
}

bool InputDriver::pressReturn() {
  View* fr = window_->firstResponderView();
  bool ok = fr && fr->returnKeyPressed();
  settle();
  return ok;
}

bool InputDriver::pressKey(Key key, bool control) {
  View* fr = window_->firstResponderView();
  bool ok = false;
  switch (key) {
    case Key::Return:
      // Return and Backspace leave here because their methods settle themselves.
      return pressReturn();
    case Key::Backspace:
      return deleteBackward();
    case Key::Escape:
      // Agreeing to resign is not enough: the focus must really have left the view.
      ok = fr && fr->resignFirstResponder() && window_->firstResponderView() != fr;
      break;
    case Key::A:
      ok = control && fr && fr->selectAllText();
      break;
  }
  settle();
  return ok;
}

}  // namespace platform::ui
