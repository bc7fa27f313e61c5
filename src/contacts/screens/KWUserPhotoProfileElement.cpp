/*
 * Draws the row with a user's avatar beside a name and a hint line. The element holds the user and
 * hands it to its cell each time the table asks for one; the cell then fills its avatar and label
 * and asks for a new layout. Colours come from the theme and frames from the layout pass, so
 * neither is fixed when the views are created.
 */
#include "contacts/screens/KWUserPhotoProfileElement.h"

#include <algorithm>
#include <limits>

#include "contacts/screens/KWContactAvatarSources.h"
#include "platform/ui/Label.h"
#include "store/KWUserVM.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWAvatarView.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeAvatar.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

KWUserPhotoProfileElementCell::KWUserPhotoProfileElementCell(platform::ui::TableViewCellStyle style,
                                                             const std::string& reuseIdentifier)
    : RZElementCell(style, reuseIdentifier) {
  avatar_ = KWAvatarView::create({0, 0, kAvatarSide, kAvatarSide});
  avatar_->setShowBorder(true);
  avatar_->setSingleBorderWidth(KWTheme::pixel());
  detailContainer_ = std::make_shared<platform::ui::View>();
  lblName_ = std::make_shared<platform::ui::Label>();
  lblName_->setFont(KWTheme::fontOfSize(18));
  lblName_->setNumberOfLines(1);
  lblName_->setLineBreakMode(platform::ui::LineBreakMode::TruncateTail);
  lblCheckInfo_ = std::make_shared<platform::ui::Label>();
  lblCheckInfo_->setFont(KWTheme::fontOfSize(12));
  lblCheckInfo_->setText(kwPhraseOf(this, "ky_bt_details"));
  contentView().addSubview(avatar_);
  contentView().addSubview(detailContainer_);
  detailContainer_->addSubview(lblName_);
  detailContainer_->addSubview(lblCheckInfo_);
  // This has to come last, since it colours the labels and the avatar created above.
  configureTheme();
}

// A null user clears the avatar and the name, so a reused cell shows nothing of the one before.
void KWUserPhotoProfileElementCell::setUser(std::shared_ptr<KWUserVM> user) {
  user_ = std::move(user);
  avatar_->setUser(user_ ? std::make_shared<KWContactAvatarUser>(user_) : nullptr);
  lblName_->setText(user_ ? user_->displayName() : std::string());
  setNeedsLayout();
}

void KWUserPhotoProfileElementCell::configureTheme() {
  RZElementCell::configureTheme();
  const auto theme = kwAppThemeOf(this);
  contentView().setBackgroundColor(theme->common()->bgColor());
  lblName_->setTextColor(theme->common()->primaryTextColor());
  lblCheckInfo_->setTextColor(theme->common()->primaryLighterTextColor());
  avatar_->setSingleBorderColor(theme->avatar()->colorBorder());
}

void KWUserPhotoProfileElementCell::layoutSubviews() {
  RZElementCell::layoutSubviews();
  const auto b = contentView().bounds();
  avatar_->setFrame({kLeading, kVerticalPadding, kAvatarSide, kAvatarSide});
  const double x = avatar_->frame().maxX() + kLeading;
  // The text gets what is left of the row: x is 16 + 53 + 16 = 85, so a content width of 375 gives
  // 375 - 56 - 85 = 234. A width under 141 would turn negative and is held at 0.
  const double w = std::max(0.0, b.width() - kTrailing - x);
  constexpr double kUnbounded = std::numeric_limits<double>::max();
  const double nameH = lblName_->sizeThatFits({w, kUnbounded}).height;
  const double infoH = lblCheckInfo_->sizeThatFits({w, kUnbounded}).height;
  const double h = nameH + kLineGap + infoH;
  // The two lines are centred as one block: with a name 22 high and a hint 15 high, h is 22 + 4 +
  // 15 = 41, and in a row of 89 the block starts at 24.
  detailContainer_->setFrame({x, (b.height() - h) / 2, w, h});
  lblName_->setFrame({0, 0, w, nameH});
  lblCheckInfo_->setFrame({0, nameH + kLineGap, w, infoH});
}

KWUserPhotoProfileElement::KWUserPhotoProfileElement(std::shared_ptr<KWUserVM> user)
    : user_(std::move(user)) {
  setHasNextPage(true);
}

std::shared_ptr<RZElementCell> KWUserPhotoProfileElement::makeCell(const std::string& reuseIdentifier) const {
  return RZElementCell::make<KWUserPhotoProfileElementCell>(platform::ui::TableViewCellStyle::Default,
                                                            reuseIdentifier);
}

std::shared_ptr<platform::ui::TableViewCell> KWUserPhotoProfileElement::cellForTableView(
    platform::ui::TableView& tableView) {
  auto cell = RZElement::cellForTableView(tableView);
  // Set on each request and not in makeCell, because a reused cell may still show another row's
  // user.
  if (auto* own = dynamic_cast<KWUserPhotoProfileElementCell*>(cell.get())) own->setUser(user_);
  return cell;
}

}  // namespace tolvan
