/*
 * Builds, fills, measures and lays out the cell of a notification. The subviews are made once in
 * the constructor, and setNotif fills them again each time the cell is given a notification.
 * Measuring and layout work out the text's position separately from the same margins, so a change
 * to one must be made in the other. The separator inset in the element uses those margins too.
 */
#include "comments/inbox/KWCommentNotifElementCell.h"

#include <algorithm>
#include <string>

#include "comments/inbox/KWCommentInboxLinks.h"
#include "platform/foundation/URL.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "ui/KWScreenLooks.h"
#include "ui/screens/KWAvatarView.h"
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

// The acting user as the notification names them: a name and no picture.
// Notifications carry no user id, so the name picks the initials' colour.
class NotifUser final : public KWAvatarViewUser {
 public:
  explicit NotifUser(std::string name) : name_(std::move(name)) {}
  std::optional<std::string> avatar_avatarId() const override { return std::nullopt; }
  uint64_t avatar_userId() const override {
    uint64_t hash = 1469598103934665603ull;  // FNV-1a: the same colour on every run
    // The unsigned char keeps bytes above 127 from being sign-extended into the hash, and the
    // unsigned product wraps on overflow by definition. An empty name gives the starting value.
    for (unsigned char c : name_) hash = (hash ^ c) * 1099511628211ull;
    return hash;
  }
  std::optional<std::string> avatar_displayName() const override { return name_; }

 private:
  std::string name_;
};

}  // namespace

KWCommentNotifElementCell::KWCommentNotifElementCell(platform::ui::TableViewCellStyle style,
                                                     const std::string& reuseIdentifier)
    : RZElementCell(style, reuseIdentifier) {
  setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
  notifLabel_ = std::make_shared<platform::ui::Label>();
  notifLabel_->setFont(KWTheme::fontOfSize(15));
  notifLabel_->setTextColor(Color::fromRGBHex(0xFFFFFF, 0.6));
  // Zero means no line limit, so long text wraps and the row grows with it.
  notifLabel_->setNumberOfLines(0);
  contentView().addSubview(notifLabel_);
  avatarView_ = KWAvatarView::create({0, 0, scaled(40), scaled(40)});
  // The cell's button takes the tap, not the avatar.
  avatarView_->setShouldNavigateToProfile(false);
  avatarView_->setShowBorder(true);
  avatarView_->setSingleBorderWidth(KWTheme::pixel());
  avatarView_->setSingleBorderColor(kwAppThemeOf(this)->avatar()->colorBorder());
  contentView().addSubview(avatarView_);
  actionBtn_ = std::make_shared<platform::ui::Button>();
  actionBtn_->setBackgroundColor(Color::clear());
  actionBtn_->setAccessibilityIdentifier("KWCommentNotifElementCell.action");
  // Added last, so the button lies above the label and the avatar and gets the touch.
  contentView().addSubview(actionBtn_);
}

void KWCommentNotifElementCell::build() {
  // A cell is filled many times; the flag keeps one touch from being reported once per fill.
  if (built_) return;
  built_ = true;
  auto weak = platform::weakSelf(this);
  // The cell owns the button, so a strong capture here would be a cycle that keeps both alive.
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
  // Only web addresses are loaded (the avatar view drops a picture that
  // arrives for an earlier notification); without one, the name's initials.
  std::optional<platform::URL> url;
  if (notif_->avatarURL && kwCommentInboxIsWebLink(*notif_->avatarURL))
    url = platform::URL::parse(*notif_->avatarURL);
  // The address is empty here when the notification names none, when it is not a web link, or when
  // it does not parse; all three fall back to the initials.
  if (url)
    avatarView_->setAvatarURL(url);
  else
    avatarView_->setUser(std::make_shared<NotifUser>(notif_->username));
  applyBackground();
  setNeedsLayout();
}

void KWCommentNotifElementCell::applyBackground() {
  // Status 0 is unread. Without a notification the cell counts as read and stays clear.
  const bool unread = notif_ && notif_->status == 0;
  const Color colour = unread ? kwAppThemeOf(this)->comment()->colorCommentUnreadBG() : Color::clear();
  contentView().setBackgroundColor(colour);
  setBackgroundColor(colour);
}

void KWCommentNotifElementCell::configureConstraints() {
  setNeedsLayout();
}

// The larger of the avatar's height and the text's, each with its margins. Unscaled, at width 375
// the text gets 375 - 63 - 18 = 294. Text 40 high needs 15 + 40 + 12 = 67, so the avatar's 70
// wins; text 60 high gives 87.
double KWCommentNotifElementCell::requiredHeightForWidth(double width) const {
  const double textX = scaled(13) + scaled(40) + scaled(10);
  const double textW = std::max(0.0, width - textX - scaled(18));
  // 100000 stands for unlimited height; the label answers with what it really needs.
  const double textH = notifLabel_->sizeThatFits({textW, 100000}).height;
  return std::max(scaled(15) + scaled(40) + scaled(15), scaled(15) + textH + scaled(12));
}

void KWCommentNotifElementCell::layoutSubviews() {
  RZElementCell::layoutSubviews();
  const auto b = contentView().bounds();
  avatarView_->setFrame({scaled(13), scaled(15), scaled(40), scaled(40)});
  const double textX = avatarView_->frame().maxX() + scaled(10);
  // Clamped so that a width too small for the margins never gives a negative frame.
  const double textW = std::max(0.0, b.width() - textX - scaled(18));
  const double textH = notifLabel_->sizeThatFits({textW, 100000}).height;
  notifLabel_->setFrame({textX, avatarView_->frame().y(), textW, textH});
  actionBtn_->setFrame(b);
  // The tint is worked out again at each layout, so a changed status shows even without a new
  // setNotif.
  applyBackground();
}

}  // namespace tolvan
