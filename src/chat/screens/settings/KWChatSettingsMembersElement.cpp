/*
 * Sizes the member grid's row and fills its cell. requiredHeightForWidth also stores how many
 * members fit, and cellForTableView cuts the user list to that number, so the height has to be
 * asked for first: until then the limit is 0 and no member is shown. Taps on the cell's buttons
 * come back here and go on to the delegate, if it still lives.
 */
#include "chat/screens/settings/KWChatSettingsMembersElement.h"

#include <algorithm>

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "ui/theme/KWTheme.h"
#include "util/PhraseFormatter.h"

namespace tolvan {

std::string KWChatSettingsMembersElement::headerText() const {
  return formatPhrase("%@ (%zd)", {membersText_, totalCount_});
}

std::shared_ptr<RZElementCell> KWChatSettingsMembersElement::makeCell(
    const std::string& reuseIdentifier) const {
  return RZElementCell::make<KWChatSettingsMembersElementCell>(platform::ui::TableViewCellStyle::Default,
                                                               reuseIdentifier);
}

double KWChatSettingsMembersElement::requiredHeightForWidth(double width) {
  const int64_t p = kwMemberTilesPerRow(width);
  const int64_t b = (allowAddUser_ ? 1 : 0) + (allowKickUser_ ? 1 : 0);
  // A count from the server below 0 shows nobody.
  const int64_t n = std::max<int64_t>(0, totalCount_);
  const double pixel = KWTheme::pixel();
  // Members and buttons share one row: at width 375 five fit, so three members and an add button
  // stay on it.
  if (n + b <= p) {
    maxNumberOfUsers_ = static_cast<uint64_t>(n);
    return pixel + kOneRowHeight;
  }
  // The members fill at most one row and only the buttons wrap, so the second row needs button
  // height: 35 + 18 + 85 + 48 + 18 = 204.
  if (n <= p) {
    maxNumberOfUsers_ = static_cast<uint64_t>(n);
    return pixel + kButtonsRowHeight;
  }
  // Two rows have 2 * p places and the buttons take b of them. With p = 5, both buttons and 12
  // members, min(12, 10 - 2) shows 8.
  maxNumberOfUsers_ = static_cast<uint64_t>(std::max<int64_t>(0, std::min(n, 2 * p - b)));
  return pixel + kTwoRowsHeight;
}

std::shared_ptr<platform::ui::TableViewCell> KWChatSettingsMembersElement::cellForTableView(
    platform::ui::TableView& tableView) {
  auto cell = RZElement::cellForTableView(tableView);
  auto* grid = dynamic_cast<KWChatSettingsMembersElementCell*>(cell.get());
  if (!grid) return cell;
  // The count can be larger than the list of users at hand, so both limit the tiles.
  const size_t shown = std::min<size_t>(users_.size(), maxNumberOfUsers_);
  // The source has to be in place before setUsers, which subscribes to it.
  grid->setUserChanges(userChanges_);
  grid->setUsers({users_.begin(), users_.begin() + static_cast<std::ptrdiff_t>(shown)});
  grid->infoLabel().setText(headerText());
  grid->setDelegate(platform::sharedSelf(this));
  // A hidden button takes no place in the cell's layout, which matches the button count used for
  // the height.
  grid->addButton().setHidden(!allowAddUser_);
  grid->kickButton().setHidden(!allowKickUser_);
  return cell;
}

void KWChatSettingsMembersElement::chatSettingsMemebersElementCellDidTapAddButton(
    KWChatSettingsMembersElementCell&) {
  if (auto d = delegate_.lock()) d->chatSettingsMembersElementDidAddButton(*this);
}

void KWChatSettingsMembersElement::chatSettingsMemebersElementCellDidTapKickButton(
    KWChatSettingsMembersElementCell&) {
  if (auto d = delegate_.lock()) d->chatSettingsMembersElementDidTapKick(*this);
}

}  // namespace tolvan
