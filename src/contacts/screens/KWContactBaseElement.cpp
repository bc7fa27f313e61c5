/*
 * Carries a user from a list element to the cell that shows it. When the table asks for a cell,
 * the element hands its user over, and the cell stores it, refills the avatar and name, and asks
 * for layout. Cells derived from this one extend the refill, theme and layout steps, each building
 * on the result of the base step.
 */
#include "contacts/screens/KWContactBaseElement.h"

#include <algorithm>

#include "contacts/screens/KWContactAvatarSources.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "store/KWUserVM.h"
#include "ui/KWScreenLooks.h"
#include "ui/screens/KWAvatarView.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeAvatar.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

using platform::ui::Rect;

KWContactElementBaseCell::KWContactElementBaseCell(platform::ui::TableViewCellStyle style,
                                                   const std::string& reuseIdentifier)
    : RZElementCell(style, reuseIdentifier) {
  avatarThumbnail_ = KWAvatarView::create(Rect{0, 0, kAvatarSide, kAvatarSide});
  avatarThumbnail_->setShowBorder(true);
  avatarThumbnail_->setSingleBorderWidth(KWTheme::pixel());
  contentView().addSubview(avatarThumbnail_);
  nameLabel_ = std::make_shared<platform::ui::Label>();
  nameLabel_->setFont(KWTheme::fontOfSize(15));
  nameLabel_->setLineBreakMode(platform::ui::LineBreakMode::TruncateTail);
  contentView().addSubview(nameLabel_);
  // The qualified name makes plain that only this class's version runs here: the parts of a
  // derived cell do not exist yet, so such a cell has to apply its own theme in its own
  // constructor.
  KWContactElementBaseCell::configureTheme();
}

void KWContactElementBaseCell::setUser(std::shared_ptr<KWUserVM> user) {
  user_ = std::move(user);
  refreshWithUser();
}

void KWContactElementBaseCell::setAvatarShouldIndicateStatus(bool v) {
  avatarShouldIndicateStatus_ = v;
  setNeedsLayout();
}

// Handles the empty row as well: with no user the avatar is switched to the plain user type and
// the name is emptied, so a reused cell cannot go on showing its previous user.
void KWContactElementBaseCell::refreshWithUser() {
  if (user_) {
    avatarThumbnail_->setUser(std::make_shared<KWContactAvatarUser>(user_));
  } else {
    avatarThumbnail_->setType(KWAvatarView::User);
  }
  nameLabel_->setText(user_ ? user_->displayName() : std::string());
  setNeedsLayout();
}

void KWContactElementBaseCell::configureTheme() {
  RZElementCell::configureTheme();
  const auto& theme = *kwAppThemeOf(this);
  nameLabel_->setTextColor(theme.common()->primaryTextColor());
  avatarThumbnail_->setSingleBorderColor(theme.avatar()->colorBorder());
}

void KWContactElementBaseCell::layoutSubviews() {
  RZElementCell::layoutSubviews();
  const Rect b = bounds();
  // Online state is read at layout time, so a change of presence shows only after another layout
  // pass. With the flag set, a missing user counts as offline.
  if (avatarShouldIndicateStatus_) avatarThumbnail_->setShouldOpaque(!(user_ && user_->isOnline()));
  avatarThumbnail_->setFrame({kAvatarX, (b.height() - kAvatarSide) / 2, kAvatarSide, kAvatarSide});
  const auto fit = nameLabel_->sizeThatFits(b.size);
  // The name takes its natural width up to the right inset. In a cell 375 wide the limit is 375 -
  // 69.5 - 15 = 290.5, so a name 120 wide keeps 120 and one 400 wide is cut to 290.5.
  const double width = std::max(0.0, std::min(fit.width, b.width() - kNameX - kRightInset));
  nameLabel_->setFrame({kNameX, (b.height() - fit.height) / 2, width, fit.height});
  layoutSeparatorsFrom(kNameX);
}

// The bottom line is moved up by its own thickness so that it lies inside the cell. A start beyond
// the right edge gives lines of zero width.
void KWContactElementBaseCell::layoutSeparatorsFrom(double x) {
  const Rect b = bounds();
  const double t = seperatorHeight();
  const double width = std::max(0.0, b.width() - x);
  topSeperator().setFrame({x, 0, width, t});
  bottomSeperator().setFrame({x, b.height() - t, width, t});
}

std::shared_ptr<KWContactBaseElement> KWContactBaseElement::create(std::shared_ptr<KWUserVM> user) {
  auto e = std::make_shared<KWContactBaseElement>();
  e->setUser(std::move(user));
  return e;
}

std::shared_ptr<RZElementCell> KWContactBaseElement::makeCell(const std::string& reuseIdentifier) const {
  return RZElementCell::make<KWContactElementBaseCell>(platform::ui::TableViewCellStyle::Value1,
                                                       reuseIdentifier);
}

std::shared_ptr<platform::ui::TableViewCell> KWContactBaseElement::cellForTableView(
    platform::ui::TableView& tableView) {
  auto cell = RZElement::cellForTableView(tableView);
  // Set on every request, because the cell may have served another row before. A cell of another
  // type is returned as it came.
  if (auto* contact = dynamic_cast<KWContactElementBaseCell*>(cell.get())) contact->setUser(user_);
  return cell;
}

}  // namespace tolvan
