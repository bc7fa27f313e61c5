#pragma once
// The transitioning delegate of the pop-ups (alert, action sheet, theme
// choice): one transform animator presents and dismisses them, and over their
// presenter they keep its orientations and status bar.

#include <cstdint>
#include <memory>

#include "platform/ui/ViewController.h"
#include "platform/ui/ViewControllerTransitioning.h"

namespace tolvan {

class KWTransformAnimator;

class KWTransformTransitioningDelegate : public platform::ui::TransitioningDelegate {
 public:
  std::shared_ptr<platform::ui::AnimatedTransitioning> animationControllerForPresentedController(
      platform::ui::ViewController& presented, platform::ui::ViewController& presenting,
      platform::ui::ViewController& source) override;
  std::shared_ptr<platform::ui::AnimatedTransitioning> animationControllerForDismissedController(
      platform::ui::ViewController& dismissed) override;

 protected:
  // Without one, the platform's own transition runs.
  void setTransformAnimator(std::shared_ptr<KWTransformAnimator> animator) {
    transformAnimator_ = std::move(animator);
  }

  // The presenter's, or portrait and the default style when nothing presents it.
  static uint32_t presenterInterfaceOrientations(const platform::ui::ViewController& popup);
  static platform::ui::StatusBarStyle presenterStatusBarStyle(const platform::ui::ViewController& popup);

 private:
  std::shared_ptr<KWTransformAnimator> transformAnimator_;
};

}  // namespace tolvan
