/*
 * Builds a scrollable row of title buttons with a sliding bar and keeps both in step with one
 * stored selection. A tap looks up the button's index and goes through the same setter as a
 * selection by code, then reports the tap separately. The setter stores the index first, because
 * the layout pass reads it to place the bar. Moving the bar is therefore a forced layout, run
 * inside an animation block when animated. Scrolling relies on the content size of the last
 * layout, so the header needs its frame before a selection can scroll it.
 */
#include "ui/views/KWSegmentedHeaderView.h"

#include <algorithm>

#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextAttributes.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWSegmentedHeaderButton.h"

namespace tolvan {

using platform::ui::Color;
using platform::ui::ControlStateNormal;
using platform::ui::ControlStateSelected;
using platform::ui::Rect;

KWSegmentedHeaderView::KWSegmentedHeaderView(const std::vector<std::string>& titles) : View(Rect{}) {
  scrollView_ = std::make_shared<platform::ui::ScrollView>(Rect{});
  scrollView_->setScrollEnabled(true);
  scrollView_->setBounces(false);
  scrollView_->setAlwaysBounceVertical(false);
  scrollView_->setAlwaysBounceHorizontal(false);
  scrollView_->setShowsHorizontalScrollIndicator(false);
  scrollView_->setShowsVerticalScrollIndicator(false);
  addSubview(scrollView_);
  for (const auto& title : titles) {
    auto button = KWSegmentedHeaderButton::create(Rect{});
    button->setTitle(title, ControlStateNormal);
    button->titleLabel()->setFont(KWTheme::fontOfSize(14));
    // Captured as a raw pointer: a shared_ptr inside the button's own action would make the button
    // keep itself alive.
    const KWSegmentedHeaderButton* raw = button.get();
    lifetime_.add(button->addAction(platform::ui::ControlEventTouchUpInside,
                                    [this, raw](platform::ui::Control&) { didTapButton(*raw); }));
    scrollView_->addSubview(button);
    buttons_.push_back(button);
  }
  selectedBar_ = std::make_shared<View>();
  selectedBar_->layer()->setCornerRadius(1);
  selectedBar_->setHidden(buttons_.size() < 2);
  // Inside the scroll view and after the buttons, so the bar scrolls with the titles and lies
  // above them. The separator goes into the header itself and stays put.
  scrollView_->addSubview(selectedBar_);
  bottomSeparator_ = std::make_shared<View>();
  addSubview(bottomSeparator_);
}

// The constructor sets no colours, and registration needs the shared_ptr that exists only after
// construction, so build headers through this function.
std::shared_ptr<KWSegmentedHeaderView> KWSegmentedHeaderView::create(const std::vector<std::string>& titles) {
  auto header = std::make_shared<KWSegmentedHeaderView>(titles);
  kwRegisterThemeable(header.get(), header);
  header->configureTheme();
  return header;
}

void KWSegmentedHeaderView::configureTheme() {
  auto theme = kwAppThemeOf(this);
  const auto& common = *theme->common();
  setBackgroundColor(common.bgColor());
  bottomSeparator_->setBackgroundColor(seperatorColor_.value_or(common.separatorColor()));
  const Color red = Color::fromRGBHex(kBarColor);
  selectedBar_->setBackgroundColor(red);
  for (const auto& b : buttons_) {
    // A lone title has no bar and nothing to switch to, so it takes the navigation bar's title
    // colour instead of the red and normal pair.
    if (buttons_.size() < 2) {
      b->setTitleColor(
          KWTheme::navigationBarTitleTextAttributes().foregroundColor.value_or(common.primaryTextColor()),
          ControlStateNormal);
    } else {
      b->setTitleColor(red, ControlStateSelected);
      b->setTitleColor(common.primaryTextColor(), ControlStateNormal);
    }
  }
}

double KWSegmentedHeaderView::minButtonWidth() const {
  return bounds().width() / 3.5;
}

// Equal shares of the width, but never below the minimum. At 375 wide the minimum is about 107.1:
// three titles get 125 each, while four would get 93.75 and are raised to 107.1, making the strip
// about 428.6 wide.
double KWSegmentedHeaderView::buttonWidth() const {
  if (buttons_.empty()) return 0;
  return std::max(bounds().width() / static_cast<double>(buttons_.size()), minButtonWidth());
}

bool KWSegmentedHeaderView::needsScrollContentOffset() const {
  return buttonWidth() * static_cast<double>(buttons_.size()) > bounds().width();
}

void KWSegmentedHeaderView::layoutSubviews() {
  View::layoutSubviews();
  const double w = bounds().width();
  const double h = bounds().height();
  scrollView_->setFrame(bounds());
  const double b = buttonWidth();
  const size_t n = buttons_.size();
  // The buttons are placed before the bar, which takes its position from the selected button's new
  // frame.
  for (size_t i = 0; i < n; ++i) buttons_[i]->setFrame({b * static_cast<double>(i), 0, b, h});
  scrollView_->setContentSize({b * static_cast<double>(n), scrollView_->bounds().height()});
  if (n > 0) {
    const size_t index = selectedIndex_ >= 0 && static_cast<size_t>(selectedIndex_) < n ? selectedIndex_ : 0;
    const auto& button = *buttons_[index];
    const double barWidth = button.titleLabel()->sizeThatFits({0, 0}).width;
    // Centred under the title and as wide as its text: button 1 of three at 375 wide starts at
    // 125, so a 20-wide title puts the bar at 125 + 62.5 - 10 = 177.5. In a height of 33 it covers
    // 30 to 32.
    selectedBar_->setFrame({button.frame().x() + b / 2 - barWidth / 2, h - 3, barWidth, kBarHeight});
  }
  const double px = KWTheme::pixel();
  bottomSeparator_->setFrame({0, h - px, w, px});
}

void KWSegmentedHeaderView::setSelectedIndex(int64_t index, bool animated) {
  selectedIndex_ = index;
  for (size_t i = 0; i < buttons_.size(); ++i) buttons_[i]->setSelected(static_cast<int64_t>(i) == index);
  moveSelectedBarToIndex(index, animated);
  if (auto d = delegate_.lock()) d->segmentedHeaderViewDidUpdateSelectedIndex(*this, index);
}

void KWSegmentedHeaderView::moveSelectedBarToIndex(int64_t index, bool animated) {
  if (!animated) {
    offsetScrollViewAndSelectedBarForIndex(index);
    return;
  }
  View::animate(kMoveDuration, [this, index] { offsetScrollViewAndSelectedBarForIndex(index); });
}

void KWSegmentedHeaderView::offsetScrollViewAndSelectedBarForIndex(int64_t index) {
  // False without titles or before the first frame, so the division by n below never sees 0.
  if (needsScrollContentOffset()) {
    const double n = static_cast<double>(buttons_.size());
    const double contentWidth = scrollView_->contentSize().width;
    // Keeps the previous title in view to the left of the selected one. With seven titles at 375
    // wide, index 3 gives 3 / 7 * 750 - 107.1 = 214.3, the left edge of title 2.
    const double lead = index == 0 ? 0 : minButtonWidth();
    // Past either end an index would scroll beyond the strip.
    const double wanted = static_cast<double>(index) / n * contentWidth - lead;
    // std::clamp needs its upper bound to be no less than the lower one, hence the inner max.
    const double x = std::clamp(wanted, 0.0, std::max(0.0, contentWidth - scrollView_->bounds().width()));
    scrollView_->setContentOffset({x, 0});
  }
  setNeedsLayout();
  // The new bar frame must be set now, not in a later pass, or it would fall outside the caller's
  // animation block.
  layoutIfNeeded();
}

void KWSegmentedHeaderView::updateHeaderView(int64_t index, uint32_t count) {
  if (index < 0 || static_cast<size_t>(index) >= buttons_.size()) return;
  buttons_[index]->setBadgeCount(count);
  buttons_[index]->setNeedsLayout();
  setNeedsLayout();
}

void KWSegmentedHeaderView::setTitleFont(std::optional<platform::ui::Font> font) {
  titleFont_ = std::move(font);
  if (!titleFont_) return;
  for (const auto& b : buttons_) b->titleLabel()->setFont(*titleFont_);
}

void KWSegmentedHeaderView::setSeperatorColor(std::optional<Color> color) {
  seperatorColor_ = std::move(color);
  // The same fallback as in configureTheme, so a custom colour outlives theme changes and an empty
  // one returns to the theme's.
  bottomSeparator_->setBackgroundColor(
      seperatorColor_.value_or(kwAppThemeOf(this)->common()->separatorColor()));
}

void KWSegmentedHeaderView::didTapButton(const KWSegmentedHeaderButton& button) {
  // Read before setSelectedIndex overwrites it. The delegate hears of the update first, then of
  // the tap.
  const int64_t previous = selectedIndex_;
  auto it = std::find_if(buttons_.begin(), buttons_.end(), [&](const auto& b) { return b.get() == &button; });
  if (it == buttons_.end()) return;
  const int64_t index = it - buttons_.begin();
  setSelectedIndex(index, true);
  if (auto d = delegate_.lock()) d->segmentedHeaderViewDidSelectIndex(*this, index, previous);
}

}  // namespace tolvan
