/*
 * Builds a row of chips inside a scroll view and a search button beside it, and passes taps on to
 * a weakly held delegate. Construction has two steps: the constructor makes the plain views, and
 * create adds what needs an owning shared_ptr, namely the chips' delegate, the search action and
 * the theme registration. chips_, forumViewTypeMap_ and selected_ all refer to the same chip
 * objects. Layout depends on the theme, because the shadow's width comes from the theme's picture.
 */
#include "forum/screens/KWForumTopBar.h"

#include <algorithm>

#include "forum/screens/KWForumThreadListLogic.h"
#include "forum/screens/KWForumViewType.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "ui/KWScreenLooks.h"
#include "ui/screens/KWLayoutableButton.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeForum.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWGradientView.h"
#include "util/KWInternalSettings.h"

namespace tolvan {

using platform::ui::Rect;
using platform::ui::Size;

std::shared_ptr<KWForumTopBar> KWForumTopBar::create(const Rect& frame) {
  auto bar = std::make_shared<KWForumTopBar>(frame);
  // Has to wait until make_shared has returned, because addChips asks for a shared pointer to the
  // bar.
  bar->addChips();
  // The bar owns the button and the button its action, so a strong capture would form a cycle and
  // the bar would never be freed.
  auto weak = platform::weakSelf(bar.get());
  bar->searchTap_ =
      bar->searchIcon_->addAction(platform::ui::ControlEventTouchUpInside, [weak](platform::ui::Control&) {
        if (auto self = weak.lock()) self->didTapSearch();
      });
  kwRegisterThemeable(bar.get(), bar);
  bar->configureTheme();
  return bar;
}

KWForumTopBar::KWForumTopBar(const Rect& frame) {
  setFrame(frame);
  forumViewList_ = std::make_shared<platform::ui::ScrollView>();
  forumViewList_->setShowsHorizontalScrollIndicator(false);
  // Chips scrolled past the strip's end are still drawn there. The shadow and the search container
  // are added after the list and so lie over them.
  forumViewList_->setClipsToBounds(false);
  addSubview(forumViewList_);
  shadowImage_ = std::make_shared<platform::ui::ImageView>();
  shadowImage_->setContentMode(platform::ui::ContentMode::ScaleAspectFill);
  addSubview(shadowImage_);
  forumViewListContainer_ = std::make_shared<platform::ui::View>();
  forumViewList_->addSubview(forumViewListContainer_);
  searchIconContainer_ = std::make_shared<KWGradientView>();
  addSubview(searchIconContainer_);
  searchIcon_ = std::make_shared<KWLayoutableButton>();
  searchIcon_->setAccessibilityIdentifier(kSearchButtonID);
  auto image = platform::ui::ImageAssets::shared().named("kg_forum_nav_search_ic");
  if (image) {
    // Stays zero if the asset is missing; the search area is then just kSearchPadding wide.
    searchIconSize_ = image->size();
    searchIcon_->setImage(image->withRenderingMode(platform::ui::ImageRenderingMode::AlwaysTemplate));
  }
  const Size iconSize = searchIconSize_;
  // Centres the icon at its natural size. The size is captured by value, so the closure needs no
  // pointer to the bar. A 20-point icon in a 40 by 26 button lands at (10, 3).
  searchIcon_->setLayoutImageView([iconSize](KWLayoutableButton& b) {
    const Rect bb = b.bounds();
    return Rect{(bb.width() - iconSize.width) / 2, (bb.height() - iconSize.height) / 2, iconSize.width,
                iconSize.height};
  });
  searchIconContainer_->addSubview(searchIcon_);
}

KWForumTopBar::~KWForumTopBar() = default;

void KWForumTopBar::addChips() {
  // This order is the order on screen, and the first entry is the one selected at the start.
  std::vector<std::shared_ptr<const KWForumViewType>> types = {
      std::make_shared<KWForumViewTypeThreadList>(KWForumSortByCommentTime),
      std::make_shared<KWForumViewTypeThreadList>(KWForumSortByRecommend),
      std::make_shared<KWForumViewTypeThreadList>(KWForumSortByTrend)};
  if (KWInternalSettings::sharedInstance().showForumSortByTimeSection())
    types.push_back(std::make_shared<KWForumViewTypeThreadList>(KWForumSortByPostingTime));
  auto self = platform::sharedSelf(this);
  std::weak_ptr<KWForumViewTypeViewDelegate> delegate =
      std::static_pointer_cast<KWForumViewTypeViewDelegate>(self);
  for (const auto& type : types) {
    auto chip = KWForumViewTypeView::create(type, delegate);
    forumViewListContainer_->addSubview(chip);
    // A type without a key still gets its chip, but updateSelectedViewType cannot find it.
    if (auto key = type->key()) forumViewTypeMap_[*key] = chip;
    chips_.push_back(chip);
  }
  if (!chips_.empty()) {
    // The initial choice is not reported to the delegate; an owner learns it from
    // selectedViewType.
    selected_ = chips_.front();
    selected_->updateSelectedState(true);
  }
}

std::shared_ptr<const KWForumViewType> KWForumTopBar::selectedViewType() const {
  return selected_ ? selected_->viewType() : nullptr;
}

// The old chip is switched off before the lookup, so an unknown key leaves nothing selected and
// selectedViewType returns null. Passing the current key switches the same chip off and on again.
void KWForumTopBar::updateSelectedViewType(const std::string& key) {
  if (selected_) selected_->updateSelectedState(false);
  auto it = forumViewTypeMap_.find(key);
  selected_ = it == forumViewTypeMap_.end() ? nullptr : it->second;
  if (selected_) selected_->updateSelectedState(true);
}

void KWForumTopBar::forumViewTypeViewDidTap(KWForumViewTypeView& view) {
  if (auto delegate = delegate_.lock()) delegate->forumBarDidSelectViewType(*this, view.viewType());
}

void KWForumTopBar::didTapSearch() {
  if (auto delegate = delegate_.lock()) delegate->forumBarDidTapSearch(*this);
}

void KWForumTopBar::layoutSubviews() {
  View::layoutSubviews();
  const Rect b = bounds();
  // The chips side by side from the strip's left, 12 apart, each its title
  // and 13 on both sides, as high as the strip.
  double x = 0;
  // Spacing goes between chips only: widths 40, 50 and 60 start at 0, 52 and 114 and give a
  // content width of 174.
  for (size_t i = 0; i < chips_.size(); ++i) {
    if (i > 0) x += kChipSpacing;
    const double w = chips_[i]->desiredWidth();
    chips_[i]->setFrame(Rect{x, 0, w, b.height()});
    x += w;
  }
  const double contentWidth = x;
  const double searchWidth = searchIconSize_.width + kSearchPadding;
  // The search area keeps its full width and the strip takes the rest. A bar 375 wide with a
  // 20-point icon has a search area of 40 and a strip of 375 - 10 - 40 = 325, so the search area
  // starts at 335.
  const double stripWidth = std::max(0.0, b.width() - kLeadingInset - searchWidth);
  forumViewList_->setFrame(Rect{kLeadingInset, 0, stripWidth, b.height()});
  forumViewListContainer_->setFrame(Rect{0, 0, contentWidth, b.height()});
  forumViewList_->setContentSize(Size{contentWidth, b.height()});
  searchIconContainer_->setFrame(Rect{kLeadingInset + stripWidth, 0, searchWidth, b.height()});
  searchIcon_->setFrame(searchIconContainer_->bounds());
  const auto shadow = shadowImage_->image();
  const double shadowWidth = shadow ? shadow->size().width : 0;
  shadowImage_->setFrame(Rect{kLeadingInset + stripWidth - shadowWidth, 0, shadowWidth, b.height()});
  shadowImage_->setHidden(contentWidth < forumViewList_->frame().width());
  // One more pass once the chips have their sizes, for the shadow's decision.
  if (!isForumListLayout_) {
    // Set before the request, so the extra pass is asked for once and layout does not keep
    // triggering itself.
    isForumListLayout_ = true;
    setNeedsLayout();
  }
}

void KWForumTopBar::configureTheme() {
  auto theme = kwAppThemeOf(this);
  if (!theme) return;
  const auto& common = *theme->common();
  auto gradient = std::make_shared<platform::ui::GradientLayer>();
  const platform::ui::Color bg = common.bgColor();
  // The background goes from 80% opacity to full over the first 0.3 of the width, 12 points in a
  // 40-point area, so chips beneath fade out instead of ending abruptly.
  gradient->colors = {bg.withAlpha(0.8), bg, bg};
  gradient->locations = {0, 0.3, 1};
  gradient->startPoint = {0, 0.5};
  gradient->endPoint = {1, 0.5};
  searchIconContainer_->updateWithGradient(gradient);
  searchIcon_->setTintColor(common.colorIconTint());
  shadowImage_->setImage(theme->forum()->imgTopBarShadow());
  // The shadow picture has just changed, and its frame is computed from the picture's width.
  setNeedsLayout();
}

}  // namespace tolvan
