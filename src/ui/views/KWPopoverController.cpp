/*
 * Presents an element table in a dropped panel and serves as its own transition delegate, animator
 * and tap delegate. create() wires up what needs a shared owner, viewDidLoad builds the views, and
 * the transition callbacks record the direction that animateTransition then plays. The views are
 * placed in layoutViewsForState alone, where layoutState_ 0 is the panel collapsed at the trigger
 * and 1 is the open panel. Layout passes reapply the current state, so they agree with the
 * animation. Taps outside and the background notice both end in dismissViewController.
 */
#include "ui/views/KWPopoverController.h"

#include <algorithm>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/UiNotifications.h"
#include "ui/elements/RZElementsDatasource.h"
#include "ui/views/KWPopoverTriangleView.h"

namespace tolvan {

using platform::ui::Rect;
using platform::ui::View;

// Only stores its arguments and the presentation style. Steps that need a shared pointer to the
// object wait for create(), so build popovers through that.
KWPopoverController::KWPopoverController(double triggerPointX, const Rect& containerFrame,
                                         std::shared_ptr<RZElementsDatasource> datasource,
                                         const platform::ui::Color& backgroundColor)
    : triggerPointX_(triggerPointX),
      containerFrame_(containerFrame),
      datasource_(std::move(datasource)),
      backgroundColor_(backgroundColor) {
  setModalPresentationStyle(platform::ui::ModalPresentationStyle::Custom);
}

std::shared_ptr<KWPopoverController> KWPopoverController::create(
    double triggerPointX, const Rect& containerFrame, std::shared_ptr<RZElementsDatasource> datasource,
    const platform::ui::Color& backgroundColor) {
  auto popover = KWViewController::make<KWPopoverController>(triggerPointX, containerFrame,
                                                             std::move(datasource), backgroundColor);
  popover->setTransitioningDelegate(popover);
  // The popover owns the observation through lifetime_, so the callback holds it weakly; a strong
  // capture would keep the popover alive for as long as it is registered.
  std::weak_ptr<KWPopoverController> weak = popover;
  popover->lifetime_.add(platform::NotificationCenter::defaultCenter().addObserverForName(
      platform::ui::kApplicationDidEnterBackgroundNotification, nullptr,
      [weak](const platform::Notification&) {
        if (auto self = weak.lock()) self->enterBackground();
      }));
  return popover;
}

void KWPopoverController::viewDidLoad() {
  KWViewController::viewDidLoad();
  auto root = view();
  root->setBackgroundColor(platform::ui::Color::white(0, 0.5));
  contentView_ = std::make_shared<View>(Rect{});
  root->addSubview(contentView_);
  auto tap = std::make_shared<platform::ui::TapGestureRecognizer>();
  // The recognizer belongs to the root view, which belongs to this controller, hence the weak
  // capture to avoid an ownership cycle.
  std::weak_ptr<KWPopoverController> weak = platform::weakSelf(this);
  tap->addAction([weak](platform::ui::GestureRecognizer&) {
    if (auto self = weak.lock()) self->didTapToDismiss();
  });
  // Makes the recognizer ask gestureRecognizerShouldBegin first, which leaves taps on the panel to
  // the table.
  tap->setDelegate(weak);
  root->addGestureRecognizer(tap);
  triangle_ = std::make_shared<KWPopoverTriangleView>(Rect{});
  triangle_->setFillColor(backgroundColor_);
  contentView_->addSubview(triangle_);
  tableView_ = std::make_shared<platform::ui::TableView>(Rect{}, platform::ui::TableViewStyle::Plain);
  tableView_->setTableFooterView(std::make_shared<View>(Rect{}));
  tableView_->setBackgroundColor(backgroundColor_);
  tableView_->layer()->setCornerRadius(3);
  // Turns row height estimates off, because the panel's height is taken from contentSize and has
  // to reflect real rows.
  tableView_->setEstimatedRowHeight(0);
  if (datasource_) {
    tableView_->setDataSource(datasource_);
    tableView_->setDelegate(datasource_);
    // The data source is given its table before it builds the elements. With no data source the
    // table simply stays empty.
    datasource_->setTableView(tableView_);
    datasource_->buildElements();
  }
  contentView_->addSubview(tableView_);
}

void KWPopoverController::viewDidLayoutSubviews() {
  KWViewController::viewDidLayoutSubviews();
  layoutViewsForState(layoutState_);
}

// State 1 opens the panel and state 0 collapses it to a point; other values change nothing. Does
// nothing until viewDidLoad has made the views.
void KWPopoverController::layoutViewsForState(int state) {
  if (!contentView_) return;
  const Rect c = containerFrame_;
  if (state == 1) {
    // Measure the rows at the panel's width first.
    if (tableView_->frame().width() != c.width()) {
      // Happens on the first opening and after a collapse, which leaves the table 0 wide. The top
      // at 7 - 2 = 5 tucks the table 2 pt over the arrow's base.
      tableView_->setFrame({0, kArrowHeight - 2, c.width(), std::max(0.0, c.height() - kBottomRoom)});
      tableView_->reloadData();
    }
    tableView_->layoutIfNeeded();
    const double content = tableView_->contentSize().height;
    // For an area 300 high the limit is 295: rows of 120 give 120, rows of 1000 give 295 and
    // scrolling. An area under 5 high gives 0, not a negative height.
    const double h = std::max(0.0, std::min(c.height() - kBottomRoom, content));
    tableView_->setScrollEnabled(content > h);
    contentView_->setFrame({c.x(), c.y(), c.width(), h});
    // The trigger is measured from the panel's left edge: 100 puts the arrow at x 95, and 0 puts
    // it at -5, half outside.
    triangle_->setFrame({triggerPointX_ - kArrowWidth / 2, 0, kArrowWidth, kArrowHeight});
    tableView_->setFrame({0, kArrowHeight - 2, c.width(), h});
  } else if (state == 0) {
    // The panel's frame is in root coordinates, so the area's x is added to the trigger here,
    // unlike for the arrow.
    contentView_->setFrame({c.x() + triggerPointX_, c.y(), 1, 1});
    triangle_->setFrame({});
    tableView_->setFrame({});
  }
}

// Takes the presenter's style, so that opening the popover does not change the status bar.
platform::ui::StatusBarStyle KWPopoverController::preferredStatusBarStyle() const {
  if (auto* p = presentingViewController()) return p->preferredStatusBarStyle();
  return platform::ui::StatusBarStyle::Default;
}

std::shared_ptr<platform::ui::AnimatedTransitioning>
KWPopoverController::animationControllerForPresentedController(platform::ui::ViewController&,
                                                               platform::ui::ViewController&,
                                                               platform::ui::ViewController&) {
  isPresenting_ = true;
  return platform::sharedSelf(this);
}

std::shared_ptr<platform::ui::AnimatedTransitioning>
KWPopoverController::animationControllerForDismissedController(platform::ui::ViewController&) {
  isPresenting_ = false;
  return platform::sharedSelf(this);
}

void KWPopoverController::animateTransition(const std::shared_ptr<platform::ui::TransitionContext>& context) {
  auto root = view();
  // Copied so that a later change of isPresenting_ cannot reverse an animation already set up.
  const bool presenting = isPresenting_;
  if (presenting) {
    auto& container = context->containerView();
    if (root->superview() != &container) container.addSubview(root);
    root->setAlpha(0);
  } else {
    root->setAlpha(1);
  }
  // Places the views in the starting state without animation; the block below then moves them to
  // the opposite one.
  layoutState_ = presenting ? 0 : 1;
  layoutViewsForState(layoutState_);
  auto keep = platform::sharedSelf(this);
  View::animateWithSpring(
      kDuration, 0, 0.7, 0,
      [keep, root, presenting] {
        root->setAlpha(presenting ? 1 : 0);
        // Updated with the frames, so a layout pass during the spring applies the end state and
        // does not snap back to the start.
        keep->layoutState_ = presenting ? 1 : 0;
        keep->layoutViewsForState(keep->layoutState_);
      },
      [context](bool) { context->completeTransition(true); });
}

bool KWPopoverController::gestureRecognizerShouldBegin(platform::ui::GestureRecognizer& recognizer) {
  if (!contentView_) return true;
  return !contentView_->frame().contains(recognizer.locationInView(view().get()));
}

void KWPopoverController::didTapToDismiss() {
  dismissViewController(true);
}

void KWPopoverController::enterBackground() {
  // The app may go to the background while a tap's dismissal is still running; a second one must
  // not start.
  if (isBeingDismissed()) return;
  dismissViewController(true);
}

}  // namespace tolvan
