/*
 * Shows the list of gift quantities as a popover, and loads its configuration when it is opened.
 * showQuantityList places and animates the view, then updateGiftType stores the gift type and
 * either starts a load or rebuilds the rows. Both outcomes of a load go through refresh, which
 * picks the quantities and makes the buttons, and then shrinkToContent, which trims the view to
 * them. Callbacks hold the controller or its view weakly, so a late answer or a finished animation
 * does nothing once its target is gone.
 */
#include "live/gifts/GiftQuantitySelectionViewController.h"

#include "platform/foundation/WeakSelf.h"
#include "ui/KWScreenLooks.h"

#include <algorithm>
#include <cinttypes>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ScrollView.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeLive.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWPopoverTriangleView.h"
#include "ui/views/ViewHud.h"

namespace tolvan {

using platform::ui::AffineTransform;
using platform::ui::Color;

GiftQuantitySelectionViewController::GiftQuantitySelectionViewController(GiftKeyboardOrientationMode mode,
                                                                         RegionProvider region,
                                                                         QuantityListFetch quantityList)
    : orientationMode_(mode), region_(std::move(region)), quantityList_(std::move(quantityList)) {}

void GiftQuantitySelectionViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  view()->setBackgroundColor(Color::clear());
  view()->setAccessibilityIdentifier("GiftQuantitySelection");
  bgrView_ = std::make_shared<platform::ui::View>();
  bgrView_->layer()->setCornerRadius(3);
  bgrView_->layer()->setShadowColor(Color::black());
  bgrView_->layer()->setShadowOpacity(0.1);
  bgrView_->layer()->setShadowOffset({0, 1});
  bgrView_->layer()->setShadowRadius(5);
  // The table clips its rows to the rounded corners. The backing view must not clip, since its
  // shadow is drawn outside its bounds, so the two jobs need separate views.
  tableView_ = std::make_shared<platform::ui::ScrollView>();
  tableView_->setShowsVerticalScrollIndicator(false);
  tableView_->layer()->setCornerRadius(3);
  tableView_->setClipsToBounds(true);
  triangleView_ = std::make_shared<KWPopoverTriangleView>();
  triangleView_->setFlipped(true);
  view()->addSubview(bgrView_);
  bgrView_->addSubview(tableView_);
  view()->addSubview(triangleView_);
  refresh();
  configureTheme();
}

void GiftQuantitySelectionViewController::configureTheme() {
  KWViewController::configureTheme();
  // A theme pass can come before viewDidLoad has built the views. viewDidLoad calls this method
  // again at its end.
  if (!tableView_) return;
  const auto& live = *kwAppThemeOf(this)->live();
  const Color tableBG = orientationMode_ == GiftKeyboardOrientationMode::portrait
                            ? live.giftQtyPortriatBGColor()
                            : Color::white(0, 0.65);
  // Outside portrait the table's colour is translucent. The backing stays clear there because two
  // stacked layers at 0.65 would cover about 0.88 of what lies behind.
  bgrView_->setBackgroundColor(orientationMode_ == GiftKeyboardOrientationMode::portrait ? tableBG
                                                                                         : Color::clear());
  tableView_->setBackgroundColor(tableBG);
  triangleView_->setFillColor(tableBG);
  // Row title colours are read from the theme while the buttons are made, so a theme change needs
  // new rows.
  refresh();
}

bool GiftQuantitySelectionViewController::isVisible() const {
  // The loaded test comes first, so view() is reached only for a view that already exists.
  return isViewLoaded() && const_cast<GiftQuantitySelectionViewController*>(this)->view()->window() &&
         !const_cast<GiftQuantitySelectionViewController*>(this)->view()->isHidden();
}

void GiftQuantitySelectionViewController::showQuantityList(platform::ui::View& parent,
                                                           std::optional<int64_t> giftType,
                                                           const platform::ui::Rect& frame) {
  auto& v = *view();
  if (v.superview() != &parent) {
    v.removeFromSuperview();
    parent.addSubview(view());
  }
  // The frame is set under the identity transform, because a scale left by an interrupted pop
  // would otherwise distort it.
  v.setTransform(AffineTransform::identity());
  v.setFrame(frame);
  layoutRows();
  // Grows out of its bottom centre, where the pointer meets the button.
  v.setTransform(AffineTransform::scale(0.1, 0.1));
  std::weak_ptr<platform::ui::View> weakView = view();
  platform::ui::View::animate(
      kPopSeconds,
      [weakView] {
        if (auto vv = weakView.lock()) vv->setTransform(AffineTransform::identity());
      },
      [weakView](bool) {
        if (auto vv = weakView.lock()) vv->setTransform(AffineTransform::identity());
      });
  // This comes last because a load without a fetch fails at once and shrinks the view, which must
  // already have its frame by then.
  updateGiftType(giftType);
}

void GiftQuantitySelectionViewController::hideQuantityList(bool animated) {
  if (!isVisible()) return;
  if (animated) return popOut();
  view()->removeFromSuperview();
}

void GiftQuantitySelectionViewController::popOut() {
  // Checked here as well as in hideQuantityList, because a row's tap calls this method directly.
  if (!isVisible()) return;
  std::weak_ptr<platform::ui::View> weakView = view();
  platform::ui::View::animate(
      kPopSeconds,
      [weakView] {
        if (auto v = weakView.lock()) v->setTransform(AffineTransform::scale(0.01, 0.01));
      },
      [weakView](bool) {
        auto v = weakView.lock();
        if (!v) return;
        // Undoes the shrinking before removal, so the detached view is not left at a hundredth of
        // its size.
        v->setTransform(AffineTransform::identity());
        v->removeFromSuperview();
      });
}

void GiftQuantitySelectionViewController::updateGiftType(std::optional<int64_t> giftType) {
  // No gift type counts as type 0.
  const int64_t type = giftType.value_or(0);
  const bool changed = type != giftType_;
  giftType_ = type;
  // The state becomes loading before the fetch runs, because an immediate answer sets the finished
  // state and must not be overwritten. No refresh is needed in this branch: success and failure
  // both rebuild the rows with the type stored above.
  if (loadMayStart(loadState_)) {
    loadState_ = LoadState::loading;
    hudShowLoadingInViewWithoutText(*view());
    loadQuantityList();
  } else if (changed) {
    refresh();
  }
}

void GiftQuantitySelectionViewController::loadQuantityList() {
  auto weak = platform::weakSelf(this);
  auto failed = [weak](const platform::Error&) {
    auto self = weak.lock();
    if (!self) return;
    // giftQuantityList_ is left alone on failure, so with nothing loaded yet refresh falls back to
    // the built-in quantities.
    self->loadState_ = LoadState::finishedFailed;
    hudHideInView(*self->view());
    self->refresh();
    self->shrinkToContent();
  };
  if (!quantityList_) return failed(platform::Error());
  quantityList_().take(1).subscribe(
      lifetime_,
      [weak](const GiftSendQuantityList& list) {
        auto self = weak.lock();
        if (!self) return;
        self->loadState_ = LoadState::finishedSuccess;
        hudHideInView(*self->view());
        self->giftQuantityList_ = list;
        self->refresh();
        self->shrinkToContent();
      },
      failed);
}

void GiftQuantitySelectionViewController::refresh() {
  const std::string region = region_ ? region_() : std::string();
  // Worked out before the table check below, so quantities() and preferredListHeight() are also
  // right without a built table.
  quantities_ = giftQuantityList_ ? giftQuantityList_->quantities(region, giftType_)
                                  : GiftSendQuantityList::defaultGiftQuantities();
  if (!tableView_) return;
  // Replacing the lifetime ends the old rows' tap subscriptions before their buttons are removed.
  rowsLifetime_ = std::make_unique<platform::Lifetime>();
  for (auto& row : rows_) row->removeFromSuperview();
  rows_.clear();
  const auto& live = *kwAppThemeOf(this)->live();
  const bool portrait = orientationMode_ == GiftKeyboardOrientationMode::portrait;
  auto weak = platform::weakSelf(this);
  for (size_t i = 0; i < quantities_.size(); ++i) {
    const int64_t amount = quantities_[i];
    auto row = std::make_shared<platform::ui::Button>();
    row->setTitle(std::to_string(amount));
    row->titleLabel()->setFont(KWTheme::mediumFontOfSize(14));
    row->setTitleColor(portrait ? live.giftRedColor() : Color::whiteColor());
    row->setAccessibilityIdentifier("GiftQuantity." + std::to_string(amount));
    // Separators under every row; the last one's runs the full width.
    row->layer()->setBorderWidth(0);
    rowsLifetime_->add(
        row->addAction(platform::ui::ControlEventTouchUpInside, [weak, amount](platform::ui::Control&) {
          auto self = weak.lock();
          if (!self) return;
          // The delegate hears of the choice as the closing animation starts, not when it ends.
          // The amount was captured when the row was built, so a later change of quantities_
          // cannot alter it.
          self->popOut();
          if (auto d = self->delegate_.lock()) d->didSelectGiftQuantity(amount);
        }));
    tableView_->addSubview(row);
    rows_.push_back(row);
  }
  layoutRows();
}

void GiftQuantitySelectionViewController::layoutRows() {
  if (!tableView_) return;
  const auto b = view()->bounds();
  // The pointer takes the bottom 5 points. Bounds of 80 by 165 give a table 160 high and a pointer
  // at x 35, y 160. A view lower than the pointer gets a table of height 0.
  const double tableH = std::max(0.0, b.height() - kPointerHeight);
  bgrView_->setFrame({0, 0, b.width(), tableH});
  tableView_->setFrame({0, 0, b.width(), tableH});
  triangleView_->setFrame(
      {(b.width() - kPointerWidth) / 2, b.height() - kPointerHeight, kPointerWidth, kPointerHeight});
  // More quantities than fit scroll: every row stays reachable.
  for (size_t i = 0; i < rows_.size(); ++i)
    rows_[i]->setFrame({0, kRowHeight * static_cast<double>(i), b.width(), kRowHeight});
  tableView_->setContentSize({b.width(), kRowHeight * static_cast<double>(rows_.size())});
}

double GiftQuantitySelectionViewController::preferredListHeight() const {
  if (quantities_.empty()) return 0;
  return kRowHeight * static_cast<double>(quantities_.size()) + kPointerHeight;
}

void GiftQuantitySelectionViewController::shrinkToContent() {
  if (!isViewLoaded()) return;
  auto& v = *view();
  const double H = v.frame().height(), P = preferredListHeight();
  // Only ever shrinks: a list taller than the view keeps its frame and scrolls. Four rows want 4 *
  // 40 + 5 = 165, so a frame at y 100 with height 245 moves to y 180 with height 165, and its
  // bottom stays at 345. With no rows the height becomes 0.
  if (H - P <= 0) return;
  auto f = v.frame();
  f.origin.y += H - P;
  f.size.height = P;
  // Keeps the bottom edge, where the pointer is, in place.
  const auto t = v.transform();
  // A load can end while the opening animation still scales the view, so the transform is put
  // aside for the frame change and then restored.
  v.setTransform(AffineTransform::identity());
  v.setFrame(f);
  v.setTransform(t);
  layoutRows();
}

}  // namespace tolvan
