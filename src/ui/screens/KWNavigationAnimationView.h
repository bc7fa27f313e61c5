#pragma once
// Plays the swipe-back over the whole screen: the current screen's snapshot
// follows the finger over the previous screen's snapshot, which grows from
// an inset of 20 points and fades in. On release the pop completes when the
// current snapshot has moved more than 100 points, else it slides back.
// States only move forward: 0 idle, 1 tracking, 2 completing, back to 0.

#include <functional>
#include <memory>
#include <optional>

#include "platform/ui/View.h"

namespace tolvan {

class KWNavigationAnimationView : public platform::ui::View {
 public:
  KWNavigationAnimationView();
  std::string className() const override { return "KWNavigationAnimationView"; }
  int state() const { return state_; }
  void startWithCurrentView(std::shared_ptr<platform::ui::View> current,
                            std::shared_ptr<platform::ui::View> previous);
  void updateOffset(platform::ui::Point location);
  // `completion` gets true when the pop is to happen.
  void completeAnimation(std::function<void(bool)> completion);
  // Moves to `state` only when it is the next one (0 → 1 → 2 → 0); any other
  // request is ignored (false).
  bool transitToState(int state);

 private:
  int state_ = 0;
  std::optional<double> startX_;
  std::shared_ptr<platform::ui::View> current_;
  std::shared_ptr<platform::ui::View> previous_;
};

}  // namespace tolvan
