/*
 * Moves a sheet by its own height to show or remove it, fading the controller's view where asked.
 * Both directions set the starting state at once, then hand the end state to run, which picks the
 * spring or the plain animation and completes the transition when that ends. The end-state
 * closures hold shared pointers, so the views stay alive for as long as the closures do.
 */
#include "ui/views/KWFromBottomAnimator.h"

#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

namespace tolvan {

using platform::ui::AffineTransform;
using platform::ui::TransitionContext;
using platform::ui::TransitionKey;
using platform::ui::View;

void KWFromBottomAnimator::run(double duration, const std::function<void()>& changes,
                               const std::shared_ptr<TransitionContext>& context) const {
  auto done = [context](bool) { context->completeTransition(true); };
  if (animation_ == Animation::Spring)
    View::animateWithSpring(duration, 0, kDamping, 0, changes, done);
  else
    View::animate(duration, changes, done);
}

void KWFromBottomAnimator::presentAnimated(const std::shared_ptr<TransitionContext>& context) {
  auto view = prepareIncomingView(*context);
  auto moving = transformView();
  // Set outside the animation, so it is the starting point: a 300 high sheet starts 300 lower and
  // the closure brings it back to its place.
  if (moving) moving->setTransform(AffineTransform::translation(0, moving->frame().height()));
  run(
      transitionDuration(context.get()),
      [view, moving] {
        if (view) view->setAlpha(1);
        if (moving) moving->setTransform(AffineTransform::identity());
      },
      context);
}

void KWFromBottomAnimator::dismissAnimated(const std::shared_ptr<TransitionContext>& context) {
  auto from = context->viewControllerForKey(TransitionKey::From);
  // Asks only for a view that already exists; dismissing must not create one.
  std::shared_ptr<View> view = from ? from->viewIfLoaded() : nullptr;
  if (view) view->setAlpha(1);
  auto moving = transformView();
  // Read now: the distance is the view's height when the dismissal starts.
  const double distance = moving ? moving->frame().height() : 0;
  const bool fade = animation() == Animation::Spring;
  run(
      transitionDuration(context.get()),
      [view, moving, distance, fade] {
        if (view && fade) view->setAlpha(0);
        if (moving) moving->setTransform(AffineTransform::translation(0, distance));
      },
      context);
}

}  // namespace tolvan
