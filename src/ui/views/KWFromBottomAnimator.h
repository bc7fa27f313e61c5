#pragma once
// The transition of the bottom sheets: presenting fades the presented view in
// while `transformView` rises from exactly its own height below its place;
// dismissing slides it back down by its height. With `Spring` the view fades
// out while it slides; with `Linear` only the slide runs and the dimmed
// background stays until the platform removes the view. Only the transform
// moves, so the view's constraints stay as they are.

#include "ui/views/KWTransformAnimator.h"

namespace tolvan {

class KWFromBottomAnimator : public KWTransformAnimator {
 public:
  enum class Animation { Spring, Linear };

  Animation animation() const { return animation_; }
  void setAnimation(Animation a) { animation_ = a; }

 protected:
  void presentAnimated(const std::shared_ptr<platform::ui::TransitionContext>& context) override;
  void dismissAnimated(const std::shared_ptr<platform::ui::TransitionContext>& context) override;

 private:
  void run(double duration, const std::function<void()>& changes,
           const std::shared_ptr<platform::ui::TransitionContext>& context) const;

  Animation animation_ = Animation::Spring;
};

}  // namespace tolvan
