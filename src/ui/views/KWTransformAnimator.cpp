/*
 * Runs one transition in the direction held by presenting_, which has to be set before
 * animateTransition is called. Each direction sets its starting values directly, gives the end
 * values to a spring animation and tells the context from the animation's completion. A context
 * that is not animated gets its end state and completion within the same call. The fading view
 * comes from the context and the scaling one is transformView_; either may be null.
 */
#include "ui/views/KWTransformAnimator.h"

#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

namespace tolvan {

using platform::ui::AffineTransform;
using platform::ui::TransitionContext;
using platform::ui::TransitionKey;
using platform::ui::View;

void KWTransformAnimator::animateTransition(const std::shared_ptr<TransitionContext>& context) {
  if (presenting_)
    presentAnimated(context);
  else
    dismissAnimated(context);
}

std::shared_ptr<View> KWTransformAnimator::prepareIncomingView(TransitionContext& context) {
  auto to = context.viewControllerForKey(TransitionKey::To);
  if (!to) return nullptr;
  auto view = to->view();
  if (!view) return nullptr;
  auto& container = context.containerView();
  if (view->superview() != &container) container.addSubview(view);
  view->setAlpha(0);
  // A frame of {-20, 0, 500, 700} in a 375 by 667 container becomes {0, 0, 375, 667}.
  view->setFrame(container.bounds().intersection(view->frame()));
  return view;
}

void KWTransformAnimator::presentAnimated(const std::shared_ptr<TransitionContext>& context) {
  auto view = prepareIncomingView(*context);
  // The block captures this copy, so a later setTransformView cannot change which view is
  // animated.
  auto moving = transformView_;
  if (!context->isAnimated()) {
    if (view) view->setAlpha(1);
    if (moving) moving->setTransform(AffineTransform::identity());
    return context->completeTransition(true);
  }
  if (moving) moving->setTransform(AffineTransform::scale(0.7, 0.7));
  View::animateWithSpring(
      transitionDuration(context.get()), 0, kDamping, 0,
      [view, moving] {
        if (view) view->setAlpha(1);
        if (moving) moving->setTransform(AffineTransform::identity());
      },
      [context](bool) { context->completeTransition(true); });
}

void KWTransformAnimator::dismissAnimated(const std::shared_ptr<TransitionContext>& context) {
  auto from = context->viewControllerForKey(TransitionKey::From);
  // viewIfLoaded keeps a dismissal from creating a view just to fade it out.
  std::shared_ptr<View> view = from ? from->viewIfLoaded() : nullptr;
  auto moving = transformView_;
  if (!context->isAnimated()) {
    if (view) view->setAlpha(0);
    return context->completeTransition(true);
  }
  if (view) view->setAlpha(1);
  View::animateWithSpring(
      transitionDuration(context.get()), 0, kDamping, 0,
      [view, moving] {
        if (view) view->setAlpha(0);
        if (moving) moving->setTransform(AffineTransform::scale(0.9, 0.9));
      },
      [context](bool) { context->completeTransition(true); });
}

}  // namespace tolvan
