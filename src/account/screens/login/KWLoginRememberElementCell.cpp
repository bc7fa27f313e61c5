#include "account/screens/login/KWLoginRememberElementCell.h"

#include "account/screens/login/KWLoginRememberAvatarUser.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "ui/KWScreenLooks.h"
#include "ui/screens/KWAvatarView.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeLoginSignup.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

using namespace platform::ui;

KWLoginRememberElementCell::KWLoginRememberElementCell(TableViewCellStyle style,
                                                       const std::string& reuseIdentifier)
    : RZElementCell(style, reuseIdentifier) {
  avatar_ = KWAvatarView::create({0, 0, kAvatarSize, kAvatarSize});
  avatar_->setShouldNavigateToProfile(false);
  contentView().addSubview(avatar_);
  username_ = std::make_shared<Label>();
  username_->setFont(KWTheme::fontOfSize(15));
  username_->setTextColor(kwAppThemeOf(this)->loginSignup()->colorRemember());
  username_->setNumberOfLines(1);
  contentView().addSubview(username_);
  delete_ = Button::make();
  delete_->setImage(kwAppThemeOf(this)->common()->imgDelete());
  delete_->setAccessibilityIdentifier(kDeleteID);
  // The cell is made before it is shared: the action finds it through the
  // button's own superviews.
  deleteAction_ = delete_->addAction(ControlEventTouchUpInside, [](Control& button) {
    for (View* v = button.superview(); v; v = v->superview()) {
      if (auto* cell = dynamic_cast<KWLoginRememberElementCell*>(v)) {
        auto keep = cell->shared_from_this();
        if (auto d = cell->delegate_.lock()) d->cellDidTapDelete(*cell);
        return;
      }
    }
  });
  contentView().addSubview(delete_);
}

std::string KWLoginRememberElementCell::displayName(const KWLoginRememberItem& item) {
  if (!item.mobileCountryCode.empty() && !item.mobileNumber.empty())
    return "+" + item.mobileCountryCode + " " + item.mobileNumber;
  return item.username.value_or("");
}

void KWLoginRememberElementCell::setItem(const KWLoginRememberItem& item) {
  item_ = item;
  username_->setText(displayName(item));
  avatar_->setUser(std::make_shared<KWLoginRememberAvatarUser>(item));
  setNeedsLayout();
}

void KWLoginRememberElementCell::layoutSubviews() {
  RZElementCell::layoutSubviews();
  const Rect b = bounds();
  avatar_->setFrame({kAvatarLeft, (b.height() - kAvatarSize) / 2, kAvatarSize, kAvatarSize});
  Size name = username_->sizeThatFits({0, 0});
  username_->setFrame(
      {avatar_->frame().maxX() + kNameGap, (b.height() - name.height) / 2, name.width, name.height});
  delete_->setFrame({b.width() - kDeleteFromRight, 0, kDeleteWidth, b.height()});
}

}  // namespace tolvan
