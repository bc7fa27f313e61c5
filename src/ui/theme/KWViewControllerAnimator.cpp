/*
 * Animates a view between the trigger rectangle and its full frame, with the direction chosen by
 * isPresenting_. Both directions end in completeTransition(true), at once if the context has no
 * view and otherwise when the animation finishes.
 */
#include "ui/theme/KWViewControllerAnimator.h"

#include "platform/ui/View.h"

namespace tolvan {

using platform::ui::TransitionContext;
using platform::ui::TransitionKey;
using platform::ui::View;

double KWViewControllerAnimator::transitionDuration(const TransitionContext*) const {
  return 0.5;
}

void KWViewControllerAnimator::animateTransition(const std::shared_ptr<TransitionContext>& context) {
  if (isPresenting_)
    presentAnimated(context);
  else
    dismissAnimated(context);
}

void KWViewControllerAnimator::presentAnimated(const std::shared_ptr<TransitionContext>& context) {
  auto view = context->viewForKey(TransitionKey::To);
  if (!view) {
    context->completeTransition(true);
    return;
  }
  context->containerView().addSubview(view);
  // Must be read before the frame is set to the trigger rectangle, or the view would have nothing
  // to grow to.
  const auto finalFrame = view->frame();
  view->setAlpha(0);
  view->setFrame(triggerRect_);
  // Lays the subviews out at the small size first, so that they grow with the view instead of
  // starting at their final places.
  view->layoutIfNeeded();
  View::animate(
      transitionDuration(context.get()),
      [view, finalFrame] {
        view->setAlpha(1);
        view->setFrame(finalFrame);
        view->layoutIfNeeded();
      },
      [context](bool) { context->completeTransition(true); });
}

void KWViewControllerAnimator::dismissAnimated(const std::shared_ptr<TransitionContext>& context) {
  auto view = context->viewForKey(TransitionKey::From);
  if (!view) {
    context->completeTransition(true);
    return;
  }
  view->setAlpha(1);
  // Copied so that the closure does not depend on the animator or on a later setTriggerRect.
  const auto target = triggerRect_;
  View::animate(
      transitionDuration(context.get()),
      [view, target] {
        view->setAlpha(0);
        view->setFrame(target);
        view->layoutIfNeeded();
      },
      [context](bool) { context->completeTransition(true); });
}

}  // namespace tolvan
