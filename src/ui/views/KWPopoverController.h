#pragma once
// A short element table in a panel that drops from near the top of a given
// area, with a small arrow pointing up at the point that opened it, over a
// dimmed screen. Present it (animated): the panel grows out of the trigger
// point and shrinks back into it. A tap outside the panel, or the app going to
// the background, dismisses it. The panel is as tall as its rows, at most the
// area's height less 5, and scrolls only when the rows need more.

#include <memory>

#include "platform/foundation/Lifetime.h"
#include "platform/ui/Color.h"
#include "platform/ui/Forward.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ViewControllerTransitioning.h"
#include "ui/screens/KWViewController.h"

namespace tolvan {

class KWPopoverTriangleView;
class RZElementsDatasource;

class KWPopoverController : public KWViewController,
                            public platform::ui::TransitioningDelegate,
                            public platform::ui::AnimatedTransitioning,
                            public platform::ui::GestureRecognizerDelegate {
 public:
  static constexpr double kArrowWidth = 10;
  static constexpr double kArrowHeight = 7;
  static constexpr double kBottomRoom = 5;
  static constexpr double kDuration = 0.5;

  static std::shared_ptr<KWPopoverController> create(double triggerPointX,
                                                     const platform::ui::Rect& containerFrame,
                                                     std::shared_ptr<RZElementsDatasource> datasource,
                                                     const platform::ui::Color& backgroundColor);
  KWPopoverController(double triggerPointX, const platform::ui::Rect& containerFrame,
                      std::shared_ptr<RZElementsDatasource> datasource,
                      const platform::ui::Color& backgroundColor);
  std::string className() const override { return "KWPopoverController"; }

  int layoutState() const { return layoutState_; }
  void layoutViewsForState(int state);
  void didTapToDismiss();
  void enterBackground();

  const std::shared_ptr<platform::ui::View>& contentView() const { return contentView_; }
  const std::shared_ptr<KWPopoverTriangleView>& triangle() const { return triangle_; }
  const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  platform::ui::StatusBarStyle preferredStatusBarStyle() const override;
  std::shared_ptr<platform::ui::AnimatedTransitioning> animationControllerForPresentedController(
      platform::ui::ViewController&, platform::ui::ViewController&, platform::ui::ViewController&) override;
  std::shared_ptr<platform::ui::AnimatedTransitioning> animationControllerForDismissedController(
      platform::ui::ViewController&) override;
  double transitionDuration(const platform::ui::TransitionContext*) const override { return kDuration; }
  void animateTransition(const std::shared_ptr<platform::ui::TransitionContext>& context) override;
  bool gestureRecognizerShouldBegin(platform::ui::GestureRecognizer& recognizer) override;

 private:
  double triggerPointX_;
  platform::ui::Rect containerFrame_;
  std::shared_ptr<RZElementsDatasource> datasource_;
  platform::ui::Color backgroundColor_;
  std::shared_ptr<platform::ui::View> contentView_;
  std::shared_ptr<KWPopoverTriangleView> triangle_;
  std::shared_ptr<platform::ui::TableView> tableView_;
  int layoutState_ = 0;
  bool isPresenting_ = false;
  platform::Lifetime lifetime_;
};

}  // namespace tolvan
