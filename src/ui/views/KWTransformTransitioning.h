#pragma once
// A presented screen that is its own transitioning delegate: presenting and
// dismissing both run the screen's one animator (a KWTransformAnimator of
// type A), told which way it goes. The screen sets the animator's views
// when its own are made; `animator()` is the screen's for that and tests.

#include <memory>

#include "platform/ui/ViewControllerTransitioning.h"
#include "ui/views/KWTransformAnimator.h"

namespace tolvan {

template <class A = KWTransformAnimator>
class KWTransformTransitioning : public platform::ui::TransitioningDelegate {
 public:
  const std::shared_ptr<A>& animator() const { return animator_; }

  std::shared_ptr<platform::ui::AnimatedTransitioning> animationControllerForPresentedController(
      platform::ui::ViewController&, platform::ui::ViewController&, platform::ui::ViewController&) override {
    animator_->setIsPresenting(true);
    return animator_;
  }
  std::shared_ptr<platform::ui::AnimatedTransitioning> animationControllerForDismissedController(
      platform::ui::ViewController&) override {
    animator_->setIsPresenting(false);
    return animator_;
  }

 protected:
  KWTransformTransitioning() : animator_(std::make_shared<A>()) {}

 private:
  std::shared_ptr<A> animator_;
};

}  // namespace tolvan
