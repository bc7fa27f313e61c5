/*
 * Builds and lays out the avatar, name and count that the group rows share. The constructor
 * creates the views once, and subclasses call the layout step with the width they need after the
 * count. That step measures the count first and gives the name what is left.
 */
#include "contacts/screens/KWContactsGroupElementCell.h"

#include <algorithm>

#include "platform/ui/Label.h"
#include "ui/KWScreenLooks.h"
#include "ui/screens/KWAvatarView.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

using platform::ui::Rect;

KWContactsGroupElementCell::KWContactsGroupElementCell(platform::ui::TableViewCellStyle style,
                                                       const std::string& reuseIdentifier)
    : RZElementCell(style, reuseIdentifier) {
  avatarThumbnail_ = KWAvatarView::create(Rect{kAvatarX, kAvatarY, kAvatarSide, kAvatarSide});
  contentView().addSubview(avatarThumbnail_);
  nameLabel_ = std::make_shared<platform::ui::Label>();
  nameLabel_->setFont(KWTheme::fontOfSize(15));
  nameLabel_->setLineBreakMode(platform::ui::LineBreakMode::TruncateTail);
  contentView().addSubview(nameLabel_);
  countLabel_ = std::make_shared<platform::ui::Label>();
  countLabel_->setFont(KWTheme::mediumFontOfSize(14));
  contentView().addSubview(countLabel_);
  setShouldNavigate(true);
  // Subclass overrides do not run during this constructor, so a subclass has to theme its own
  // views itself.
  KWContactsGroupElementCell::configureTheme();
}

void KWContactsGroupElementCell::setShouldNavigate(bool v) {
  shouldNavigate_ = v;
  // Needs the avatar view, so the constructor calls this setter after creating it.
  avatarThumbnail_->setShouldNavigateToProfile(v);
}

void KWContactsGroupElementCell::configureTheme() {
  RZElementCell::configureTheme();
  const auto& common = *kwAppThemeOf(this)->common();
  nameLabel_->setTextColor(common.primaryTextColor());
  countLabel_->setTextColor(common.primaryTextColor());
}

Rect KWContactsGroupElementCell::layoutGroupRow(double reserved) {
  const Rect b = bounds();
  avatarThumbnail_->setFrame({kAvatarX, kAvatarY, kAvatarSide, kAvatarSide});
  const auto count = countLabel_->sizeThatFits({0, 0});
  // In a row 320 wide with a count 30 wide and 20 reserved, the name gets 320 - 72.5 - 5 - 30 - 15
  // - 20 = 177.5. The floor at 0 keeps a very narrow row from producing a negative width.
  const double available = std::max(0.0, b.width() - kNameX - kGap - count.width - kRightInset - reserved);
  const auto fit = nameLabel_->sizeThatFits({available, b.height()});
  const double nameWidth = std::min(fit.width, available);
  const Rect name{kNameX, (b.height() - fit.height) / 2, nameWidth, fit.height};
  nameLabel_->setFrame(name);
  // The count follows the name's actual width, not the available one: a name 100 wide puts it at
  // 72.5 + 100 + 5 = 177.5. It shares the name's top edge.
  const Rect countFrame{kNameX + nameWidth + kGap, name.y(), count.width, count.height};
  countLabel_->setFrame(countFrame);
  const double t = seperatorHeight();
  const double lineWidth = std::max(0.0, b.width() - kNameX);
  topSeperator().setFrame({kNameX, 0, lineWidth, t});
  bottomSeperator().setFrame({kNameX, b.height() - t, lineWidth, t});
  return countFrame;
}

}  // namespace tolvan
