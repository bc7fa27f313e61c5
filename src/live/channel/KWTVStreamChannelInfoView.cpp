/*
 * Shows one channel in a strip and turns taps on its avatar and follow button into signals. create
 * builds the view, wires the taps and applies the theme; setChannel then fills the labels, badge,
 * button and picture and asks for a layout. layoutSubviews places the fixed parts from both edges
 * and gives the text column what remains. The avatarDownloaded_ flag links the picture load to
 * configureTheme, which may replace only a placeholder.
 */
#include "live/channel/KWTVStreamChannelInfoView.h"

#include <algorithm>

#include "live/KWTVStreamChoice.h"
#include "live/channel/KWTVStreamFollowButton.h"
#include "live/channel/LiveViewParts.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeAvatar.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "util/PhraseLookup.h"
#include "util/ui/KWImageViewLoading.h"

namespace tolvan {

using platform::ui::ImageView;
using platform::ui::Label;
using platform::ui::Rect;

namespace {

// A view without an image measures zero by zero, so layout can use the result without a check.
platform::ui::Size imageSize(const ImageView& view) {
  return view.image() ? view.image()->size() : platform::ui::Size{};
}

}  // namespace

// At this height the two vertical centres in layoutSubviews agree: 15 + 40 / 2 = 35 for the avatar
// and text, and (height - one pixel) / 2 = 35 for the button and its line. At another height they
// drift apart.
double KWTVStreamChannelInfoView::requiredHeight() {
  return kVerticalMargin + kAvatarSize + kVerticalMargin + KWTheme::pixel();
}

// The wiring is done here and not in the constructor because a weak reference needs a shared_ptr
// that already owns the view. A view made with the constructor alone sends no taps and has no
// theme colours.
std::shared_ptr<KWTVStreamChannelInfoView> KWTVStreamChannelInfoView::create() {
  auto view = std::make_shared<KWTVStreamChannelInfoView>();
  auto weak = platform::weakSelf(view.get());
  // The view owns the button that keeps this handler, so a strong capture would form a cycle and
  // the view would never be destroyed.
  view->btnFollow_->addTarget(weak, platform::ui::ControlEventTouchUpInside, [weak](platform::ui::Control&) {
    if (auto self = weak.lock()) self->didToggleFollow_.sendNext(rx::Unit());
  });
  auto tap = std::make_shared<platform::ui::TapGestureRecognizer>();
  tap->addAction([weak](platform::ui::GestureRecognizer&) {
    if (auto self = weak.lock()) self->didTapAvatar_.sendNext(rx::Unit());
  });
  view->avatarView_->addGestureRecognizer(tap);
  kwRegisterThemeable(view.get(), view);
  view->configureTheme();
  return view;
}

KWTVStreamChannelInfoView::KWTVStreamChannelInfoView()
    : avatarView_(std::make_shared<ImageView>()),
      partnerIcon_(
          std::make_shared<ImageView>(platform::ui::ImageAssets::shared().named("live_nav_ic_partner"))),
      viewersIcon_(std::make_shared<ImageView>()),
      metaView_(std::make_shared<platform::ui::View>()),
      followersView_(std::make_shared<platform::ui::View>()),
      followerCountBtnSeparator_(std::make_shared<platform::ui::View>()),
      bottomSeparator_(std::make_shared<platform::ui::View>()),
      nameLbl_(liveLabel(15)),
      descLbl_(liveLabel(12)),
      viewersCountLbl_(liveLabel(12)),
      followerCountLbl_(liveLabel(14)),
      followersLbl_(liveLabel(10)),
      btnFollow_(KWTVStreamFollowButton::create()) {
  avatarView_->setAccessibilityIdentifier(kAvatarID);
  avatarView_->setContentMode(platform::ui::ContentMode::ScaleAspectFill);
  avatarView_->layer()->setCornerRadius(kAvatarSize / 2);
  avatarView_->layer()->setBorderWidth(KWTheme::pixel());
  avatarView_->setClipsToBounds(true);
  avatarView_->setUserInteractionEnabled(true);
  partnerIcon_->setHidden(true);
  viewersIcon_->setImage(liveTemplateImage("live_nav_ic_chatroomviewers"));
  viewersCountLbl_->setText("0");
  followerCountLbl_->setText("0");
  followerCountLbl_->setTextAlignment(platform::ui::TextAlignment::Center);
  followersLbl_->setText(kwPhraseOf(this, "ky_followers"));
  followersLbl_->setTextAlignment(platform::ui::TextAlignment::Center);
  // A space instead of an empty text gives the name line something to measure; layoutSubviews
  // derives the column's height and the follower count's position from it. setChannel does the
  // same for an empty name.
  nameLbl_->setText(" ");
  btnFollow_->setAccessibilityIdentifier(kFollowID);
  // The button starts as following, without animation, until setChannel applies the channel's own
  // state.
  btnFollow_->updateIsFollowing(true, false);
  for (const auto& v : {nameLbl_, descLbl_, viewersCountLbl_}) metaView_->addSubview(v);
  metaView_->addSubview(viewersIcon_);
  followersView_->addSubview(followerCountLbl_);
  followersView_->addSubview(followersLbl_);
  // The element type is spelled out because the members are pointers to different view classes,
  // from which a plain braced list could not deduce one. The badge comes after the avatar so that
  // it is drawn over it.
  for (const std::shared_ptr<platform::ui::View>& v :
       std::initializer_list<std::shared_ptr<platform::ui::View>>{avatarView_, partnerIcon_, metaView_,
                                                                  followersView_, followerCountBtnSeparator_,
                                                                  btnFollow_, bottomSeparator_})
    addSubview(v);
}

// Completing both signals tells subscribers that no more taps will come once the view is gone.
KWTVStreamChannelInfoView::~KWTVStreamChannelInfoView() {
  didToggleFollow_.sendCompleted();
  didTapAvatar_.sendCompleted();
}

void KWTVStreamChannelInfoView::setChannel(std::optional<KWTVChannel> channel) {
  channel_ = std::move(channel);
  // No channel is shown as a default-constructed one, so clearing takes the same path as filling
  // and leaves nothing of the previous channel behind.
  const KWTVChannel shown = channel_.value_or(KWTVChannel{});
  nameLbl_->setText(shown.name.empty() ? std::string(" ") : shown.name);
  descLbl_->setText(!shown.nickname.empty() ? shown.nickname : shown.username);
  followerCountLbl_->setText(kwTVCountText(shown.followerCount));
  viewersCountLbl_->setText(kwTVCountText(shown.viewersCount));
  btnFollow_->updateIsFollowing(shown.isFollowing, false);
  partnerIcon_->setHidden(!shown.isPartner);
  // Cleared before the load starts: a completion that ran at once would otherwise have its true
  // overwritten, and the next theme change would replace the picture with the default icon.
  avatarDownloaded_ = false;
  auto weak = platform::weakSelf(this);
  kw_setImageWithURLPlaceholderImageCompleted(
      avatarView_, platform::URL::parse(shown.profilePic), kwAppThemeOf(this)->avatar()->iconDefault(),
      [weak](const std::shared_ptr<platform::ui::Image>& image, const std::optional<platform::Error>&,
             platform::webimage::ImageCacheType, const std::optional<platform::URL>&) {
        auto self = weak.lock();
        // A failed load brings no image and leaves the flag false, so the placeholder still
        // follows the theme.
        if (self && image) self->avatarDownloaded_ = true;
      });
  setNeedsLayout();
}

// Only the button changes; channel() keeps the isFollowing value it was given until the next
// setChannel.
void KWTVStreamChannelInfoView::animateFollowToggleToIsFollowing(bool following) {
  btnFollow_->updateIsFollowing(following, true);
}

void KWTVStreamChannelInfoView::setSeparatorPadding(double padding) {
  separatorPadding_ = padding;
  setNeedsLayout();
}

void KWTVStreamChannelInfoView::configureTheme() {
  const auto theme = kwAppThemeOf(this);
  const auto& common = *theme->common();
  setBackgroundColor(common.bgColor());
  avatarView_->layer()->setBorderColor(theme->avatar()->colorBorder());
  if (!avatarDownloaded_) avatarView_->setImage(theme->avatar()->iconDefault());
  nameLbl_->setTextColor(common.primaryTextColor());
  followerCountLbl_->setTextColor(common.primaryTextColor());
  for (const auto& l : {descLbl_, viewersCountLbl_, followersLbl_})
    l->setTextColor(common.primaryLighterTextColor());
  viewersIcon_->setTintColor(common.primaryLighterTextColor());
  followerCountBtnSeparator_->setBackgroundColor(common.separatorColor());
  bottomSeparator_->setBackgroundColor(common.cellSeparatorColor());
}

void KWTVStreamChannelInfoView::layoutSubviews() {
  View::layoutSubviews();
  const auto b = bounds();
  const double px = KWTheme::pixel();
  const double midY = kVerticalMargin + kAvatarSize / 2;
  avatarView_->setFrame({kAvatarLeading, kVerticalMargin, kAvatarSize, kAvatarSize});
  const auto badge = imageSize(*partnerIcon_);
  // The badge sticks out 2 points past the avatar's right edge and ends level with its bottom.
  partnerIcon_->setFrame({avatarView_->frame().maxX() + 2 - badge.width,
                          avatarView_->frame().maxY() - badge.height, badge.width, badge.height});

  // From the trailing edge: the button, the line, the followers block.
  const double viewMidY = (b.height() - px) / 2;
  btnFollow_->setFrame({b.width() - 10 - kFollowSize, viewMidY - kFollowSize / 2, kFollowSize, kFollowSize});
  followerCountBtnSeparator_->setFrame(
      {btnFollow_->frame().minX() - 10 - px, viewMidY - kLineHeight / 2, px, kLineHeight});

  // The text column: the name over the nickname, the viewers after it.
  const auto name = nameLbl_->intrinsicContentSize();
  const auto desc = descLbl_->intrinsicContentSize();
  const auto count = followerCountLbl_->intrinsicContentSize();
  const auto caption = followersLbl_->intrinsicContentSize();
  const double blockW = std::max(count.width, caption.width);
  const double blockX = followerCountBtnSeparator_->frame().minX() - 10 - blockW;
  const double metaX = avatarView_->frame().maxX() + 13;
  const double metaW = std::max(0.0, blockX - 20 - metaX);
  const double metaH = name.height + 6 + desc.height;
  metaView_->setFrame({metaX, midY - metaH / 2, metaW, metaH});
  nameLbl_->setFrame({0, 0, std::min(name.width, metaW), name.height});
  const auto viewers = viewersCountLbl_->intrinsicContentSize();
  const auto icon = imageSize(*viewersIcon_);
  // The counts give way last: the nickname truncates first.
  const double countsW = 20 + icon.width + 4 + viewers.width;
  // With a column of 171.5, a 12 point icon and a 30 point count, countsW is 66, so a nickname 140
  // wide is cut to 105.5 and the count still ends exactly at 171.5. In a column of 50 the nickname
  // gets 0 and the count shrinks to 50 - 36 = 14.
  const double descW = std::clamp(metaW - countsW, 0.0, desc.width);
  descLbl_->setFrame({0, name.height + 6, descW, desc.height});
  const double iconX = descLbl_->frame().maxX() + 20;
  viewersIcon_->setFrame(
      {iconX, descLbl_->frame().minY() + (viewers.height - icon.height) / 2, icon.width, icon.height});
  const double viewersX = viewersIcon_->frame().maxX() + 4;
  viewersCountLbl_->setFrame(
      {viewersX, descLbl_->frame().minY(), std::clamp(metaW - viewersX, 0.0, viewers.width), viewers.height});

  // The followers block lines up with the name and the viewers lines.
  followersView_->setFrame({blockX, metaView_->frame().minY(), blockW, metaH});
  // followersView_ has the same top and height as metaView_, so vertical positions taken from the
  // name and nickname labels hold here without conversion.
  followerCountLbl_->setFrame({0, name.height / 2 - count.height / 2, blockW, count.height});
  const double viewersMid = descLbl_->frame().minY() + viewers.height / 2;
  followersLbl_->setFrame({0, viewersMid - caption.height / 2, blockW, caption.height});

  // The padding is taken off both ends, and a padding over half the width gives an empty line, not
  // a negative width.
  bottomSeparator_->setFrame(
      {separatorPadding_, b.height() - px, std::max(0.0, b.width() - 2 * separatorPadding_), px});
}

}  // namespace tolvan
