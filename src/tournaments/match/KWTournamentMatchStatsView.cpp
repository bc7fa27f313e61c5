/*
 * Lays out an icon with a number, and a row of three such pairs for kills, deaths and assists. A
 * count set on the row is stored, written into its pair as text, and followed by size invalidation
 * at both levels, since the row's width is the sum of its pairs' widths. Colour goes from the row
 * down to each icon and label.
 */
#include "tournaments/match/KWTournamentMatchStatsView.h"

#include <algorithm>

#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "tournaments/match/KWTournamentMatchLook.h"

namespace tolvan {

using platform::ui::Rect;

KWTournamentMatchStatsIndividualView::KWTournamentMatchStatsIndividualView(const std::string& iconName)
    : icon_(std::make_shared<platform::ui::ImageView>()), statLbl_(kwTournamentLabel(12)) {
  auto image = platform::ui::ImageAssets::shared().named(iconName);
  // An unknown icon name leaves the image empty, but the icon's 8 points stay reserved, so the
  // number does not move.
  icon_->setImage(image ? image->withRenderingMode(platform::ui::ImageRenderingMode::AlwaysTemplate)
                        : nullptr);
  icon_->setContentMode(platform::ui::ContentMode::Center);
  // Matches the row's stored counts, which start at 0, so a pair reads correctly before any count
  // is set.
  statLbl_->setText("0");
  addSubview(icon_);
  addSubview(statLbl_);
}

void KWTournamentMatchStatsIndividualView::setColor(const platform::ui::Color& color) {
  color_ = color;
  icon_->setTintColor(color);
  statLbl_->setTextColor(color);
}

void KWTournamentMatchStatsIndividualView::setText(const std::string& text) {
  statLbl_->setText(text);
  invalidateIntrinsicContentSize();
  setNeedsLayout();
}

// With a label 20 wide and 14 high this gives 8 + 5 + 20 = 33 by 14. The height never drops below
// the icon's side.
platform::ui::Size KWTournamentMatchStatsIndividualView::intrinsicContentSize() const {
  const auto s = kwTournamentNaturalSize(*statLbl_);
  return {kIconSide + kGap + s.width, std::max(kIconSide, s.height)};
}

// Centres icon and label vertically, each on its own: in a height of 14 the icon sits at y = 3. A
// view narrower than 13 points gives the label zero width instead of a negative one.
void KWTournamentMatchStatsIndividualView::layoutSubviews() {
  View::layoutSubviews();
  const auto b = bounds();
  icon_->setFrame(Rect{0, (b.height() - kIconSide) / 2, kIconSide, kIconSide});
  const auto s = kwTournamentNaturalSize(*statLbl_);
  statLbl_->setFrame(Rect{kIconSide + kGap, (b.height() - s.height) / 2,
                          std::max(0.0, b.width() - kIconSide - kGap), s.height});
}

KWTournamentMatchStatsView::KWTournamentMatchStatsView()
    : kills_(std::make_shared<KWTournamentMatchStatsIndividualView>("tournament_blue_kill_ic")),
      deaths_(std::make_shared<KWTournamentMatchStatsIndividualView>("tournament_blue_death_ic")),
      assists_(std::make_shared<KWTournamentMatchStatsIndividualView>("tournament_blue_assist_ic")) {
  addSubview(kills_);
  addSubview(deaths_);
  addSubview(assists_);
}

void KWTournamentMatchStatsView::setColor(const platform::ui::Color& color) {
  color_ = color;
  kills_->setColor(color);
  assists_->setColor(color);
  deaths_->setColor(color);
}

// The pair invalidates only its own size when its text changes, so the row has to invalidate
// itself as well; otherwise a step from 9 to 10 kills could leave it too narrow.
void KWTournamentMatchStatsView::setKillsCount(int64_t count) {
  killsCount_ = count;
  kills_->setText(std::to_string(count));
  invalidateIntrinsicContentSize();
  setNeedsLayout();
}

void KWTournamentMatchStatsView::setDeathsCount(int64_t count) {
  deathsCount_ = count;
  deaths_->setText(std::to_string(count));
  invalidateIntrinsicContentSize();
  setNeedsLayout();
}

void KWTournamentMatchStatsView::setAssistsCount(int64_t count) {
  assistsCount_ = count;
  assists_->setText(std::to_string(count));
  invalidateIntrinsicContentSize();
  setNeedsLayout();
}

platform::ui::Size KWTournamentMatchStatsView::intrinsicContentSize() const {
  const auto k = kills_->intrinsicContentSize(), d = deaths_->intrinsicContentSize(),
             a = assists_->intrinsicContentSize();
  return {k.width + kGap + d.width + kGap + a.width, std::max({k.height, d.height, a.height})};
}

void KWTournamentMatchStatsView::layoutSubviews() {
  View::layoutSubviews();
  const double h = bounds().height();
  double x = 0;
  // The order and gaps must agree with intrinsicContentSize. Pairs 30, 30 and 40 wide start at x =
  // 0, 40 and 80 and end at 120, the width reported there. Each pair gets the full height and
  // centres its own content.
  for (auto* v : {kills_.get(), deaths_.get(), assists_.get()}) {
    const double w = v->intrinsicContentSize().width;
    v->setFrame(Rect{x, 0, w, h});
    x += w + kGap;
  }
}

}  // namespace tolvan
