#include "chat/screens/settings/KWChatSettingsMembersView.h"

#include <algorithm>

#include "contacts/screens/KWContactAvatarSources.h"
#include "platform/ui/Label.h"
#include "store/KWUserVM.h"
#include "ui/KWScreenLooks.h"
#include "ui/screens/KWAvatarView.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeAvatar.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

std::shared_ptr<KWChatSettingsMembersView> KWChatSettingsMembersView::create(
    const platform::ui::Rect& frame) {
  auto tile = std::make_shared<KWChatSettingsMembersView>(frame);
  kwRegisterThemeable(tile.get(), tile);
  return tile;
}

KWChatSettingsMembersView::KWChatSettingsMembersView(const platform::ui::Rect& frame)
    : platform::ui::View(frame) {
  avatar_ = KWAvatarView::create({});
  avatar_->setShowBorder(true);
  avatar_->setSingleBorderWidth(KWTheme::pixel());
  lblName_ = std::make_shared<platform::ui::Label>();
  lblName_->setFont(KWTheme::fontOfSize(12));
  lblName_->setTextAlignment(platform::ui::TextAlignment::Center);
  lblName_->setNumberOfLines(1);
  lblName_->setLineBreakMode(platform::ui::LineBreakMode::TruncateTail);
  addSubview(avatar_);
  addSubview(lblName_);
  configureTheme();
}

void KWChatSettingsMembersView::setUser(std::shared_ptr<KWUserVM> user) {
  user_ = std::move(user);
  avatar_->setUser(user_ ? std::make_shared<KWContactAvatarUser>(user_) : nullptr);
  lblName_->setText(user_ ? user_->displayName() : std::string());
}

void KWChatSettingsMembersView::configureTheme() {
  const auto theme = kwAppThemeOf(this);
  avatar_->setSingleBorderColor(theme->avatar()->colorBorder());
  lblName_->setTextColor(theme->common()->primaryLighterTextColor());
}

void KWChatSettingsMembersView::layoutSubviews() {
  platform::ui::View::layoutSubviews();
  const auto b = bounds();
  // The avatar is a square of the tile's width; the name fills what is left
  // and reaches into the gaps beside the tile (at least 20 points in the
  // grid), so a name as long as "Member 100" reads whole under its avatar.
  avatar_->setFrame({0, 0, b.width(), b.width()});
  lblName_->setFrame(
      {-kNameOverhang, b.width(), b.width() + 2 * kNameOverhang, std::max(0.0, b.height() - b.width())});
}

}  // namespace tolvan
