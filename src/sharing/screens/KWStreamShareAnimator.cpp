/*
 * Runs both directions of the sheet's transition as one spring each, animating the sheet's alpha
 * and, only when shareMode() is 1, the panel's position too. The sheet is found through the
 * transition context: under the To key when presenting, under From when dismissing.
 */
#include "sharing/screens/KWStreamShareAnimator.h"

#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "sharing/screens/KWStreamShareViewController.h"

namespace tolvan {
namespace {

void springAnimate(double duration, const std::function<void()>& changes,
                   const std::shared_ptr<platform::ui::TransitionContext>& context) {
  // The finished flag is ignored, so the transition is completed even if the spring was cut short.
  // Capturing the context keeps it alive until then.
  platform::ui::View::animateWithSpring(duration, 0, KWTransformAnimator::kDamping, 0, changes,
                                        [context](bool) { context->completeTransition(true); });
}

}  // namespace

void KWStreamShareAnimator::presentAnimated(const std::shared_ptr<platform::ui::TransitionContext>& context) {
  auto view = prepareIncomingView(*context);
  auto sheet = std::dynamic_pointer_cast<KWStreamShareViewController>(
      context->viewControllerForKey(platform::ui::TransitionKey::To));
  const bool panel = sheet && sheet->shareMode() == 1;
  // Must come before the spring starts, so that layoutAlert() inside it has a hidden position to
  // move from.
  if (panel) sheet->hideAlertForAnimation();
  springAnimate(
      transitionDuration(context.get()),
      [view, sheet, panel] {
        if (view) view->setAlpha(1);
        if (panel) sheet->layoutAlert();
      },
      context);
}

void KWStreamShareAnimator::dismissAnimated(const std::shared_ptr<platform::ui::TransitionContext>& context) {
  auto sheet = std::dynamic_pointer_cast<KWStreamShareViewController>(
      context->viewControllerForKey(platform::ui::TransitionKey::From));
  // viewIfLoaded() avoids loading a view merely to fade it out.
  auto view = sheet ? sheet->viewIfLoaded() : nullptr;
  const bool panel = sheet && sheet->shareMode() == 1;
  springAnimate(
      transitionDuration(context.get()),
      [view, sheet, panel] {
        if (view) view->setAlpha(0);
        if (panel) sheet->hideAlertForAnimation();
      },
      context);
}

}  // namespace tolvan
