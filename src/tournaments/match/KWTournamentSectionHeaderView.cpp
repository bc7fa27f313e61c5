/*
 * Lays out the tabs and turns taps into selection changes. A tap stores the index, recolours the
 * tabs and then calls the delegate, the same path a call from code takes. Construction has two
 * stages: the constructor builds the views, and initWithTitles then connects what needs a shared
 * owner.
 */
#include "tournaments/match/KWTournamentSectionHeaderView.h"

#include <algorithm>

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Label.h"
#include "tournaments/match/KWTournamentMatchLook.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

using platform::ui::Rect;

KWTournamentSectionHeaderBtn::KWTournamentSectionHeaderBtn() : lbl_(kwTournamentLabel(13)) {
  lbl_->setTextAlignment(platform::ui::TextAlignment::Center);
  // Keeps the label from taking touches, so that they land on the control around it.
  lbl_->setUserInteractionEnabled(false);
  addSubview(lbl_);
}

platform::ui::Size KWTournamentSectionHeaderBtn::intrinsicContentSize() const {
  const auto s = kwTournamentNaturalSize(*lbl_);
  return {s.width + 20, s.height + 28};
}

void KWTournamentSectionHeaderBtn::layoutSubviews() {
  Control::layoutSubviews();
  lbl_->setFrame(bounds().inset({14, 10, 14, 10}));
}

std::shared_ptr<KWTournamentSectionHeaderView> KWTournamentSectionHeaderView::initWithTitles(
    std::vector<std::string> titles) {
  auto header = std::make_shared<KWTournamentSectionHeaderView>(std::move(titles));
  // Has to follow make_shared: the tap handlers hold a weak reference to the header, which doesn't
  // exist while the constructor runs.
  header->setUpSignals();
  kwThemesOf(header.get())->registerThemeable(header);
  return header;
}

KWTournamentSectionHeaderView::KWTournamentSectionHeaderView(std::vector<std::string> titles)
    : titles_(std::move(titles)), container_(std::make_shared<platform::ui::View>()) {
  addSubview(container_);
  for (const auto& title : titles_) {
    auto button = std::make_shared<KWTournamentSectionHeaderBtn>();
    button->lbl().setText(title);
    button->setAccessibilityLabel(title);
    container_->addSubview(button);
    titleBtns_.push_back(button);
  }
  // Starts at 1 to give one divider fewer than tabs: three titles make two, and one title or none
  // makes none.
  for (size_t i = 1; i < titles_.size(); ++i) {
    auto divider = std::make_shared<platform::ui::View>();
    container_->addSubview(divider);
    dividers_.push_back(divider);
  }
  configureTheme();
}

void KWTournamentSectionHeaderView::setUpSignals() {
  // The header owns the buttons and they hold these handlers, so a strong reference here would
  // keep the header alive for good.
  auto weak = platform::weakSelf(this);
  for (size_t i = 0; i < titleBtns_.size(); ++i)
    titleBtns_[i]->addTarget(platform::weakSelf(this), platform::ui::ControlEventTouchUpInside,
                             [weak, i](platform::ui::Control&) {
                               if (auto self = weak.lock()) self->setSelectedIndex(i);
                             });
}

// Doesn't skip an unchanged index, so a delegate that calls back into this method must stop the
// recursion itself. An index past the last tab is stored as well and leaves no tab red.
void KWTournamentSectionHeaderView::setSelectedIndex(size_t index) {
  selectedIndex_ = index;
  configureTheme();
  if (auto d = delegate_.lock()) d->headerViewDidUpdateSelectedIndex(*this);
}

void KWTournamentSectionHeaderView::configureTheme() {
  const auto& common = *kwThemesOf(this)->app()->common();
  for (size_t i = 0; i < titleBtns_.size(); ++i)
    titleBtns_[i]->lbl().setTextColor(i == selectedIndex_ ? platform::ui::Color::fromRGBHex(0xeb3737)
                                                          : common.primaryLighterTextColor());
  for (auto& divider : dividers_) divider->setBackgroundColor(common.separatorColor());
}

void KWTournamentSectionHeaderView::layoutSubviews() {
  View::layoutSubviews();
  const auto b = bounds();
  double x = 0;
  for (size_t i = 0; i < titleBtns_.size(); ++i) {
    const auto s = titleBtns_[i]->intrinsicContentSize();
    titleBtns_[i]->setFrame(Rect{x, (b.height() - s.height) / 2, s.width, s.height});
    x += s.width;
    if (i < dividers_.size()) dividers_[i]->setFrame(Rect{x, (b.height() - 10) / 2, KWTheme::pixel(), 10});
  }
  // The tabs are placed from 0 inside the container, which is then centred as a whole. Tabs 60 and
  // 80 wide make x 140; in a header 320 wide the container starts at 90, with the divider at 60
  // inside it. Dividers add nothing to x.
  container_->setFrame(Rect{(b.width() - x) / 2, 0, x, b.height()});
}

}  // namespace tolvan
