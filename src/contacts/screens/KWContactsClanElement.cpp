/*
 * Fills the clan row: the table asks the element for a cell, and the element hands its clan to
 * that cell, which copies name, member count and avatar into its views. The texts are copies, so a
 * changed clan shows only after another setClan or updateView.
 */
#include "contacts/screens/KWContactsClanElement.h"

#include "contacts/screens/KWContactAvatarSources.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "store/KWClanVM.h"
#include "ui/screens/KWAvatarView.h"
#include "ui/theme/KWTheme.h"
#include "util/PhraseFormatter.h"

namespace tolvan {

void KWContactsClanElementCell::setClan(std::shared_ptr<KWClanVM> clan) {
  clan_ = std::move(clan);
  updateView();
}

// Both branches set every view, because a reused cell still shows its former clan. Twelve members
// give "(12)"; no clan gives an empty name and "(0)".
void KWContactsClanElementCell::updateView() {
  if (clan_) {
    avatarThumbnail().setClan(std::make_shared<KWContactAvatarClan>(clan_));
  } else {
    avatarThumbnail().setType(KWAvatarView::Clan);
  }
  nameLabel().setText(clan_ ? clan_->displayName() : std::string());
  countLabel().setText(formatPhrase("(%@)", {clan_ ? clan_->clanMemberCount() : size_t{0}}));
  setNeedsLayout();
}

// Zero asks for no extra room beside the count, as this row has no mark there.
void KWContactsClanElementCell::layoutSubviews() {
  RZElementCell::layoutSubviews();
  layoutGroupRow(0);
}

std::shared_ptr<KWContactsClanElement> KWContactsClanElement::create(std::shared_ptr<KWClanVM> clan) {
  auto e = std::make_shared<KWContactsClanElement>();
  e->setClan(std::move(clan));
  return e;
}

std::shared_ptr<RZElementCell> KWContactsClanElement::makeCell(const std::string& reuseIdentifier) const {
  return RZElementCell::make<KWContactsClanElementCell>(platform::ui::TableViewCellStyle::Value1,
                                                        reuseIdentifier);
}

std::shared_ptr<platform::ui::TableViewCell> KWContactsClanElement::cellForTableView(
    platform::ui::TableView& tableView) {
  auto cell = RZElement::cellForTableView(tableView);
  // A cell of another class is returned without being filled.
  if (auto* row = dynamic_cast<KWContactsClanElementCell*>(cell.get())) row->setClan(clan_);
  return cell;
}

double KWContactsClanElement::requiredHeightForWidth(double) {
  return KWTheme::contactsHeight();
}

}  // namespace tolvan
