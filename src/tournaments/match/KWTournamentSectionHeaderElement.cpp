/*
 * Builds the section title row and fills it for the table. The element makes a cell without a
 * title and puts its own title in each time the table asks for the row; the cell then places the
 * bar and the title on one shared centre line.
 */
#include "tournaments/match/KWTournamentSectionHeaderElement.h"

#include <algorithm>

#include "platform/ui/Label.h"
#include "tournaments/match/KWTournamentMatchLook.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

using platform::ui::Rect;

KWTournamentSectionHeaderElementCell::KWTournamentSectionHeaderElementCell(
    platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier)
    : RZElementCell(style, reuseIdentifier),
      indicator_(std::make_shared<platform::ui::View>()),
      lblTitle_(kwTournamentLabel(16)) {
  indicator_->setBackgroundColor(platform::ui::Color::fromRGBHex(0x0d8eff));
  contentView().addSubview(indicator_);
  contentView().addSubview(lblTitle_);
  // Runs last because it colours the title label, which has to exist by then.
  configureTheme();
}

void KWTournamentSectionHeaderElementCell::setTitle(const std::string& title) {
  title_ = title;
  lblTitle_->setText(title);
  setNeedsLayout();
}

void KWTournamentSectionHeaderElementCell::configureTheme() {
  RZElementCell::configureTheme();
  const auto& common = *kwAppThemeOf(this)->common();
  contentView().setBackgroundColor(common.bgColor());
  lblTitle_->setTextColor(common.primaryTextColor());
}

void KWTournamentSectionHeaderElementCell::layoutSubviews() {
  RZElementCell::layoutSubviews();
  const auto b = contentView().bounds();
  // In a 39-point row midY is 23.5, so the bar spans 14 to 33 and a title 20 high starts at 13.5.
  const double midY = b.height() / 2 + 4;
  indicator_->setFrame(Rect{0, midY - 9.5, 4, 19});
  const auto s = kwTournamentNaturalSize(*lblTitle_);
  // The title starts 8 points after the 4-point bar and keeps 8 free on the right; the floor of 0
  // stops a very narrow row from giving a negative width.
  lblTitle_->setFrame(Rect{12, midY - s.height / 2, std::max(0.0, b.width() - 12 - 8), s.height});
}

std::shared_ptr<RZElementCell> KWTournamentSectionHeaderElement::makeCell(
    const std::string& reuseIdentifier) const {
  return RZElementCell::make<KWTournamentSectionHeaderElementCell>(platform::ui::TableViewCellStyle::Value1,
                                                                   reuseIdentifier);
}

std::shared_ptr<platform::ui::TableViewCell> KWTournamentSectionHeaderElement::cellForTableView(
    platform::ui::TableView& tableView) {
  auto cell = RZElement::cellForTableView(tableView);
  // The title is set here and not in makeCell, so a cell that last served another row doesn't keep
  // that row's title.
  if (auto* own = dynamic_cast<KWTournamentSectionHeaderElementCell*>(cell.get())) own->setTitle(title_);
  return cell;
}

}  // namespace tolvan
