/*
 * Holds the state, touches and actions that concrete recognizers share. A subclass reports a state
 * through setState, which passes it to the dispatcher if there is one; applyState then stores the
 * outcome and fires the actions. The questions about failing, beginning and recognizing together
 * combine the recognizer's own settings with the answers of delegates and the view. reset()
 * prepares for the next sequence without telling the actions.
 */
#include "platform/ui/GestureRecognizer.h"

#include <algorithm>

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/TouchDispatcher.h"
#include "platform/ui/View.h"

namespace platform::ui {

GestureRecognizer::GestureRecognizer() = default;

GestureRecognizer::~GestureRecognizer() {
  if (dispatcher_) dispatcher_->forget(*this);
}

void GestureRecognizer::addAction(Action action) {
  actions_.push_back(std::move(action));
}

void GestureRecognizer::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!enabled) {
    if (state_ == State::Began || state_ == State::Changed) {
      // Applied before the reset, so the actions still see Cancelled and the tracked touches.
      applyState(State::Cancelled);
    }
    if (dispatcher_) dispatcher_->forget(*this);
    reset();
  }
}

void GestureRecognizer::requireGestureRecognizerToFail(const std::shared_ptr<GestureRecognizer>& other) {
  // Held weakly: a recognizer that has been destroyed no longer matches in requiresFailureOf.
  // Waiting for oneself could never end, so that is ignored.
  if (other && other.get() != this) requiredToFail_.push_back(other);
}

void GestureRecognizer::setView(View* v) {
  if (view_ == v) return;
  // Pending work belongs to the old view and is dropped before the pointer changes.
  if (dispatcher_) dispatcher_->forget(*this);
  view_ = v;
  reset();
}

Point GestureRecognizer::centroid() const {
  // Lets an action ask for the location after the last finger has lifted.
  if (touches_.empty()) return lastCentroid_;
  Point sum;
  for (const auto& t : touches_) sum = sum + t->windowLocation();
  double n = static_cast<double>(touches_.size());
  return {sum.x / n, sum.y / n};
}

Point GestureRecognizer::locationInView(const View* view) const {
  Point p = centroid();
  return view ? view->convertPointFrom(p, nullptr) : p;
}

Point GestureRecognizer::locationOfTouch(size_t index, const View* view) const {
  if (index >= touches_.size()) return locationInView(view);
  return touches_[index]->locationInView(view);
}

// Only cancellation has a default effect; a subclass that overrides it must settle the state
// itself or call this one.
void GestureRecognizer::touchesBegan(const TouchSet&, const Event&) {}
void GestureRecognizer::touchesMoved(const TouchSet&, const Event&) {}
void GestureRecognizer::touchesEnded(const TouchSet&, const Event&) {}
void GestureRecognizer::touchesCancelled(const TouchSet&, const Event&) {
  if (state_ == State::Began || state_ == State::Changed) {
    setState(State::Cancelled);
  } else if (state_ == State::Possible) {
    setState(State::Failed);
  }
}

void GestureRecognizer::reset() {
  state_ = State::Possible;
  deferred_.reset();
  touches_.clear();
}

void GestureRecognizer::trackTouches(const TouchSet& touches) {
  for (const auto& t : touches) {
    if (std::find(touches_.begin(), touches_.end(), t) == touches_.end()) touches_.push_back(t);
  }
  lastCentroid_ = centroid();
}

void GestureRecognizer::forgetTouches(const TouchSet& touches) {
  // Must come before the erase, so the remembered point still includes the lifted fingers.
  lastCentroid_ = centroid();
  for (const auto& t : touches) std::erase(touches_, t);
}

bool GestureRecognizer::requiresFailureOf(GestureRecognizer& other) {
  for (const auto& w : requiredToFail_) {
    if (w.lock().get() == &other) return true;
  }
  if (auto d = delegate(); d && d->shouldRequireFailureOf(*this, other)) return true;
  if (auto d = other.delegate(); d && d->shouldBeRequiredToFailBy(other, *this)) return true;
  return false;
}

// The delegate is asked first, and its refusal spares the view the question. Either can veto.
bool GestureRecognizer::askShouldBegin() {
  if (auto d = delegate(); d && !d->gestureRecognizerShouldBegin(*this)) return false;
  if (view_ && !view_->gestureRecognizerShouldBegin(*this)) return false;
  return true;
}

// One consenting delegate, on either side, is enough.
bool GestureRecognizer::canRecognizeWith(GestureRecognizer& other) {
  if (auto d = delegate(); d && d->shouldRecognizeSimultaneously(*this, other)) return true;
  if (auto d = other.delegate(); d && d->shouldRecognizeSimultaneously(other, *this)) return true;
  return false;
}

bool GestureRecognizer::shouldReceive(const Touch& touch) {
  if (!enabled_) return false;
  if (auto d = delegate(); d && !d->gestureRecognizerShouldReceiveTouch(*this, touch)) return false;
  return true;
}

// Clears the stored state as it hands it out, so a deferred recognition is taken once.
std::optional<GestureRecognizer::State> GestureRecognizer::takeDeferred() {
  auto d = deferred_;
  deferred_.reset();
  return d;
}

void GestureRecognizer::setState(State s) {
  // Changed may repeat, since each movement is news; other repeats are dropped.
  if (s == state_ && s != State::Changed) return;
  if (dispatcher_) {
    dispatcher_->request(*this, s);
  } else if (s == State::Began || s == State::Ended) {
    // The question is put only when leaving Possible, so a gesture that began is not asked again
    // when it ends.
    if (state_ == State::Possible && !askShouldBegin()) {
      applyState(State::Failed);
    } else {
      applyState(s);
    }
  } else {
    applyState(s);
  }
}

void GestureRecognizer::applyState(State s) {
  state_ = s;
  // Failing and returning to Possible are silent.
  if (s != State::Failed && s != State::Possible) fireActions();
}

void GestureRecognizer::fireActions() {
  // Keep this alive and iterate a copy: an action may remove the recognizer.
  auto self = platform::sharedSelf(this);
  auto actions = actions_;
  for (auto& a : actions) a(*this);
}

}  // namespace platform::ui
