/*
 * Builds and fills a one-line title row. The element supplies a cell through makeCell and writes
 * its own title into it each time the table asks for the row; the cell then measures that title to
 * size both the label and the icon. Colours come from the theme, at construction and again
 * whenever configureTheme runs.
 */
#include "tournaments/team/KWTournamentTeamInfoHeaderElement.h"

#include <algorithm>

#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

// Template rendering lets the tint set in configureTheme colour the icon. A missing asset leaves
// the image view empty, but its space is still kept in the layout.
KWTournamentTeamInfoHeaderElemenCell::KWTournamentTeamInfoHeaderElemenCell(
    platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier)
    : RZElementCell(style, reuseIdentifier),
      iconImageView_(std::make_shared<platform::ui::ImageView>()),
      lblTitle_(std::make_shared<platform::ui::Label>()) {
  auto icon = platform::ui::ImageAssets::shared().named("tournament_nav_ic_team");
  iconImageView_->setImage(icon ? icon->withRenderingMode(platform::ui::ImageRenderingMode::AlwaysTemplate)
                                : nullptr);
  iconImageView_->setContentMode(platform::ui::ContentMode::ScaleAspectFit);
  lblTitle_->setFont(KWTheme::fontOfSize(14));
  contentView().addSubview(iconImageView_);
  contentView().addSubview(lblTitle_);
  configureTheme();
}

// Asks for a layout because the icon and label frames are derived from the title's measured
// height.
void KWTournamentTeamInfoHeaderElemenCell::setTitle(const std::string& title) {
  title_ = title;
  lblTitle_->setText(title);
  setNeedsLayout();
}

void KWTournamentTeamInfoHeaderElemenCell::configureTheme() {
  RZElementCell::configureTheme();
  const auto& common = *kwAppThemeOf(this)->common();
  lblTitle_->setTextColor(common.primaryLighterTextColor());
  iconImageView_->setTintColor(common.primaryLighterTextColor());
  contentView().setBackgroundColor(common.bgColor());
}

void KWTournamentTeamInfoHeaderElemenCell::layoutSubviews() {
  RZElementCell::layoutSubviews();
  const auto b = contentView().bounds();
  // The icon is as high (and wide) as the title's line.
  const double h = lblTitle_->sizeThatFits({1e6, 1e6}).height;
  iconImageView_->setFrame(platform::ui::Rect{11, b.midY() - h / 2, h, h});
  const double x = iconImageView_->frame().maxX() + 8;
  lblTitle_->setFrame(platform::ui::Rect{x, b.midY() - h / 2, std::max(0.0, b.maxX() - 8 - x), h});
}

std::shared_ptr<RZElementCell> KWTournamentTeamInfoHeaderElement::makeCell(
    const std::string& reuseIdentifier) const {
  return RZElementCell::make<KWTournamentTeamInfoHeaderElemenCell>(platform::ui::TableViewCellStyle::Default,
                                                                   reuseIdentifier);
}

// The title is written on each request because a reused cell may still show another row's text.
// The cast leaves a cell of another type as it is.
std::shared_ptr<platform::ui::TableViewCell> KWTournamentTeamInfoHeaderElement::cellForTableView(
    platform::ui::TableView& tableView) {
  auto cell = RZElement::cellForTableView(tableView);
  if (auto* own = dynamic_cast<KWTournamentTeamInfoHeaderElemenCell*>(cell.get())) own->setTitle(title_);
  return cell;
}

}  // namespace tolvan
