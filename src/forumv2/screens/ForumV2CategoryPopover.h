#pragma once
// The forum screen's category chooser: a dimmed screen with a rounded panel
// hanging below the category button (a small triangle points at it), the
// heading "Categories" and the categories as capsule chips in two columns.
// A chip selects its category, stores it as the forum's last category,
// reports it once and closes; a tap on the dim closes without a choice. The
// chip area shows as many rows as fit the given frame and scrolls for more.
// The popover is its own transition: it grows out of the button (collapsed,
// a 1 × 1 point at the button, to open) when presented and shrinks back
// into it when dismissed, fading the dim with it, in 0.3 s.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forumv2/ForumV2Category.h"
#include "hub/KWScreenContext.h"
#include "platform/foundation/Disposable.h"
#include "platform/ui/Forward.h"
#include "platform/ui/ViewControllerTransitioning.h"
#include "ui/screens/KWViewController.h"

namespace tolvan {

class KWPopoverTriangleView;

class ForumV2CategoryPopover : public KWViewController,
                               public platform::ui::TransitioningDelegate,
                               public platform::ui::AnimatedTransitioning {
 public:
  enum class State { collapsed, open };
  static constexpr double kTransitionDuration = 0.3;
  static constexpr double kContainerLeftPadding = 12;
  static constexpr double kContentCornerRadius = 3;
  static constexpr double kTriangleWidth = 10;
  static constexpr double kTriangleHeight = 5;
  static constexpr double kHeadingHeight = 41;
  static constexpr double kChipHeight = 34;
  static constexpr double kLineSpacing = 18;
  static constexpr double kSideInset = 15;
  static constexpr const char* kDimID = "ForumV2CategoryPopover.dim";

  // `frame`: the room the popover may use, in the coordinates of the screen
  // it covers; `triggerX`: the category button's centre from that frame's left.
  static std::shared_ptr<ForumV2CategoryPopover> create(KWScreenContext context, uint64_t forumID,
                                                        ForumV2CategoryItem selected,
                                                        std::vector<ForumV2CategoryItem> categories,
                                                        platform::ui::Rect frame, double triggerX);
  ForumV2CategoryPopover(KWScreenContext context, uint64_t forumID, ForumV2CategoryItem selected,
                         std::vector<ForumV2CategoryItem> categories, platform::ui::Rect frame,
                         double triggerX);
  std::string className() const override { return "ForumV2CategoryPopover"; }
  bool showNavigationBar() const override { return false; }

  // Called once per chosen category, before the popover closes.
  void setOnChoose(std::function<void(const ForumV2CategoryItem&)> f) { onChoose_ = std::move(f); }
  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  void configureTheme() override;
  void choose(const ForumV2CategoryItem& item);
  void didTapToDismiss();

  State state() const { return state_; }
  bool isPresenting() const { return isPresenting_; }
  // Lays the container out as the state has it (open: the panel below its
  // triangle; collapsed: a 1 × 1 point under the button, the rest empty).
  void layoutForState(State state);

  std::shared_ptr<platform::ui::AnimatedTransitioning> animationControllerForPresentedController(
      platform::ui::ViewController& presented, platform::ui::ViewController& presenting,
      platform::ui::ViewController& source) override;
  std::shared_ptr<platform::ui::AnimatedTransitioning> animationControllerForDismissedController(
      platform::ui::ViewController& dismissed) override;
  double transitionDuration(const platform::ui::TransitionContext* context) const override;
  void animateTransition(const std::shared_ptr<platform::ui::TransitionContext>& context) override;

  // 34 R + 18 (R + 1) for R = rows of two.
  static double requiredHeight(size_t categories);
  // The chip area for an available height: whole rows that fit, at most all.
  static double fittingHeight(size_t categories, double available);

  const platform::ui::Rect& containerFrame() const { return containerFrame_; }
  double triggerPointX() const { return triggerPointX_; }
  const ForumV2CategoryItem& selectedCategory() const { return selected_; }
  platform::ui::View& contentContainerView() const { return *contentContainerView_; }
  KWPopoverTriangleView& triangleView() const { return *triangleView_; }
  platform::ui::ScrollView& chipsView() const { return *chipsView_; }
  const std::vector<std::shared_ptr<platform::ui::Button>>& chips() const { return chips_; }

 private:
  void styleChip(platform::ui::Button& chip, bool chosen) const;

  KWScreenContext context_;
  uint64_t forumID_;
  ForumV2CategoryItem selected_;
  std::vector<ForumV2CategoryItem> categories_;
  platform::ui::Rect containerFrame_;
  double triggerPointX_;
  State state_ = State::collapsed;
  bool isPresenting_ = false;
  std::function<void(const ForumV2CategoryItem&)> onChoose_;
  std::shared_ptr<platform::ui::Button> dim_;
  std::shared_ptr<platform::ui::View> contentContainerView_;
  std::shared_ptr<platform::ui::View> contentView_;
  std::shared_ptr<platform::ui::View> chooseCategoryView_;
  std::shared_ptr<platform::ui::Label> chooseCategoryLbl_;
  std::shared_ptr<platform::ui::View> chooseCategoryDivider_;
  std::shared_ptr<KWPopoverTriangleView> triangleView_;
  std::shared_ptr<platform::ui::ScrollView> chipsView_;
  std::vector<std::shared_ptr<platform::ui::Button>> chips_;
  std::vector<platform::Subscription> taps_;
};

}  // namespace tolvan
