/*
 * Lays out and runs the bar above a forum's thread lists: a category button, a scrolling row of
 * sort tabs, a divider and a search button. Taps only report to the delegate, which is held
 * weakly; the selected tab changes when selectType() is called. Each tab is found by its view
 * type, and that type contains the category id, so a new category means new tabs. The selected
 * type is kept apart from the buttons and outlives their rebuilding.
 */
#include "forumv2/screens/ForumV2TopBar.h"

#include <algorithm>
#include <cmath>

#include "forumv2/screens/ForumV2TopBarButton.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "util/KWInternalSettings.h"

namespace tolvan {

using platform::ui::Rect;

// The tabs and tap handlers need a weak pointer to the bar, which is there only once a shared
// pointer owns it. That is why this work is done here and not in the constructor.
std::shared_ptr<ForumV2TopBar> ForumV2TopBar::create(std::weak_ptr<ForumV2TopBarDelegate> delegate,
                                                     uint64_t forumID, ForumV2CategoryItem lastCategory) {
  auto bar = std::make_shared<ForumV2TopBar>(std::move(delegate), forumID, std::move(lastCategory));
  bar->buildTabs();
  // The first tab sorts by comment time in the given category, the same type the constructor
  // stored as selected, so the mark and selectedType_ agree from the start.
  if (!bar->buttons_.empty()) bar->buttons_.front()->setSelected(true);
  // The bar owns the views that hold these handlers, so a strong pointer in them would keep the
  // bar alive forever.
  std::weak_ptr<ForumV2TopBar> weak = bar;
  auto tap = std::make_shared<platform::ui::TapGestureRecognizer>();
  tap->addAction([weak](platform::ui::GestureRecognizer&) {
    if (auto self = weak.lock()) self->didTapCategory();
  });
  bar->categoryBtn_->addGestureRecognizer(tap);
  bar->searchTap_ = bar->searchIcon_->addAction(platform::ui::ControlEventTouchUpInside, [weak](auto&&...) {
    if (auto self = weak.lock()) self->didTapSearch();
  });
  kwRegisterThemeable(bar.get(), bar);
  bar->configureTheme();
  return bar;
}

ForumV2TopBar::ForumV2TopBar(std::weak_ptr<ForumV2TopBarDelegate> delegate, uint64_t forumID,
                             ForumV2CategoryItem lastCategory)
    : delegate_(std::move(delegate)),
      forumID_(forumID),
      selectedType_(ForumV2ViewType::threadList(ForumV2SortBy::commentTime, lastCategory.id)),
      category_(std::move(lastCategory)) {
  scrollView_ = std::make_shared<platform::ui::ScrollView>();
  scrollView_->setShowsHorizontalScrollIndicator(false);
  scrollView_->setClipsToBounds(true);
  buttonsContainer_ = std::make_shared<platform::ui::View>();
  scrollView_->addSubview(buttonsContainer_);
  addSubview(scrollView_);
  categoryBtn_ = ForumV2TopBarCategoryButton::create();
  categoryBtn_->setAccessibilityIdentifier(kCategoryButtonID);
  categoryBtn_->setCategory(category_);
  addSubview(categoryBtn_);
  searchIcon_ = std::make_shared<platform::ui::Button>();
  auto image = platform::ui::ImageAssets::shared().named("kg_forum_nav_search_ic");
  if (image) {
    // A template picture takes its colour from the tint that configureTheme() sets. Its size is
    // kept because the layout derives the search button's width from it.
    image = image->withRenderingMode(platform::ui::ImageRenderingMode::AlwaysTemplate);
    searchIconSize_ = image->size();
  }
  searchIcon_->setImage(image);
  searchIcon_->setAccessibilityIdentifier(kSearchButtonID);
  divider_ = std::make_shared<platform::ui::View>();
  addSubview(searchIcon_);
  addSubview(divider_);
}

// Gives null for a type that has no tab, such as one with another category's id; callers must
// check.
ForumV2TopBarButton* ForumV2TopBar::buttonForType(const ForumV2ViewType& type) const {
  auto it = buttonsByType_.find(type);
  return it == buttonsByType_.end() ? nullptr : it->second.get();
}

// Replaces all tabs with ones for the current category. The new buttons have no frame and no
// selected mark yet: layoutSubviews() gives the frames, and create() or selectType() the mark.
void ForumV2TopBar::buildTabs() {
  for (const auto& b : buttons_) b->removeFromSuperview();
  const uint32_t c = category_.id;
  std::vector<ForumV2ViewType> types = {ForumV2ViewType::threadList(ForumV2SortBy::commentTime, c),
                                        ForumV2ViewType::threadList(ForumV2SortBy::pureRecommend, c),
                                        ForumV2ViewType::threadList(ForumV2SortBy::trend, c)};
  // The testers' newest-posts tab always lists every category.
  if (KWInternalSettings::sharedInstance().showForumSortByTimeSection())
    types.push_back(ForumV2ViewType::threadList(ForumV2SortBy::postTime, 0));
  buttonsByType_.clear();
  std::vector<std::shared_ptr<ForumV2TopBarButton>> buttons;
  std::weak_ptr<ForumV2TopBar> weak = platform::weakSelf(this);
  for (const auto& type : types) {
    auto button = ForumV2TopBarButton::create(type);
    buttonsContainer_->addSubview(button);
    button->setOnTap([weak](ForumV2TopBarButton& tapped) {
      auto self = weak.lock();
      if (!self) return;
      if (auto d = self->delegate_.lock())
        d->topBarDidSelect(*self, ForumV2ViewTypeWithCategoryID(self->category_.id, tapped.viewType()));
    });
    buttonsByType_[type] = button;
    buttons.push_back(button);
  }
  buttons_ = std::move(buttons);
}

// The type is stored even when no tab matches it, and then no tab is marked. The old tab is
// unmarked before the new one is marked, so selecting the current type again leaves it marked.
void ForumV2TopBar::selectType(const ForumV2ViewType& type) {
  const ForumV2ViewType old = selectedType_;
  selectedType_ = type;
  if (auto* b = buttonForType(old)) b->setSelected(false);
  if (auto* b = buttonForType(type)) {
    b->setSelected(true);
    scrollView_->scrollRectToVisible(b->frame(), true);
  }
}

void ForumV2TopBar::updateCategory(const ForumV2CategoryItem& item) {
  category_ = item;
  categoryBtn_->setCategory(item);
  buildTabs();
  setNeedsLayout();
  // Laid out at once, so that a selectType() call right after this scrolls to a real frame and not
  // to the empty one of a new button.
  layoutSubviews();
}

void ForumV2TopBar::didTapSearch() {
  if (auto d = delegate_.lock()) d->topBarDidTapSearch(*this);
}

void ForumV2TopBar::didTapCategory() {
  if (auto d = delegate_.lock()) d->topBarDidTapCategory(*this);
}

void ForumV2TopBar::configureTheme() {
  // Without a theme the colours stay as they are.
  if (auto theme = kwAppThemeOf(this)) {
    divider_->setBackgroundColor(theme->common()->separatorColor());
    searchIcon_->setTintColor(theme->common()->colorIconTint());
  }
}

// Places the parts from left to right, each from the one before. For example, a 375-point bar with
// a 100-point category, a 20-point icon and a half-point divider has a 44-point search button and
// leaves 230.5 for the tabs.
void ForumV2TopBar::layoutSubviews() {
  View::layoutSubviews();
  const Rect b = bounds();
  // A long category name takes at most half the bar, so the tabs keep room.
  const double categoryW = std::min(categoryBtn_->fittingWidth(), std::floor(b.width() / 2));
  categoryBtn_->setFrame(Rect{0, 0, categoryW, b.height()});
  const double searchW = searchIconSize_.width + 24;
  // Held at 0, so a very narrow bar doesn't give the scroll view a negative width.
  const double scrollW = std::max(0.0, b.width() - categoryW - KWTheme::pixel() - searchW);
  scrollView_->setFrame(Rect{categoryW, 0, scrollW, b.height()});
  // The tabs share the scroll view equally; when the widest title does not
  // fit its share, every tab takes that title's width and the row scrolls,
  // so no title is cut.
  double tabW = buttons_.empty() ? 0 : scrollW / static_cast<double>(buttons_.size());
  // Three tabs in 230.5 points get about 76.8 each. If the widest title needs 90, all three take
  // 90 and the content is 270 wide, which scrolls.
  for (const auto& button : buttons_) tabW = std::max(tabW, button->fittingWidth());
  double x = 0;
  for (const auto& button : buttons_) {
    button->setFrame(Rect{x, 0, tabW, b.height()});
    x += tabW;
  }
  buttonsContainer_->setFrame(Rect{0, 0, x, b.height()});
  scrollView_->setContentSize({x, b.height()});
  // A new size or new tabs can move the selected tab out of sight, so it is brought back, without
  // animation since this is layout and not a tap. After a category change the old type may have no
  // tab, and the row then stays where it is.
  if (auto* selected = buttonForType(selectedType_))
    scrollView_->scrollRectToVisible(selected->frame(), false);
  // The divider is 22 points tall and centred: in a 44-point bar it starts at 11.
  divider_->setFrame(Rect{scrollView_->frame().maxX(), (b.height() - 22) / 2, KWTheme::pixel(), 22});
  searchIcon_->setFrame(Rect{divider_->frame().maxX(), 0, searchW, b.height()});
}

}  // namespace tolvan
