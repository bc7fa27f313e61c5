/*
 * Shows a forum's categories as chips in a panel and animates itself in and out. viewDidLoad
 * builds the views, and layoutForState alone places the panel and its contents, called both by
 * layout passes and by the transition, which moves between the collapsed and the open layout. A
 * tap on a chip runs choose, which recolours, reports, stores and then dismisses. chips_ and
 * categories_ run in parallel, so an index names the same category in both.
 */
#include "forumv2/screens/ForumV2CategoryPopover.h"

#include <algorithm>
#include <cmath>

#include "forumv2/ForumV2Manager.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ScrollView.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeForum.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWPopoverTriangleView.h"

namespace tolvan {

using platform::ui::Rect;

std::shared_ptr<ForumV2CategoryPopover> ForumV2CategoryPopover::create(
    KWScreenContext context, uint64_t forumID, ForumV2CategoryItem selected,
    std::vector<ForumV2CategoryItem> categories, platform::ui::Rect frame, double triggerX) {
  auto popover = KWViewController::make<ForumV2CategoryPopover>(
      std::move(context), forumID, std::move(selected), std::move(categories), frame, triggerX);
  popover->setModalPresentationStyle(platform::ui::ModalPresentationStyle::Custom);
  // The popover is its own delegate. This needs the finished shared pointer, so it is done here
  // and not in the constructor.
  popover->setTransitioningDelegate(popover);
  return popover;
}

// The frame is narrowed by 12 points on both sides, and the trigger moves by the same 12 to stay
// relative to it: a width of 375 and a trigger at 100 become 351 and 88. A frame narrower than 24
// gets width 0, not a negative one.
ForumV2CategoryPopover::ForumV2CategoryPopover(KWScreenContext context, uint64_t forumID,
                                               ForumV2CategoryItem selected,
                                               std::vector<ForumV2CategoryItem> categories,
                                               platform::ui::Rect frame, double triggerX)
    : context_(std::move(context)),
      forumID_(forumID),
      selected_(std::move(selected)),
      categories_(std::move(categories)),
      containerFrame_(Rect{frame.minX() + kContainerLeftPadding, frame.minY(),
                           std::max(0.0, frame.width() - 2 * kContainerLeftPadding), frame.height()}),
      triggerPointX_(triggerX - kContainerLeftPadding) {}

// An odd count fills its last row halfway but pays for all of it: 5 categories take 3 rows, 34 * 3
// + 18 * 4 = 174. No categories leave a single spacing of 18.
double ForumV2CategoryPopover::requiredHeight(size_t categories) {
  const double rows = std::ceil(static_cast<double>(categories) / 2);
  return kChipHeight * rows + kLineSpacing * (rows + 1);
}

// One spacing is taken off first, as there is one more spacing than rows. With 200 available, (200
// - 18) / 52 = 3.5 gives 3 rows and a height of 174. Too little or negative room counts as no rows
// and returns 18.
double ForumV2CategoryPopover::fittingHeight(size_t categories, double available) {
  const double rows = std::ceil(static_cast<double>(categories) / 2);
  const double fit = std::max(0.0, std::floor((available - kLineSpacing) / (kChipHeight + kLineSpacing)));
  return (kChipHeight + kLineSpacing) * std::min(fit, rows) + kLineSpacing;
}

void ForumV2CategoryPopover::viewDidLoad() {
  KWViewController::viewDidLoad();
  // The popover owns the buttons and their subscriptions, so a strong pointer in the tap handlers
  // would form a cycle and keep it alive.
  auto weak = platform::weakSelf(this);
  view()->setBackgroundColor(platform::ui::Color::white(0, 0.5));
  dim_ = std::make_shared<platform::ui::Button>();
  dim_->setAccessibilityIdentifier(kDimID);
  taps_.push_back(dim_->addAction(platform::ui::ControlEventTouchUpInside, [weak](auto&&...) {
    if (auto self = weak.lock()) self->didTapToDismiss();
  }));
  view()->addSubview(dim_);
  contentContainerView_ = std::make_shared<platform::ui::View>();
  contentContainerView_->setBackgroundColor(platform::ui::Color::clear());
  view()->addSubview(contentContainerView_);
  triangleView_ = std::make_shared<KWPopoverTriangleView>();
  contentView_ = std::make_shared<platform::ui::View>();
  contentView_->layer()->setCornerRadius(kContentCornerRadius);
  // Besides rounding the corners, clipping hides the heading and the chips in the collapsed state,
  // where this view's frame is empty but theirs are left as they were.
  contentView_->setClipsToBounds(true);
  contentContainerView_->addSubview(triangleView_);
  contentContainerView_->addSubview(contentView_);
  chooseCategoryView_ = std::make_shared<platform::ui::View>();
  chooseCategoryLbl_ = std::make_shared<platform::ui::Label>();
  chooseCategoryLbl_->setFont(KWTheme::fontOfSize(12));
  chooseCategoryLbl_->setText(kwPhraseOf(context_, "ky_categories"));
  chooseCategoryDivider_ = std::make_shared<platform::ui::View>();
  chooseCategoryView_->addSubview(chooseCategoryLbl_);
  chooseCategoryView_->addSubview(chooseCategoryDivider_);
  contentView_->addSubview(chooseCategoryView_);
  chipsView_ = std::make_shared<platform::ui::ScrollView>();
  contentView_->addSubview(chipsView_);
  for (const auto& category : categories_) {
    auto chip = std::make_shared<platform::ui::Button>();
    chip->setTitle(category.categoryDisplayName());
    chip->titleLabel()->setFont(KWTheme::fontOfSize(14));
    chip->layer()->setBorderWidth(KWTheme::pixel());
    chip->setClipsToBounds(true);
    // The category is captured by value, so a tap carries its own item and needs no index.
    taps_.push_back(chip->addAction(platform::ui::ControlEventTouchUpInside, [weak, category](auto&&...) {
      if (auto self = weak.lock()) self->choose(category);
    }));
    chipsView_->addSubview(chip);
    chips_.push_back(chip);
  }
  configureTheme();
}

void ForumV2CategoryPopover::styleChip(platform::ui::Button& chip, bool chosen) const {
  auto theme = kwAppThemeOf(context_);
  if (!theme) return;
  const auto& forum = *theme->forum();
  chip.setTitleColor(chosen ? platform::ui::Color::whiteColor() : forum.categoryUnSelectedTextColor());
  chip.setBackgroundColor(chosen ? forum.categorySelectedBGColor() : platform::ui::Color::clear());
  chip.layer()->setBorderColor(chosen ? forum.categorySelectedBGColor()
                                      : forum.categoryPopoverSeparatorColor());
}

void ForumV2CategoryPopover::configureTheme() {
  KWViewController::configureTheme();
  auto theme = kwAppThemeOf(context_);
  // A theme change can arrive before viewDidLoad has made the views; viewDidLoad calls this method
  // itself once they exist.
  if (!theme || !contentView_) return;
  view()->setBackgroundColor(platform::ui::Color::white(0, 0.5));
  contentView_->setBackgroundColor(theme->forum()->categoryPopoverBGColor());
  triangleView_->setFillColor(theme->forum()->categoryPopoverBGColor());
  chipsView_->setBackgroundColor(platform::ui::Color::clear());
  chooseCategoryLbl_->setTextColor(theme->common()->primaryLighterTextColor());
  chooseCategoryDivider_->setBackgroundColor(theme->forum()->categoryPopoverSeparatorColor());
  // The id decides which chip is marked, not the name. If no category has the selected id, no chip
  // is marked.
  for (size_t i = 0; i < chips_.size(); ++i) styleChip(*chips_[i], categories_[i].id == selected_.id);
}

void ForumV2CategoryPopover::viewWillLayoutSubviews() {
  KWViewController::viewWillLayoutSubviews();
  if (!contentContainerView_) return;
  dim_->setFrame(view()->bounds());
  // Passing the current state back lets a layout pass refresh the frames without opening or
  // collapsing the popover.
  layoutForState(state_);
}

void ForumV2CategoryPopover::layoutForState(State state) {
  // The state is stored even before the views exist, so the first layout pass then uses it.
  state_ = state;
  if (!contentContainerView_) return;
  if (state == State::collapsed) {
    contentContainerView_->setFrame(
        Rect{containerFrame_.minX() + triggerPointX_, containerFrame_.minY(), 1, 1});
    triangleView_->setFrame(Rect{});
    contentView_->setFrame(Rect{});
    chooseCategoryDivider_->setFrame(Rect{});
    return;
  }
  const double W = containerFrame_.width();
  const double full = requiredHeight(categories_.size());
  // The triangle and the heading take 5 + 41 = 46 points. A frame 246 high leaves 200 for chips,
  // so 9 categories show 3 of their 5 rows and the container is 46 + 174 = 220 high.
  const double available = containerFrame_.height() - (kTriangleHeight + kHeadingHeight);
  const double chipsH = fittingHeight(categories_.size(), available);
  // Both heights come to 52 R + 18 for R rows, so they are equal when all rows fit, and scrolling
  // is on only when some are cut off.
  chipsView_->setScrollEnabled(chipsH < full);
  contentContainerView_->setFrame(
      Rect{containerFrame_.minX(), containerFrame_.minY(), W, kTriangleHeight + kHeadingHeight + chipsH});
  // Half the width is taken off to centre the triangle on the trigger: for 88 it spans 83 to 93.
  triangleView_->setFrame(Rect{triggerPointX_ - kTriangleWidth / 2, 0, kTriangleWidth, kTriangleHeight});
  contentView_->setFrame(Rect{0, kTriangleHeight, W, kHeadingHeight + chipsH});
  chooseCategoryView_->setFrame(Rect{0, 0, W, kHeadingHeight});
  const auto heading = chooseCategoryLbl_->sizeThatFits({W, kHeadingHeight});
  chooseCategoryLbl_->setFrame(Rect{15, 12, heading.width, heading.height});
  chooseCategoryDivider_->setFrame(Rect{18, kHeadingHeight - KWTheme::pixel(), W - 36, KWTheme::pixel()});
  chipsView_->setFrame(Rect{0, kHeadingHeight, W, chipsH});
  // The 15 is the gap between the columns. For W = 351 a chip is (351 - 30 - 15) / 2 = 153 wide,
  // and the columns start at 15 and 183, the second ending 15 points before the edge.
  const double chipW = (W - 2 * kSideInset - 15) / 2;
  for (size_t i = 0; i < chips_.size(); ++i) {
    const double x = kSideInset + static_cast<double>(i % 2) * (W - 2 * kSideInset - chipW);
    // Chips fill row by row: indexes 0 and 1 sit at y = 18, 2 and 3 at 70.
    const double y = kLineSpacing + static_cast<double>(i / 2) * (kChipHeight + kLineSpacing);
    chips_[i]->setFrame(Rect{x, y, chipW, kChipHeight});
    chips_[i]->layer()->setCornerRadius(kChipHeight / 2);
  }
  // The content keeps the height of all rows, even those beyond the visible area, so scrolling can
  // reach them.
  chipsView_->setContentSize({W, full});
}

std::shared_ptr<platform::ui::AnimatedTransitioning>
ForumV2CategoryPopover::animationControllerForPresentedController(platform::ui::ViewController&,
                                                                  platform::ui::ViewController&,
                                                                  platform::ui::ViewController&) {
  // animateTransition serves both directions and reads this flag, so it must be set before the
  // animator is handed out.
  isPresenting_ = true;
  return platform::sharedSelf(this);
}

std::shared_ptr<platform::ui::AnimatedTransitioning>
ForumV2CategoryPopover::animationControllerForDismissedController(platform::ui::ViewController&) {
  isPresenting_ = false;
  return platform::sharedSelf(this);
}

double ForumV2CategoryPopover::transitionDuration(const platform::ui::TransitionContext*) const {
  return kTransitionDuration;
}

void ForumV2CategoryPopover::animateTransition(
    const std::shared_ptr<platform::ui::TransitionContext>& context) {
  auto root = view();
  // A local copy keeps the animation block to the direction it started with, even if the flag
  // changes meanwhile.
  const bool presenting = isPresenting_;
  if (presenting) {
    auto& container = context->containerView();
    if (root->superview() != &container) container.addSubview(root);
    root->setFrame(container.bounds());
    root->setAlpha(0);
  } else {
    root->setAlpha(1);
  }
  // The starting layout is applied outside the animation block and the final one inside it, so the
  // frames in between are animated.
  layoutForState(presenting ? State::collapsed : State::open);
  // The block holds this pointer so that the popover is still there when its layout is changed.
  auto keep = platform::sharedSelf(this);
  platform::ui::View::animate(
      kTransitionDuration,
      [keep, root, presenting] {
        root->setAlpha(presenting ? 1 : 0);
        keep->layoutForState(presenting ? State::open : State::collapsed);
      },
      [context](bool) { context->completeTransition(true); });
}

// The new selection is coloured first, so the chosen chip is already marked while the popover
// shrinks. The callback runs before the category is stored, so it cannot count on the manager
// having it yet.
void ForumV2CategoryPopover::choose(const ForumV2CategoryItem& item) {
  selected_ = item;
  configureTheme();
  if (onChoose_) onChoose_(item);
  // With the hub released or no manager the choice is not stored, but it has been reported and the
  // popover still closes.
  if (auto hub = context_.lockHub())
    if (auto manager = hub->manager<ForumV2Manager>()) manager->saveLastCategory(item, forumID_);
  dismissViewController(true, nullptr);
}

void ForumV2CategoryPopover::didTapToDismiss() {
  dismissViewController(true, nullptr);
}

}  // namespace tolvan
