/*
 * Shows a tournament as a table row. The element holds the tournament and makes the cell; each
 * time the table asks for a cell, the element fills it again, since a cell may have served another
 * tournament before. The cell starts the icon load and places icon and title by fixed distances.
 */
#include "tournaments/screens/KWTournamentElement.h"

#include "platform/foundation/URL.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "util/ui/KWImageViewLoading.h"

namespace tolvan {

KWTournamentElementCell::KWTournamentElementCell(platform::ui::TableViewCellStyle style,
                                                 const std::string& reuseIdentifier)
    : RZElementCell(style, reuseIdentifier),
      icon_(std::make_shared<platform::ui::ImageView>()),
      title_(std::make_shared<platform::ui::Label>()) {
  title_->setFont(KWTheme::fontOfSize(12));
  contentView().addSubview(icon_);
  contentView().addSubview(title_);
  // Runs after title_ is made, since it colours it. A virtual call in a constructor reaches this
  // class's version, not one of a derived class.
  configureTheme();
}

void KWTournamentElementCell::configureTheme() {
  RZElementCell::configureTheme();
  title_->setTextColor(kwAppThemeOf(this)->common()->primaryLighterTextColor());
}

void KWTournamentElementCell::setTournament(const KWTournamentBasicInfo& tournament) {
  tournament_ = tournament;
  // Takes away the icon of the cell's former tournament, which would otherwise stay beside the new
  // title until the load ends.
  icon_->setImage(nullptr);
  // The view keeps only the image of the URL it was last given, so a late
  // icon of an earlier tournament is dropped.
  kw_setImageWithURLPlaceholderImage(icon_, platform::URL::parse(tournament.iconURL), nullptr);
  title_->setText(tournament.title);
}

void KWTournamentElementCell::layoutSubviews() {
  RZElementCell::layoutSubviews();
  const auto b = contentView().bounds();
  // Centred vertically: a content height of 42 puts the icon at y = 10.
  icon_->setFrame(platform::ui::Rect{10, (b.height() - 22) / 2, 22, 22});
  const double titleX = icon_->frame().maxX() + 4;
  // The title starts at 10 + 22 + 4 = 36 and leaves 40 points free at the right, so a content
  // width of 320 gives it 244.
  title_->setFrame(platform::ui::Rect{titleX, 0, std::max(0.0, b.width() - 40 - titleX), b.height()});
}

KWTournamentElement::KWTournamentElement(KWTournamentBasicInfo tournament)
    : tournament_(std::move(tournament)) {
  setHasNextPage(true);
}

std::shared_ptr<RZElementCell> KWTournamentElement::makeCell(const std::string& reuseIdentifier) const {
  return RZElementCell::make<KWTournamentElementCell>(platform::ui::TableViewCellStyle::Value1,
                                                      reuseIdentifier);
}

std::shared_ptr<platform::ui::TableViewCell> KWTournamentElement::cellForTableView(
    platform::ui::TableView& tableView) {
  auto cell = RZElement::cellForTableView(tableView);
  // A cell of another class is returned without being filled.
  if (auto* own = dynamic_cast<KWTournamentElementCell*>(cell.get())) own->setTournament(tournament_);
  return cell;
}

}  // namespace tolvan
