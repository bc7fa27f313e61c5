/*
 * Holds two kinds of screen: one shows a table whose rows come from a datasource made by a build
 * block, the other swaps child screens under a segmented control in the bar. The table screen
 * keeps its scroll position and insets itself. In the section screen, taps and the first load meet
 * in setSelectedViewController, which changes the child's view, the segment, the bar button and
 * the bar's visibility together. Segments and children share one order, so an index into one is
 * valid for the other.
 */
#include "ui/screens/KWElementsViewController.h"

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "ui/KWScreenLooks.h"
#include "ui/elements/RZElement.h"
#include "ui/elements/RZRootElement.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWSegmentedControl.h"

namespace tolvan {

using platform::ui::TableView;
using platform::ui::ViewController;

KWElementsViewController::KWElementsViewController()
    : tableView_(std::make_shared<TableView>(platform::ui::Rect{}, platform::ui::TableViewStyle::Plain)) {
  tableView_->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
  tableView_->setBackgroundView(nullptr);
  tableView_->setBackgroundColor(platform::ui::Color::clear());
  tableView_->setAutoresizingMask(platform::ui::AutoresizingFlexibleWidth |
                                  platform::ui::AutoresizingFlexibleHeight);
  // Lasts only until the first layout, where updateTableInsets puts 0 at the top, unless
  // ignoreContentInsets_ is set.
  tableView_->setContentInset({static_cast<double>(-0.1f), 0, 0, 0});
  // updateTableInsets works out the insets itself; automatic ones would be added on top.
  setAutomaticallyAdjustsScrollViewInsets(false);
}

KWElementsViewController::~KWElementsViewController() {
  log("dealloc");
  // The table is shared and may outlive this screen, so it must not keep asking a datasource or
  // delegate that goes away with it.
  tableView_->setDataSource({});
  tableView_->setDelegate({});
}

std::shared_ptr<RZRootElement> KWElementsViewController::rootElement() const {
  return datasource_ ? datasource_->rootElement() : nullptr;
}

void KWElementsViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  view()->addSubview(tableView_);
  tableView_->setFrame(view()->bounds());
}

// The table gets its real size before the rows are built. Calling this again replaces the
// datasource; until the first call, refresh() does nothing and rootElement() is null.
void KWElementsViewController::instantiateBuildBlock(RZElementsDatasource::BuildBlock buildBlock) {
  view()->layoutIfNeeded();
  tableView_->setFrame(view()->bounds());
  datasource_ = RZElementsDatasource::create(tableView_, std::move(buildBlock));
  datasource_->refresh();
}

void KWElementsViewController::refresh() {
  if (datasource_) datasource_->refresh();
}

void KWElementsViewController::languageDidChange() {
  KWViewController::languageDidChange();
  refresh();
}

void KWElementsViewController::expandElements(const std::vector<std::shared_ptr<RZElement>>& elements) {
  for (const auto& e : elements) e->selectedCellForTableView(*tableView_, false);
}

// Puts back the offset saved by viewWillDisappear, so coming back from a pushed screen finds the
// list where it was left.
void KWElementsViewController::viewWillAppear(bool animated) {
  KWViewController::viewWillAppear(animated);
  if (auto selected = tableView_->indexPathForSelectedRow()) tableView_->deselectRow(*selected, true);
  tableView_->setContentOffset(previousContentOffset_);
}

void KWElementsViewController::viewWillDisappear(bool animated) {
  KWViewController::viewWillDisappear(animated);
  previousContentOffset_ = tableView_->contentOffset();
}

void KWElementsViewController::viewWillLayoutSubviews() {
  KWViewController::viewWillLayoutSubviews();
  tableView_->setFrame(view()->bounds());
  updateTableInsets();
}

// Leaves room below the last row. With a tab bar 49 high the bottom inset is 49; if the bar is
// hidden when pushed, it is the safe area's bottom, and with neither it stays 0.
void KWElementsViewController::updateTableInsets() {
  if (ignoreContentInsets_) return;
  double bottom = 0;
  if (hidesBottomBarWhenPushed()) {
    bottom = view()->safeAreaInsets().bottom;
  } else if (auto* tabs = tabBarController()) {
    bottom = tabs->tabBar().frame().height();
  }
  tableView_->setContentInset({0, 0, bottom, 0});
  tableView_->setScrollIndicatorInsets({0, 0, bottom, 0});
}

// --- Section container ------------------------------------------------------------

std::shared_ptr<KWSectionViewController> KWSectionViewController::create(
    std::vector<std::shared_ptr<ViewController>> children) {
  auto vc = make<KWSectionViewController>();
  // Done after make() because the subscription needs a weak reference to this object, which does
  // not exist while the constructor runs.
  vc->setUpChildren(std::move(children));
  return vc;
}

KWSectionViewController::KWSectionViewController() = default;

void KWSectionViewController::setUpChildren(std::vector<std::shared_ptr<ViewController>> children) {
  std::vector<std::string> titles;
  for (const auto& child : children) titles.push_back(child->title());
  segmentControl_ = KWSegmentedControl::create(titles);
  // This object owns the control and the subscription, so a strong reference here would keep it
  // alive through itself.
  auto weak = platform::weakSelf(this);
  segmentChanges_ = segmentControl_->selectedSegmentIndexChanged().subscribeNext([weak](uint64_t) {
    if (auto self = weak.lock()) self->didTapSegmentControl();
  });
  navigationItem().setTitleView(segmentControl_);
  for (const auto& child : children) {
    addChildViewController(child);
    child->didMoveToParentViewController(this);
  }
}

// Reads the titles in child order, which is also the order of the segments.
void KWSectionViewController::languageDidChange() {
  KWViewController::languageDidChange();
  if (!segmentControl_) return;
  std::vector<std::string> titles;
  for (const auto& child : childViewControllers()) titles.push_back(child->title());
  segmentControl_->setItemTitles(titles);
}

int KWSectionViewController::indexOf(const ViewController* child) const {
  const auto& children = childViewControllers();
  for (size_t i = 0; i < children.size(); ++i) {
    if (children[i].get() == child) return static_cast<int>(i);
  }
  return -1;
}

platform::ui::View& KWSectionViewController::contentView() {
  if (!contentView_) {
    // Stored before view() is called, because that call may load the view and run viewDidLoad,
    // which can come back here.
    contentView_ = std::make_shared<platform::ui::View>();
    view()->addSubview(contentView_);
  }
  return *contentView_;
}

void KWSectionViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  view()->setBackgroundColor(kwAppThemeOf(this)->common()->bgColor());
  if (!selected_ && !childViewControllers().empty())
    setSelectedViewController(childViewControllers().front());
}

void KWSectionViewController::viewWillLayoutSubviews() {
  KWViewController::viewWillLayoutSubviews();
  double barWidth = view()->bounds().width();
  if (auto* nav = navigationController()) barWidth = nav->navigationBar().bounds().width();
  const auto fit = segmentControl_->sizeThatFits({barWidth, 28});
  // The control has a superview only once the bar has taken it in. It is centred there: in a title
  // area 200 by 44, a fitting width of 120 gives x = 40 and y = 8.
  if (auto* super = segmentControl_->superview()) {
    const auto b = super->bounds();
    segmentControl_->setFrame({b.width() / 2 - fit.width / 2, b.height() / 2 - 14, fit.width, 28});
  }
  contentView().setFrame(view()->bounds());
  if (selected_) selected_->view()->setFrame(contentView().bounds());
}

// Goes by the selected segment, not by selected_, so the segment has to be set before this is
// asked. Without a valid segment the bar shows; for a child that is not a KWViewController it does
// not.
bool KWSectionViewController::showNavigationBar() const {
  const int index = segmentControl_ ? static_cast<int>(segmentControl_->selectedSegmentIndex()) : -1;
  const auto& children = childViewControllers();
  if (index < 0 || index >= static_cast<int>(children.size())) return true;
  auto* screen = dynamic_cast<KWViewController*>(children[static_cast<size_t>(index)].get());
  return screen ? screen->showNavigationBar() : false;
}

void KWSectionViewController::didTapSegmentControl() {
  const int index = static_cast<int>(segmentControl_->selectedSegmentIndex());
  const auto& children = childViewControllers();
  if (index < 0 || index >= static_cast<int>(children.size())) return;
  setSelectedViewController(children[static_cast<size_t>(index)]);
}

void KWSectionViewController::setSelectedViewController(const std::shared_ptr<ViewController>& child) {
  const int index = indexOf(child.get());
  // Also ends the round trip when setting the segment below reports a change and leads back here
  // with the same child.
  if (index < 0 || child == selected_) return;
  // The search is ended while the leaving child's view is still in place.
  if (auto* leaving = dynamic_cast<KWViewController*>(selected_.get())) leaving->cancelSearch();
  if (selected_ && selected_->isViewLoaded()) selected_->view()->removeFromSuperview();
  // Set before contentView() can load the view, so viewDidLoad finds a selection and does not put
  // the first child in its place.
  selected_ = child;
  child->view()->setFrame(contentView().bounds());
  contentView().addSubview(child->view());
  segmentControl_->setSelectedSegmentIndex(static_cast<uint64_t>(index));
  // The bar shows the container's navigation item, so the child's button has to be handed over at
  // each switch.
  navigationItem().setRightBarButtonItem(child->navigationItem().rightBarButtonItem());
  // A search the leaving child had open may have hidden the bar, and one
  // cancelled while the container is still appearing leaves it so: the bar
  // follows the child now shown, as long as the container is on top.
  auto* nav = navigationController();
  // With another screen on top, changing the bar here would change it for that screen.
  if (nav && !nav->viewControllers().empty() && nav->viewControllers().back().get() == this) {
    const bool wanted = showNavigationBar();
    // One value says hidden and the other shown, so being equal means the bar is in the wrong
    // state: hidden and wanted are both true when it has to come back.
    if (nav->isNavigationBarHidden() == wanted) nav->setNavigationBarHidden(!wanted, false);
  }
}

}  // namespace tolvan
