#pragma once
// Recognizers turn touch sequences into taps, presses, pans and the like.
// They see a view's touches before the view does; the window's touch
// dispatcher runs them, settles which one wins (require-to-fail, delegate
// questions, simultaneous recognition) and sends the actions.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/Geometry.h"
#include "platform/ui/Touch.h"

namespace platform::ui {

class View;
class GestureRecognizer;
class TouchDispatcher;

class GestureRecognizerDelegate {
 public:
  virtual ~GestureRecognizerDelegate() = default;
  virtual bool gestureRecognizerShouldBegin(GestureRecognizer&) { return true; }
  virtual bool gestureRecognizerShouldReceiveTouch(GestureRecognizer&, const Touch&) { return true; }
  virtual bool shouldRecognizeSimultaneously(GestureRecognizer&, GestureRecognizer& /*other*/) {
    return false;
  }
  virtual bool shouldRequireFailureOf(GestureRecognizer&, GestureRecognizer& /*other*/) { return false; }
  virtual bool shouldBeRequiredToFailBy(GestureRecognizer&, GestureRecognizer& /*other*/) { return false; }
};

class GestureRecognizer : public std::enable_shared_from_this<GestureRecognizer> {
 public:
  enum class State { Possible, Began, Changed, Ended, Cancelled, Failed };
  static constexpr State Recognized = State::Ended;
  using Action = std::function<void(GestureRecognizer&)>;

  GestureRecognizer();
  virtual ~GestureRecognizer();
  GestureRecognizer(const GestureRecognizer&) = delete;
  GestureRecognizer& operator=(const GestureRecognizer&) = delete;

  virtual const char* className() const { return "GestureRecognizer"; }

  // Runs on each change of state that the recognizer reports (recognized,
  // began, changed, ended, cancelled).
  void addAction(Action action);
  // The action runs only while `owner` is alive.
  template <class Owner>
  void addTarget(const std::shared_ptr<Owner>& owner,
                 std::function<void(Owner&, GestureRecognizer&)> action) {
    std::weak_ptr<Owner> weak = owner;
    addAction([weak, action = std::move(action)](GestureRecognizer& g) {
      if (auto strong = weak.lock()) action(*strong, g);
    });
  }
  void removeAllActions() { actions_.clear(); }

  View* view() const { return view_; }
  State state() const { return state_; }
  bool isEnabled() const { return enabled_; }
  // Disabling cancels a gesture in progress.
  void setEnabled(bool enabled);
  bool cancelsTouchesInView() const { return cancelsTouchesInView_; }
  void setCancelsTouchesInView(bool v) { cancelsTouchesInView_ = v; }
  bool delaysTouchesBegan() const { return delaysTouchesBegan_; }
  void setDelaysTouchesBegan(bool v) { delaysTouchesBegan_ = v; }

  void setDelegate(std::weak_ptr<GestureRecognizerDelegate> d) { delegate_ = std::move(d); }
  std::shared_ptr<GestureRecognizerDelegate> delegate() const { return delegate_.lock(); }

  // This recognizer recognizes only once `other` has failed.
  void requireGestureRecognizerToFail(const std::shared_ptr<GestureRecognizer>& other);

  // The centroid of the current touches, in `view`'s coordinates.
  Point locationInView(const View* view) const;
  size_t numberOfTouches() const { return touches_.size(); }
  Point locationOfTouch(size_t index, const View* view) const;

  // Called by the touch dispatcher.
  virtual void touchesBegan(const TouchSet& touches, const Event& event);
  virtual void touchesMoved(const TouchSet& touches, const Event& event);
  virtual void touchesEnded(const TouchSet& touches, const Event& event);
  virtual void touchesCancelled(const TouchSet& touches, const Event& event);
  // Back to Possible, forgetting the touches.
  virtual void reset();

  // Internal: set by View when attached.
  void setView(View* v);
  void setDispatcher(TouchDispatcher* d) { dispatcher_ = d; }
  TouchDispatcher* dispatcher() const { return dispatcher_; }
  bool requiresFailureOf(GestureRecognizer& other);
  bool askShouldBegin();
  bool canRecognizeWith(GestureRecognizer& other);
  bool shouldReceive(const Touch& touch);
  // Internal: applies a state decided by the dispatcher, firing the actions.
  void applyState(State s);
  bool isWaitingForFailure() const { return deferred_.has_value(); }
  std::optional<State> takeDeferred();
  void setDeferred(State s) { deferred_ = s; }
  const TouchSet& touches() const { return touches_; }

 protected:
  // Subclasses report what they see; the dispatcher decides what happens.
  void setState(State s);
  // The centroid of the tracked touches in window coordinates (the last one
  // seen once they have ended).
  Point centroid() const;

 private:
  friend class TouchDispatcher;
  void trackTouches(const TouchSet& touches);
  void forgetTouches(const TouchSet& touches);
  void fireActions();
  Point lastCentroid_;

  View* view_ = nullptr;
  TouchDispatcher* dispatcher_ = nullptr;
  State state_ = State::Possible;
  std::optional<State> deferred_;
  bool enabled_ = true;
  bool cancelsTouchesInView_ = true;
  bool delaysTouchesBegan_ = false;
  std::vector<Action> actions_;
  std::weak_ptr<GestureRecognizerDelegate> delegate_;
  std::vector<std::weak_ptr<GestureRecognizer>> requiredToFail_;
  TouchSet touches_;
};

}  // namespace platform::ui
