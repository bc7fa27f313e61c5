#pragma once
// The grow-and-fade transition of the app's modal pop-ups: presenting fades
// the presented view in while `transformView` grows from 0.7 to full size;
// dismissing fades it out while `transformView` shrinks to 0.9. Both take
// 0.5 s as a spring (damping 0.7), and the transition completes as finished
// whatever the animation reports. A transition asked for without animation
// ends at once (shown, or gone). Pop-ups, alerts and action sheets return
// one from their transitioning delegate; subclasses replace the directions.

#include <memory>

#include "platform/ui/Forward.h"
#include "platform/ui/ViewControllerTransitioning.h"

namespace tolvan {

class KWTransformAnimator : public platform::ui::AnimatedTransitioning {
 public:
  static constexpr double kDuration = 0.5;
  static constexpr double kDamping = 0.7;

  bool isPresenting() const { return presenting_; }
  void setIsPresenting(bool v) { presenting_ = v; }
  const std::shared_ptr<platform::ui::View>& transformView() const { return transformView_; }
  void setTransformView(std::shared_ptr<platform::ui::View> v) { transformView_ = std::move(v); }

  double transitionDuration(const platform::ui::TransitionContext*) const override { return kDuration; }
  void animateTransition(const std::shared_ptr<platform::ui::TransitionContext>& context) override;

 protected:
  virtual void presentAnimated(const std::shared_ptr<platform::ui::TransitionContext>& context);
  virtual void dismissAnimated(const std::shared_ptr<platform::ui::TransitionContext>& context);
  // Adds the destination view to the container, transparent and inside the
  // container's bounds; returns it (null when there is none).
  static std::shared_ptr<platform::ui::View> prepareIncomingView(platform::ui::TransitionContext& context);

 private:
  bool presenting_ = false;
  std::shared_ptr<platform::ui::View> transformView_;
};

}  // namespace tolvan
