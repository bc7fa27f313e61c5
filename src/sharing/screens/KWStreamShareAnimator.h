#pragma once
// The stream share sheet's transition: 0.5 s springs (damping 0.7, ease-out).
// Presenting fades the sheet in and, upright, lets the panel rise from below
// the bottom edge while the stream dims; dismissing fades it out and drops
// the panel below the edge. It always completes as finished.

#include <memory>

#include "ui/views/KWTransformAnimator.h"

namespace tolvan {

class KWStreamShareAnimator : public KWTransformAnimator {
 protected:
  void presentAnimated(const std::shared_ptr<platform::ui::TransitionContext>& context) override;
  void dismissAnimated(const std::shared_ptr<platform::ui::TransitionContext>& context) override;
};

}  // namespace tolvan
