/*
 * Tracks the centroid of the fingers in window space and drives the recognizer's state from it.
 * The first touch records the start, moves update the velocity and begin the pan past the
 * threshold, and the last lift ends or fails it. Translation and velocity are converted to a
 * view's space only when asked for.
 */
#include "platform/ui/PanGestureRecognizer.h"

#include <chrono>

#include "platform/ui/View.h"

namespace platform::ui {

namespace {
// Maps a window-space vector into `view`'s space (no translation).
Point vectorInView(const View* view, Point v) {
  // Subtracting the converted origin cancels the view's position and leaves scale and rotation: in
  // a view scaled by 2, a window vector (10, 0) becomes (5, 0).
  if (!view) return v;
  Point a = view->convertPointFrom({0, 0}, nullptr);
  Point b = view->convertPointFrom(v, nullptr);
  return b - a;
}
Point vectorToWindow(const View* view, Point v) {
  if (!view) return v;
  Point a = view->convertPoint({0, 0}, nullptr);
  Point b = view->convertPoint(v, nullptr);
  return b - a;
}
}  // namespace

bool PanGestureRecognizer::shouldBeginPan(Point, Point) const {
  return true;
}

void PanGestureRecognizer::touchesBegan(const TouchSet&, const Event& event) {
  if (state() == State::Possible) {
    if (numberOfTouches() > maxTouches_) {
      setState(State::Failed);
      return;
    }
    // A second finger must not move the recorded start, so this runs once until reset().
    if (!tracking_) {
      tracking_ = true;
      start_ = origin_ = lastPoint_ = centroid();
      lastTime_ = event.timestamp;
    }
  }
}

void PanGestureRecognizer::touchesMoved(const TouchSet&, const Event& event) {
  Point p = centroid();
  double dt = std::chrono::duration<double>(event.timestamp - lastTime_).count();
  // Events with the same timestamp keep the previous velocity, which avoids a division by zero.
  if (dt > 0) velocity_ = {(p.x - lastPoint_.x) / dt, (p.y - lastPoint_.y) / dt};
  lastPoint_ = p;
  lastTime_ = event.timestamp;
  if (state() == State::Possible) {
    if (numberOfTouches() < minTouches_) return;
    // From (100, 100), a move to (106, 108) is exactly 10 away and passes. origin_ stays at the
    // start, so the first translation is already (6, 8).
    if (p.distanceTo(start_) < kHysteresis) return;
    if (!shouldBeginPan(start_, p)) {
      setState(State::Failed);
      return;
    }
    setState(State::Began);
  } else if (state() == State::Began || state() == State::Changed) {
    setState(State::Changed);
  }
}

void PanGestureRecognizer::touchesEnded(const TouchSet& touches, const Event&) {
  // The count still includes the lifting fingers: with two down and one lifting, 2 > 1 returns.
  if (numberOfTouches() > touches.size()) return;  // fingers still down
  if (state() == State::Possible) {
    setState(State::Failed);
  } else if (state() == State::Began || state() == State::Changed) {
    setState(State::Ended);
  }
}

Point PanGestureRecognizer::translationInView(const View* view) const {
  return vectorInView(view, centroid() - origin_);
}

void PanGestureRecognizer::setTranslation(Point translation, const View* view) {
  // Places the origin so that translationInView() now returns this translation; setting zero after
  // each read gives increments.
  origin_ = centroid() - vectorToWindow(view, translation);
}

Point PanGestureRecognizer::velocityInView(const View* view) const {
  return vectorInView(view, velocity_);
}

void PanGestureRecognizer::reset() {
  GestureRecognizer::reset();
  tracking_ = false;
  velocity_ = {};
}

}  // namespace platform::ui
