#pragma once
// A presentation that grows the presented screen out of a rectangle (fading
// in) and shrinks it back into it (fading out), over half a second.

#include "platform/ui/Geometry.h"
#include "platform/ui/ViewControllerTransitioning.h"

namespace tolvan {

class KWViewControllerAnimator : public platform::ui::AnimatedTransitioning {
 public:
  bool isPresenting() const { return isPresenting_; }
  void setIsPresenting(bool presenting) { isPresenting_ = presenting; }
  // In the container view's coordinates.
  const platform::ui::Rect& triggerRect() const { return triggerRect_; }
  void setTriggerRect(const platform::ui::Rect& rect) { triggerRect_ = rect; }

  double transitionDuration(const platform::ui::TransitionContext* context) const override;
  void animateTransition(const std::shared_ptr<platform::ui::TransitionContext>& context) override;
  void presentAnimated(const std::shared_ptr<platform::ui::TransitionContext>& context);
  void dismissAnimated(const std::shared_ptr<platform::ui::TransitionContext>& context);

 private:
  bool isPresenting_ = false;
  platform::ui::Rect triggerRect_;
};

}  // namespace tolvan
