#pragma once
// Custom transitions between controllers: a presented controller's
// transitioning delegate hands out animators; an animator moves the views
// in the container and tells the context when it is done.

#include <functional>
#include <memory>

#include "platform/ui/Geometry.h"

namespace platform::ui {

class View;
class ViewController;

enum class TransitionKey { From, To };

class TransitionContext {
 public:
  TransitionContext(std::shared_ptr<View> container, std::shared_ptr<ViewController> from,
                    std::shared_ptr<ViewController> to, bool animated, std::function<void(bool)> onComplete);

  View& containerView() const { return *container_; }
  std::shared_ptr<ViewController> viewControllerForKey(TransitionKey key) const;
  std::shared_ptr<View> viewForKey(TransitionKey key) const;
  // Where the controller's view starts and ends (the container's bounds
  // for the controller coming in or staying; empty for one leaving).
  Rect initialFrameForViewController(const ViewController& vc) const;
  Rect finalFrameForViewController(const ViewController& vc) const;
  bool isAnimated() const { return animated_; }
  bool isInteractive() const { return false; }
  bool transitionWasCancelled() const { return cancelled_; }
  // Ends the transition; only the first call counts.
  void completeTransition(bool didComplete);
  bool isCompleted() const { return completed_; }
  // Runs after the owner's completion (internal: animationEnded).
  void setAfterComplete(std::function<void(bool)> f) { after_ = std::move(f); }

 private:
  std::shared_ptr<View> container_;
  std::shared_ptr<ViewController> from_;
  std::shared_ptr<ViewController> to_;
  bool animated_;
  bool cancelled_ = false;
  bool completed_ = false;
  std::function<void(bool)> onComplete_;
  std::function<void(bool)> after_;
};

class AnimatedTransitioning {
 public:
  virtual ~AnimatedTransitioning() = default;
  virtual double transitionDuration(const TransitionContext* context) const = 0;
  virtual void animateTransition(const std::shared_ptr<TransitionContext>& context) = 0;
  virtual void animationEnded(bool /*completed*/) {}
};

class TransitioningDelegate {
 public:
  virtual ~TransitioningDelegate() = default;
  virtual std::shared_ptr<AnimatedTransitioning> animationControllerForPresentedController(
      ViewController& /*presented*/, ViewController& /*presenting*/, ViewController& /*source*/) {
    return nullptr;
  }
  virtual std::shared_ptr<AnimatedTransitioning> animationControllerForDismissedController(
      ViewController& /*dismissed*/) {
    return nullptr;
  }
};

// Starts `animator` on `context`; the animator hears animationEnded after
// the context completes.
void runTransition(const std::shared_ptr<AnimatedTransitioning>& animator,
                   const std::shared_ptr<TransitionContext>& context);

// The platform's own transitions: a presented screen slides up from the
// bottom and back down; a pushed screen slides in from the right.
class SlideTransition : public AnimatedTransitioning {
 public:
  enum class Direction { Up, Down, FromRight, ToRight };
  explicit SlideTransition(Direction d) : direction_(d) {}
  double transitionDuration(const TransitionContext*) const override { return 0.3; }
  void animateTransition(const std::shared_ptr<TransitionContext>& context) override;

 private:
  Direction direction_;
};

}  // namespace platform::ui
