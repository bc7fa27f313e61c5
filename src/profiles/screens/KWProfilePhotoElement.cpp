/*
 * Draws a row with a round avatar and one line of text beside it. The element stores a function
 * instead of a user and calls it each time the table asks for a cell, so the cell is filled with
 * whoever is current then. In the cell, update sets the content, configureTheme the colours and
 * layoutSubviews the frames. The constructor has to create both views before it calls
 * configureTheme, which uses them unchecked.
 */
#include "profiles/screens/KWProfilePhotoElement.h"

#include "contacts/screens/KWContactAvatarSources.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "store/KWUserVM.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWAvatarView.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeAvatar.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "util/PhraseFormatter.h"

namespace tolvan {

using platform::ui::Rect;

KWProfilePhotoElementCell::KWProfilePhotoElementCell(platform::ui::TableViewCellStyle style,
                                                     const std::string& reuseIdentifier)
    : RZElementCell(style, reuseIdentifier) {
  avatarView_ = KWAvatarView::create(Rect{0, 0, 60, 60});
  avatarView_->setShouldNavigateToProfile(false);
  avatarView_->setShowBorder(true);
  avatarView_->setSingleBorderWidth(1);
  contentView().addSubview(avatarView_);
  lblUsername_ = std::make_shared<platform::ui::Label>();
  lblUsername_->setFont(KWTheme::fontOfSize(16));
  contentView().addSubview(lblUsername_);
  configureTheme();
}

// Accepts null: the avatar then has no user and the name part is empty. The name is the user name,
// not the nickname.
void KWProfilePhotoElementCell::update(const std::shared_ptr<KWUserVM>& currentUser) {
  // A user without a user name yet shows the label alone.
  const std::string name = currentUser && currentUser->username ? *currentUser->username : std::string();
  lblUsername_->setText(formatPhrase("%@: %@", {kwPhraseOf(this, "ky_label_zub_id"), name}));
  avatarView_->setUser(currentUser ? std::make_shared<KWContactAvatarUser>(currentUser) : nullptr);
  setNeedsLayout();
}

void KWProfilePhotoElementCell::configureTheme() {
  RZElementCell::configureTheme();
  auto theme = kwAppThemeOf(this);
  contentView().setBackgroundColor(theme->common()->bgColor());
  lblUsername_->setTextColor(theme->common()->primaryTextColor());
  avatarView_->setSingleBorderColor(theme->avatar()->colorBorder());
}

// In a row 86 high the avatar's top is at (86 - 60) / 2 = 13. The text starts at 15 + 60 + 15 = 90
// and stops 50 short of the right edge, so content 375 wide leaves it 235; below 140 the width is
// held at 0 instead of going negative.
void KWProfilePhotoElementCell::layoutSubviews() {
  RZElementCell::layoutSubviews();
  const auto bounds = contentView().bounds();
  avatarView_->setFrame(Rect{15, (bounds.size.height - 60) / 2, 60, 60});
  // Half of the 60-point side, which makes the square a circle; the two numbers must change
  // together.
  avatarView_->layer()->setCornerRadius(30);
  const double x = 15 + 60 + 15;
  const double h = lblUsername_->intrinsicContentSize().height;
  lblUsername_->setFrame(Rect{x, (bounds.size.height - h) / 2, std::max(0.0, bounds.size.width - 50 - x), h});
}

KWProfilePhotoElement::KWProfilePhotoElement(CurrentUser currentUser) : currentUser_(std::move(currentUser)) {
  setHasNextPage(true);
}

std::shared_ptr<RZElementCell> KWProfilePhotoElement::makeCell(const std::string& reuseIdentifier) const {
  return RZElementCell::make<KWProfilePhotoElementCell>(platform::ui::TableViewCellStyle::Default,
                                                        reuseIdentifier);
}

std::shared_ptr<platform::ui::TableViewCell> KWProfilePhotoElement::cellForTableView(
    platform::ui::TableView& tableView) {
  auto cell = RZElement::cellForTableView(tableView);
  // The function may be empty, as the constructor's default argument is; the cell is then filled
  // as for no user.
  if (auto* own = dynamic_cast<KWProfilePhotoElementCell*>(cell.get()))
    own->update(currentUser_ ? currentUser_() : nullptr);
  return cell;
}

}  // namespace tolvan
