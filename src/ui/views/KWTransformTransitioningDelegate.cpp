/*
 * Gives one shared animator to both directions, setting its direction flag just before returning
 * it, so the flag fits the transition about to start. With no animator set, both methods return
 * null. The two static helpers answer a pop-up's orientation and status bar questions from its
 * presenting controller and fall back to fixed values when it has none.
 */
#include "ui/views/KWTransformTransitioningDelegate.h"

#include "platform/ui/ViewController.h"
#include "ui/views/KWTransformAnimator.h"

namespace tolvan {

std::shared_ptr<platform::ui::AnimatedTransitioning>
KWTransformTransitioningDelegate::animationControllerForPresentedController(platform::ui::ViewController&,
                                                                            platform::ui::ViewController&,
                                                                            platform::ui::ViewController&) {
  if (transformAnimator_) transformAnimator_->setIsPresenting(true);
  return transformAnimator_;
}

std::shared_ptr<platform::ui::AnimatedTransitioning>
KWTransformTransitioningDelegate::animationControllerForDismissedController(platform::ui::ViewController&) {
  if (transformAnimator_) transformAnimator_->setIsPresenting(false);
  return transformAnimator_;
}

uint32_t KWTransformTransitioningDelegate::presenterInterfaceOrientations(
    const platform::ui::ViewController& popup) {
  // The presenter is asked anew on each call, so the answer follows it when it changes.
  if (auto* p = popup.presentingViewController()) return p->supportedInterfaceOrientations();
  return platform::ui::InterfaceOrientationMaskPortrait;
}

platform::ui::StatusBarStyle KWTransformTransitioningDelegate::presenterStatusBarStyle(
    const platform::ui::ViewController& popup) {
  if (auto* p = popup.presentingViewController()) return p->preferredStatusBarStyle();
  return platform::ui::StatusBarStyle::Default;
}

}  // namespace tolvan
