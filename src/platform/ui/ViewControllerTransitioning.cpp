/*
 * Runs a transition between two controllers through one context object that an animator works on
 * and then completes. runTransition ties the animator's animationEnded to the context and starts
 * it; completeTransition then calls the owner's callback first and the animator's second. The
 * slide moves a single view, the one coming in or the one leaving, and never adds it to the
 * container, so the owner must have placed it there.
 */
#include "platform/ui/ViewControllerTransitioning.h"

#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

namespace platform::ui {

TransitionContext::TransitionContext(std::shared_ptr<View> container, std::shared_ptr<ViewController> from,
                                     std::shared_ptr<ViewController> to, bool animated,
                                     std::function<void(bool)> onComplete)
    : container_(std::move(container)),
      from_(std::move(from)),
      to_(std::move(to)),
      animated_(animated),
      onComplete_(std::move(onComplete)) {}

std::shared_ptr<ViewController> TransitionContext::viewControllerForKey(TransitionKey key) const {
  return key == TransitionKey::From ? from_ : to_;
}

std::shared_ptr<View> TransitionContext::viewForKey(TransitionKey key) const {
  auto vc = viewControllerForKey(key);
  // view() loads on first use, so asking for a key can run that controller's viewDidLoad.
  return vc ? vc->view() : nullptr;
}

Rect TransitionContext::initialFrameForViewController(const ViewController& vc) const {
  if (&vc == from_.get()) return container_->bounds();
  return {};
}

Rect TransitionContext::finalFrameForViewController(const ViewController& vc) const {
  if (&vc == to_.get()) return container_->bounds();
  return {};
}

void TransitionContext::completeTransition(bool didComplete) {
  if (completed_) return;
  // Set before the callbacks run, so one that completes the context again returns at once. They
  // sit in locals because the first may release the last reference to this context.
  completed_ = true;
  cancelled_ = !didComplete;
  auto done = std::move(onComplete_);
  auto after = std::move(after_);
  if (done) done(didComplete);
  if (after) after(didComplete);
}

void runTransition(const std::shared_ptr<AnimatedTransitioning>& animator,
                   const std::shared_ptr<TransitionContext>& context) {
  // Hooked up before the start, since an animator may complete inside animateTransition, as the
  // slide does without a view to move.
  context->setAfterComplete([animator](bool completed) { animator->animationEnded(completed); });
  animator->animateTransition(context);
}

void SlideTransition::animateTransition(const std::shared_ptr<TransitionContext>& context) {
  View& container = context->containerView();
  auto from = context->viewForKey(TransitionKey::From);
  auto to = context->viewForKey(TransitionKey::To);
  Rect b = container.bounds();
  bool incoming = direction_ == Direction::Up || direction_ == Direction::FromRight;
  View* moving = incoming ? to.get() : from.get();
  // In a 375 by 667 container, Up and Down use y = 667 and the sideways directions x = 375, just
  // past the edge.
  Rect offscreen = (direction_ == Direction::Up || direction_ == Direction::Down) ? b.offsetBy(0, b.height())
                                                                                  : b.offsetBy(b.width(), 0);
  if (!moving) {
    context->completeTransition(true);
    return;
  }
  if (incoming) moving->setFrame(offscreen);
  auto keep = context;
  View::animate(
      transitionDuration(context.get()),
      [moving, incoming, offscreen, b] { moving->setFrame(incoming ? b : offscreen); },
      [keep](bool) { keep->completeTransition(true); });
}

}  // namespace platform::ui
