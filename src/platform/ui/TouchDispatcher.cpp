/*
 * Turns finger input on a window into calls on gesture recognizers and views, and settles which
 * recognizers may proceed. handle() keeps touches by finger id, gathers recognizers from the hit
 * view and its ancestors into arena_, and feeds those before the views. Recognizers ask for state
 * changes through request(); a start goes through tryBegin(), which ends in begin(), fail() or a
 * deferred state that is tried again when the recognizer it waits for fails. settle() clears out
 * finished recognizers once no finger is down. Loops that call out work on a copy of arena_,
 * because those calls can change it.
 */
#include "platform/ui/TouchDispatcher.h"

#include <algorithm>
#include <chrono>

#include "platform/foundation/Clock.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"

namespace platform::ui {

using State = GestureRecognizer::State;

namespace {
constexpr auto kMultiTapInterval = std::chrono::milliseconds(350);
constexpr double kMultiTapDistance = 45;

bool isTerminal(State s) {
  return s == State::Ended || s == State::Cancelled || s == State::Failed;
}
bool touchDispatcherIsActive(State s) {
  return s == State::Began || s == State::Changed;
}
}  // namespace

TouchDispatcher::TouchDispatcher(Window* window) : window_(window) {}

TouchDispatcher::~TouchDispatcher() {
  // Recognizers are shared and may outlive the dispatcher, so their pointers back to it are
  // cleared.
  for (auto& r : arena_) r->setDispatcher(nullptr);
}

// Walks from the touched view outwards, so inner recognizers stand earlier in the arena and get
// their touches first. One that is already there, for instance from a first tap, is not added
// twice.
void TouchDispatcher::gather(const std::shared_ptr<Touch>& touch) {
  for (View* v = touch->view(); v; v = v->superview()) {
    for (const auto& r : v->gestureRecognizers()) {
      if (std::find(arena_.begin(), arena_.end(), r) != arena_.end()) continue;
      if (!r->isEnabled() || r->state() != State::Possible || !r->shouldReceive(*touch)) continue;
      r->setDispatcher(this);
      arena_.push_back(r);
    }
  }
}

// New touches are matched by view, since the recognizer does not track them yet. In later phases
// its own tracked list decides, so a finger stays with it wherever it moves.
TouchSet TouchDispatcher::touchesFor(const GestureRecognizer& r, const TouchSet& touches) const {
  TouchSet out;
  for (const auto& t : touches) {
    if (t->phase() == TouchPhase::Began) {
      View* v = t->view();
      if (v && r.view() && (v == r.view() || v->isDescendantOf(r.view()))) out.push_back(t);
    } else if (std::find(r.touches().begin(), r.touches().end(), t) != r.touches().end()) {
      out.push_back(t);
    }
  }
  return out;
}

void TouchDispatcher::handle(TouchPhase phase, const std::vector<std::pair<int, Point>>& fingers) {
  MonoTime now = clock().monotonicNow();
  TouchSet changed;
  if (phase == TouchPhase::Began && active_.empty()) {
    // A new sequence: recognizers still waiting from the last one fail unless
    // the new touches reach them again (a second tap).
    viewTouchesCancelled_ = false;
    viewTouches_.clear();
  }
  for (const auto& [id, p] : fingers) {
    if (phase == TouchPhase::Began) {
      if (active_.count(id)) continue;
      auto t = std::make_shared<Touch>();
      t->window_ = window_;
      t->location_ = t->previous_ = p;
      t->timestamp_ = now;
      t->phase_ = TouchPhase::Began;
      // A finger that hits no view stays in active_ with an empty view: it gathers no recognizers
      // and is skipped on delivery to views.
      if (View* hit = window_->hitTest(window_->convertPointFrom(p, nullptr)))
        t->view_ = platform::weakSelf(hit);
      // Time and distance run from where and when the last finger lifted. A touch 300 ms later and
      // 20 away raises the count from 1 to 2; after 400 ms it starts again at 1.
      bool again = lastTapCount_ > 0 && now - lastTapTime_ <= kMultiTapInterval &&
                   p.distanceTo(lastTapPoint_) <= kMultiTapDistance;
      t->tapCount_ = again ? lastTapCount_ + 1 : 1;
      active_[id] = t;
      changed.push_back(t);
      gather(t);
    } else {
      auto it = active_.find(id);
      if (it == active_.end()) continue;
      auto& t = it->second;
      t->previous_ = t->location_;
      t->location_ = p;
      t->timestamp_ = now;
      t->phase_ = phase;
      changed.push_back(t);
      if (phase == TouchPhase::Ended) {
        lastTapTime_ = now;
        lastTapPoint_ = p;
        lastTapCount_ = t->tapCount_;
      }
    }
  }
  if (changed.empty()) return;
  if (phase == TouchPhase::Began) {
    // Recognizers left waiting from an earlier sequence that these touches do not reach fail.
    auto arena = arena_;
    for (auto& r : arena) {
      if (r->state() == State::Possible && touchesFor(*r, changed).empty() && r->touches().empty()) fail(*r);
    }
  }

  Event event;
  event.timestamp = now;
  // Built while lifted or cancelled fingers are still in active_, so the event includes them.
  for (const auto& [id, t] : active_) event.allTouches.push_back(t);

  // Recognizers call request() from inside these callbacks; while the depth is above zero settle()
  // leaves the arena as it is.
  ++depth_;
  auto arena = arena_;
  for (auto& r : arena) {
    // Checked again at each turn, since a recognizer called earlier in the loop may have made this
    // one fail or leave.
    if (isTerminal(r->state()) || r->dispatcher() != this) continue;
    TouchSet ts = touchesFor(*r, changed);
    if (ts.empty()) continue;
    switch (phase) {
      case TouchPhase::Began:
        // Tracked before the call so that the recognizer already finds the touches in its list; at
        // the end they are forgotten only after the call, for the same reason.
        r->trackTouches(ts);
        r->touchesBegan(ts, event);
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        r->trackTouches({});
        r->touchesMoved(ts, event);
        break;
      case TouchPhase::Ended:
        r->touchesEnded(ts, event);
        r->forgetTouches(ts);
        break;
      case TouchPhase::Cancelled:
        r->touchesCancelled(ts, event);
        r->forgetTouches(ts);
        break;
    }
  }
  bool delayed = phase == TouchPhase::Began && std::any_of(arena_.begin(), arena_.end(), [](const auto& r) {
                   return r->delaysTouchesBegan() && r->state() == State::Possible;
                 });
  // Views come after the recognizers, so a gesture that starts on this very input can keep it from
  // them.
  if (!viewTouchesCancelled_ && !delayed) deliverToViews(phase, changed, event);
  --depth_;

  if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
    for (const auto& [id, p] : fingers) active_.erase(id);
  }
  settle();
}

// Two fingers in one view arrive as one call with two touches. The grouping holds the views
// strongly, so they last through the callbacks.
void TouchDispatcher::deliverToViews(TouchPhase phase, const TouchSet& touches, const Event& event) {
  // One call per view, with that view's touches.
  std::vector<std::pair<std::shared_ptr<View>, TouchSet>> byView;
  for (const auto& t : touches) {
    auto v = t->view_.lock();
    if (!v) continue;
    auto it = std::find_if(byView.begin(), byView.end(), [&](const auto& e) { return e.first == v; });
    if (it == byView.end()) {
      byView.push_back({v, {t}});
    } else {
      it->second.push_back(t);
    }
  }
  for (auto& [v, ts] : byView) {
    switch (phase) {
      case TouchPhase::Began:
        // Recorded before the call, so that a cancellation set off from within it reaches these
        // touches. On end or cancel they are removed first, so that they are not cancelled
        // afterwards.
        for (auto& t : ts) viewTouches_.push_back(t);
        v->touchesBegan(ts, event);
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        v->touchesMoved(ts, event);
        break;
      case TouchPhase::Ended:
        for (auto& t : ts) std::erase(viewTouches_, t);
        v->touchesEnded(ts, event);
        break;
      case TouchPhase::Cancelled:
        for (auto& t : ts) std::erase(viewTouches_, t);
        v->touchesCancelled(ts, event);
        break;
    }
  }
}

void TouchDispatcher::cancelViewTouches() {
  // The flag stops handle() from delivering to views until a new sequence begins with no finger
  // down. It is set and the list emptied before any view is called, so a nested call finds nothing
  // left to cancel.
  viewTouchesCancelled_ = true;
  TouchSet touches = std::move(viewTouches_);
  viewTouches_.clear();
  Event event;
  event.timestamp = clock().monotonicNow();
  for (const auto& [id, t] : active_) event.allTouches.push_back(t);
  for (auto& t : touches) {
    if (auto v = t->view_.lock()) v->touchesCancelled({t}, event);
  }
}

void TouchDispatcher::cancelAll() {
  // Copied first, because handle() erases from active_ as the touches are cancelled.
  std::vector<std::pair<int, Point>> fingers;
  for (const auto& [id, t] : active_) fingers.emplace_back(id, t->location_);
  if (!fingers.empty()) handle(TouchPhase::Cancelled, fingers);
}

// Starting from Possible has to pass tryBegin(), or is stored if the recognizer is already
// waiting. Later changes are applied directly, and a recognizer that has finished ignores
// everything but a request to fail.
void TouchDispatcher::request(GestureRecognizer& r, State s) {
  State cur = r.state();
  if (cur == State::Possible && (s == State::Began || s == State::Ended)) {
    if (r.isWaitingForFailure()) {
      r.setDeferred(s);
      return;
    }
    tryBegin(r, s);
  } else if (s == State::Failed) {
    fail(r);
  } else if (!isTerminal(cur)) {
    r.applyState(s);
  }
  settle();
}

// Returns true if the recognizer started. False means that it failed or that its state was
// deferred, to be tried again later.
bool TouchDispatcher::tryBegin(GestureRecognizer& r, State s) {
  if (!r.askShouldBegin()) {
    fail(r);
    return false;
  }
  // A tap on an enabled control belongs to the control, not to the taps of its ancestors.
  if (auto* tap = dynamic_cast<TapGestureRecognizer*>(&r)) {
    for (const auto& t : r.touches().empty() ? TouchSet{} : r.touches()) {
      // Asks the views from the touched one up to, but not including, the recognizer's own view.
      for (View* v = t->view(); v && v != r.view(); v = v->superview()) {
        if (v->claimsTapsFromAncestors(*tap)) {
          fail(r);
          return false;
        }
      }
    }
    if (r.touches().empty()) {
      for (const auto& t : viewTouches_) {
        for (View* v = t->view(); v && v != r.view(); v = v->superview()) {
          if (v->claimsTapsFromAncestors(*tap)) {
            fail(r);
            return false;
          }
        }
      }
    }
  }
  auto arena = arena_;
  for (auto& o : arena) {
    // A gesture already under way wins over a newcomer that may not run beside it.
    if (o.get() != &r && touchDispatcherIsActive(o->state()) && !r.canRecognizeWith(*o)) {
      fail(r);
      return false;
    }
  }
  for (auto& o : arena) {
    if (o.get() == &r || !r.requiresFailureOf(*o)) continue;
    // A single tap that requires a double tap to fail waits here with Ended stored; when the
    // double tap fails, fail() takes that state out and tries again. If the other one has started
    // or ended, this one fails instead; if it failed or was cancelled, it is no obstacle.
    if (o->state() == State::Possible) {
      r.setDeferred(s);
      return false;
    }
    if (touchDispatcherIsActive(o->state()) || o->state() == State::Ended) {
      fail(r);
      return false;
    }
  }
  begin(r, s);
  return true;
}

void TouchDispatcher::begin(GestureRecognizer& r, State s) {
  // Applying the state can run code that releases the recognizer, so it is held until the end.
  auto keep = platform::weakSelf(&r).lock();
  r.applyState(s);
  auto arena = arena_;
  for (auto& o : arena) {
    if (o.get() != &r && o->state() == State::Possible && !r.canRecognizeWith(*o)) fail(*o);
  }
  if (r.cancelsTouchesInView() && !viewTouchesCancelled_) cancelViewTouches();
}

// The early return ends the recursion when recognizers bring each other down. The stored state is
// dropped before Failed is applied, so it cannot start the recognizer later.
void TouchDispatcher::fail(GestureRecognizer& r) {
  if (r.state() == State::Failed) return;
  auto keep = platform::weakSelf(&r).lock();
  r.takeDeferred();
  r.applyState(State::Failed);
  // Recognizers waiting for this one to fail may go ahead now.
  auto arena = arena_;
  for (auto& o : arena) {
    if (o.get() == &r || !o->isWaitingForFailure() || !o->requiresFailureOf(r)) continue;
    // Taken out before trying, as tryBegin() stores it again if another required recognizer is
    // still undecided.
    auto s = o->takeDeferred();
    if (s) tryBegin(*o, *s);
  }
}

void TouchDispatcher::forget(GestureRecognizer& r) {
  auto it = std::find_if(arena_.begin(), arena_.end(), [&](const auto& x) { return x.get() == &r; });
  if (it == arena_.end()) return;
  // Removed before the waiting ones are tried, because tryBegin() looks for obstacles in arena_
  // and must not find this one.
  arena_.erase(it);
  r.setDispatcher(nullptr);
  // Whoever waited for it to fail need not wait any longer.
  auto arena = arena_;
  for (auto& o : arena) {
    if (!o->isWaitingForFailure() || !o->requiresFailureOf(r)) continue;
    auto s = o->takeDeferred();
    if (s) tryBegin(*o, *s);
  }
}

// Runs only between sequences. Recognizers still in Possible stay in the arena, which lets a
// double tap wait for its second touch; those that finished or lost their view are released and
// reset.
void TouchDispatcher::settle() {
  if (!active_.empty() || depth_ > 0) return;
  auto arena = arena_;
  for (auto& r : arena) {
    bool gone = r->view() == nullptr;
    if (gone || isTerminal(r->state())) {
      std::erase(arena_, r);
      r->setDispatcher(nullptr);
      r->reset();
    }
  }
}

}  // namespace platform::ui
