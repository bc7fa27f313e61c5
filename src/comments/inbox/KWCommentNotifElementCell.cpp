#include "comments/inbox/KWCommentNotifElementCell.h"

#include <algorithm>

#include "comments/inbox/KWCommentInboxLinks.h"
#include "platform/foundation/URL.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/webimage/ImageViewWebImage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeAvatar.h"
#include "ui/theme/KWThemeComment.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWScale.h"

namespace tolvan {

using platform::ui::Color;

namespace {

double scaled(double v) {
  return KWScale::scaleCGFloatWidth375(v);
}

}  // namespace

KWCommentNotifElementCell::KWCommentNotifElementCell(platform::ui::TableViewCellStyle style,
                                                     const std::string& reuseIdentifier)
    : RZElementCell(style, reuseIdentifier) {
  setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
  notifLabel_ = std::make_shared<platform::ui::Label>();
  notifLabel_->setFont(KWTheme::fontOfSize(15));
  notifLabel_->setTextColor(Color::fromRGBHex(0xFFFFFF, 0.6));
  notifLabel_->setNumberOfLines(0);
  contentView().addSubview(notifLabel_);
  avatarView_ = std::make_shared<platform::ui::ImageView>();
  avatarView_->layer()->setCornerRadius(scaled(20));
  avatarView_->layer()->setBorderWidth(KWTheme::pixel());
  avatarView_->layer()->setBorderColor(currentAppTheme()->avatar()->colorBorder());
  avatarView_->setClipsToBounds(true);
  contentView().addSubview(avatarView_);
  actionBtn_ = std::make_shared<platform::ui::Button>();
  actionBtn_->setBackgroundColor(Color::clear());
  actionBtn_->setAccessibilityIdentifier("KWCommentNotifElementCell.action");
  contentView().addSubview(actionBtn_);
}

void KWCommentNotifElementCell::build() {
  if (built_) return;
  built_ = true;
  auto weak = platform::weakSelf(this);
  actionBtn_->addTarget(weak, platform::ui::ControlEventTouchUpInside, [weak](platform::ui::Control&) {
    if (auto self = weak.lock()) self->tappedCell();
  });
}

void KWCommentNotifElementCell::tappedCell() {
  if (auto d = delegate_.lock()) d->commentNotifElementCellTapped(*this);
}

void KWCommentNotifElementCell::setNotif(const std::shared_ptr<KWCommentNotification>& notif) {
  build();
  notif_ = notif;
  if (!notif_) return;
  notifLabel_->setAttributedText(
      notif_->attributedStringFromType(KWCommentNotificationColors::fromCurrentTheme()));
  notifLabel_->setAccessibilityIdentifier("KWCommentNotifElementCell.text." +
                                          std::to_string(notif_->notifID));
  // Only web addresses are loaded; the picture of an earlier notification is dropped.
  std::optional<platform::URL> url;
  if (notif_->avatarURL && kwCommentInboxIsWebLink(*notif_->avatarURL))
    url = platform::URL::parse(*notif_->avatarURL);
  avatarView_->setImage(placeholderImage_);
  auto weak = platform::weakSelf(this);
  const auto expected = notif_->avatarURL;
  platform::webimage::setImageWithURL(
      avatarView_, url, placeholderImage_, platform::webimage::WebImageRetryFailed,
      [weak, expected](const std::shared_ptr<platform::ui::Image>&, const std::optional<platform::Error>&,
                       platform::webimage::ImageCacheType, const std::optional<platform::URL>&) {
        auto self = weak.lock();
        if (self && self->notif_ && self->notif_->avatarURL != expected)
          self->avatarView_->setImage(self->placeholderImage_);
      });
  applyBackground();
  setNeedsLayout();
}

void KWCommentNotifElementCell::applyBackground() {
  const bool unread = notif_ && notif_->status == 0;
  const Color colour = unread ? currentAppTheme()->comment()->colorCommentUnreadBG() : Color::clear();
  contentView().setBackgroundColor(colour);
  setBackgroundColor(colour);
}

void KWCommentNotifElementCell::configureConstraints() {
  setNeedsLayout();
}

double KWCommentNotifElementCell::requiredHeightForWidth(double width) const {
  const double textX = scaled(13) + scaled(40) + scaled(10);
  const double textW = std::max(0.0, width - textX - scaled(18));
  const double textH = notifLabel_->sizeThatFits({textW, 100000}).height;
  return std::max(scaled(15) + scaled(40) + scaled(15), scaled(15) + textH + scaled(12));
}

void KWCommentNotifElementCell::layoutSubviews() {
  RZElementCell::layoutSubviews();
  const auto b = contentView().bounds();
  avatarView_->setFrame({scaled(13), scaled(15), scaled(40), scaled(40)});
  const double textX = avatarView_->frame().maxX() + scaled(10);
  const double textW = std::max(0.0, b.width() - textX - scaled(18));
  const double textH = notifLabel_->sizeThatFits({textW, 100000}).height;
  notifLabel_->setFrame({textX, avatarView_->frame().y(), textW, textH});
  actionBtn_->setFrame(b);
  applyBackground();
}

}  // namespace tolvan
