/*
 * Keeps the shown screen and the selected tab in agreement, whichever of them changes first. A tap
 * reaches setSelectedVC through the header's delegate call, while a call from code goes the other
 * way and moves the header. Tabs and screens are matched by their position in the one child list.
 */
#include "tournaments/match/KWTournamentSectionViewController.h"

#include <algorithm>

#include "platform/foundation/WeakSelf.h"

namespace tolvan {

using platform::ui::Rect;

std::shared_ptr<KWTournamentSectionViewController> KWTournamentSectionViewController::initWithChildren(
    Children children) {
  auto vc = KWViewController::make<KWTournamentSectionViewController>(std::move(children));
  // Adoption waits until the controller is fully built; the constructor alone stores the list
  // without linking the screens to their parent.
  vc->adoptChildren();
  return vc;
}

KWTournamentSectionViewController::KWTournamentSectionViewController(Children children)
    : children_(std::move(children)) {}

void KWTournamentSectionViewController::adoptChildren() {
  for (auto& child : children_) {
    addChildViewController(child);
    child->didMoveToParentViewController(this);
  }
}

platform::ui::View& KWTournamentSectionViewController::contentView() {
  if (!contentView_) contentView_ = std::make_shared<platform::ui::View>();
  return *contentView_;
}

void KWTournamentSectionViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  std::vector<std::string> titles;
  // Titles are read once here, so a screen needs its title before this view loads.
  for (auto& child : children_) titles.push_back(child->title());
  headerView_ = KWTournamentSectionHeaderView::initWithTitles(std::move(titles));
  headerView_->setDelegate(platform::sharedSelf(this));
  headerView_->setHidden(children_.size() < 2);
  view()->addSubview(headerView_);
  view()->addSubview(contentView().shared());
  if (!children_.empty()) setSelectedVC(children_.front());
}

void KWTournamentSectionViewController::viewDidLayoutSubviews() {
  KWViewController::viewDidLayoutSubviews();
  const auto b = view()->bounds();
  // With two screens in a view 600 high, the header takes 41 and the content 559; with one screen
  // the content gets all 600.
  const double h = children_.size() >= 2 ? kHeaderHeight : 0;
  headerView_->setFrame(Rect{0, 0, b.width(), h});
  contentView().setFrame(Rect{0, h, b.width(), std::max(0.0, b.height() - h)});
  if (selectedVC_ && selectedVC_->isViewLoaded()) selectedVC_->view()->setFrame(contentView().bounds());
}

void KWTournamentSectionViewController::setSelectedVC(const std::shared_ptr<KWViewController>& vc) {
  // Also ends the loop with the header: setSelectedIndex calls the delegate, which comes back here
  // with the screen already selected.
  if (!vc || vc == selectedVC_ || std::find(children_.begin(), children_.end(), vc) == children_.end())
    return;
  if (selectedVC_ && selectedVC_->isViewLoaded()) selectedVC_->view()->removeFromSuperview();
  // Must be set before the header is told, or the check above wouldn't recognise the returning
  // call.
  selectedVC_ = vc;
  contentView().addSubview(vc->view());
  vc->view()->setFrame(contentView().bounds());
  const auto index =
      static_cast<size_t>(std::find(children_.begin(), children_.end(), vc) - children_.begin());
  // There is no header until viewDidLoad has made it.
  if (headerView_) headerView_->setSelectedIndex(index);
}

void KWTournamentSectionViewController::headerViewDidUpdateSelectedIndex(
    KWTournamentSectionHeaderView& header) {
  if (header.selectedIndex() < children_.size()) setSelectedVC(children_[header.selectedIndex()]);
}

}  // namespace tolvan
