/*
 * Extends the plain user row with presence text and a block mark, and supplies the list element
 * that fills it. Setting the user reaches the refill step here through the base cell's virtual
 * call, which chooses the mark and the status text. Layout then runs in dependent stages: the base
 * places the name, the status text is fitted at the right, the name is narrowed to what is left,
 * and the mark goes after it.
 */
#include "contacts/screens/KWContactElement.h"

#include <algorithm>

#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "store/KWUserVM.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

using platform::ui::Rect;

KWContactElementCell::KWContactElementCell(platform::ui::TableViewCellStyle style,
                                           const std::string& reuseIdentifier)
    : KWContactElementBaseCell(style, reuseIdentifier) {
  blockIndicator_ = std::make_shared<platform::ui::ImageView>();
  blockIndicator_->setHidden(true);
  contentView().addSubview(blockIndicator_);
  statusLabel_ = std::make_shared<platform::ui::Label>();
  statusLabel_->setFont(KWTheme::fontOfSizeFor320(10, 12, 12));
  contentView().addSubview(statusLabel_);
  // The base constructor has already themed its own views, but the status label did not exist
  // then, so the theme is applied again here.
  KWContactElementCell::configureTheme();
}

void KWContactElementCell::refreshWithUser() {
  KWContactElementBaseCell::refreshWithUser();
  const auto& u = user();
  const char* mark = nullptr;
  // Blacklisting is tested first, so a user who is both blacklisted and blocked gets the blacklist
  // mark.
  if (u && u->isBlacklisted()) {
    mark = "icon_profile_blacklist";
  } else if (u && u->isBlocked()) {
    mark = "chat_nav_ic_block";
  }
  // Image and visibility are both written on every refill, also when there is no mark, so a reused
  // cell drops the mark of its previous user.
  blockIndicator_->setImage(mark ? platform::ui::ImageAssets::shared().named(mark) : nullptr);
  blockIndicator_->setHidden(mark == nullptr);
  statusLabel_->setText(u ? u->userStatusString().value_or("") : std::string());
  setNeedsLayout();
}

void KWContactElementCell::configureTheme() {
  KWContactElementBaseCell::configureTheme();
  statusLabel_->setTextColor(kwAppThemeOf(this)->common()->primaryLighterTextColor());
}

void KWContactElementCell::layoutSubviews() {
  // Has to come first: it sets the name back to its natural width on each pass, so the narrowing
  // below starts afresh instead of adding up over repeated layouts.
  KWContactElementBaseCell::layoutSubviews();
  const Rect b = bounds();
  const auto statusFit = statusLabel_->sizeThatFits(b.size);
  statusLabel_->setFrame({b.width() - statusFit.width - kRightInset, (b.height() - statusFit.height) / 2,
                          statusFit.width, statusFit.height});
  auto& name = nameLabel();
  Rect nameFrame = name.frame();
  // With a cell 375 wide and status text 40 wide, 375 - 69.5 - 40 - 15 = 250.5 is left for the
  // name. A mark 12 wide takes 14 more, leaving 236.5; after a name of that width the mark spans
  // 306 to 318, and the status text starts at 320.
  double available = b.width() - nameFrame.x() - statusFit.width - kRightInset;
  const bool marked = !blockIndicator_->isHidden() && blockIndicator_->image();
  const auto markSize = marked ? blockIndicator_->image()->size() : platform::ui::Size{};
  if (marked) available -= markSize.width + kIndicatorGap;
  nameFrame.size.width = std::max(0.0, std::min(nameFrame.width(), available));
  name.setFrame(nameFrame);
  // The mark follows the name as it is finally drawn, so a long, shortened
  // name still leaves it clear of the presence text.
  blockIndicator_->setFrame(
      {nameFrame.x() + nameFrame.width(), nameFrame.y() + kIndicatorGap, markSize.width, markSize.height});
}

std::shared_ptr<KWContactElement> KWContactElement::create(std::shared_ptr<KWUserVM> user) {
  auto e = std::make_shared<KWContactElement>();
  e->setUser(std::move(user));
  return e;
}

std::shared_ptr<RZElementCell> KWContactElement::makeCell(const std::string& reuseIdentifier) const {
  return RZElementCell::make<KWContactElementCell>(platform::ui::TableViewCellStyle::Value1, reuseIdentifier);
}

std::shared_ptr<platform::ui::TableViewCell> KWContactElement::cellForTableView(
    platform::ui::TableView& tableView) {
  auto cell = RZElement::cellForTableView(tableView);
  if (auto* contact = dynamic_cast<KWContactElementCell*>(cell.get())) {
    // The user goes in first and the flag second; both only request layout, and the avatar's
    // online look is worked out there from the two together.
    contact->setUser(user());
    contact->setAvatarShouldIndicateStatus(avatarShouldIndicateStatus_);
  }
  return cell;
}

double KWContactElement::requiredHeightForWidth(double) {
  return KWTheme::contactsHeight();
}

bool KWContactElement::isActive() const {
  // A row without a user counts as inactive.
  return user() && user()->isOnline();
}

}  // namespace tolvan
