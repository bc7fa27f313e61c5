/*
 * Builds the channel card, fills it from a stored KWTVChannel and places its parts by hand.
 * Construction has two stages: the constructor makes and nests the views, then initWithChannel
 * connects taps, registers for themes, colours the card and fills it, work that needs a shared_ptr
 * already owning the object. Later data comes through updateWithChannel, which rewrites texts and
 * picture and asks for a new layout, since widths depend on the measured texts. Picture loads
 * finish later and set avatarDownloaded_, which configureTheme reads before it touches the avatar.
 * Taps pass straight to the weakly held delegate.
 */
#include "live/channel/ChannelInfoOverlay.h"

#include "ui/KWScreenLooks.h"

#include <algorithm>

#include "live/KWTVStreamChoice.h"
#include "live/channel/ChannelOverlayCloseButton.h"
#include "live/channel/LiveImageLoading.h"
#include "live/channel/LiveViewParts.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "ui/screens/KWLayoutableButton.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeAvatar.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeLive.h"
#include "ui/theme/KWThemeManager.h"
#include "util/PhraseLookup.h"

namespace tolvan {

using platform::ui::Button;
using platform::ui::ImageView;
using platform::ui::Label;
using platform::ui::Rect;

namespace {

// Interaction is off so that text lying on a button, such as followLabel_, does not take the touch
// meant for that button.
std::shared_ptr<Label> label(double size) {
  auto l = liveLabel(size);
  l->setUserInteractionEnabled(false);
  return l;
}

// Without an image the size is 0 × 0, so layoutSubviews can go on with its sums and merely gives
// that icon an empty frame.
platform::ui::Size sizeOf(const ImageView& view) {
  return view.image() ? view.image()->size() : platform::ui::Size{};
}

}  // namespace

std::shared_ptr<ChannelInfoOverlay> ChannelInfoOverlay::initWithChannel(
    const KWTVChannel& channel, std::weak_ptr<ChannelInfoOverlayDelegate> delegate) {
  auto overlay = std::make_shared<ChannelInfoOverlay>(channel, std::move(delegate));
  // The tap handlers hold the overlay weakly. The overlay owns the buttons and the buttons keep
  // the handlers, so a strong pointer here would form a cycle and the card would never be freed.
  auto weak = platform::weakSelf(overlay.get());
  auto tap = [weak](void (ChannelInfoOverlay::*action)()) {
    return [weak, action](platform::ui::Control&) {
      // The locked pointer lives until the action returns, so a delegate may drop its last
      // reference to the card from inside the callback.
      if (auto self = weak.lock()) ((*self).*action)();
    };
  };
  overlay->avatarButton_->addTarget(weak, platform::ui::ControlEventTouchUpInside,
                                    tap(&ChannelInfoOverlay::didTapAvatar));
  overlay->followButton_->addTarget(weak, platform::ui::ControlEventTouchUpInside,
                                    tap(&ChannelInfoOverlay::didTapFollow));
  overlay->closeButton_->addTarget(weak, platform::ui::ControlEventTouchUpInside,
                                   tap(&ChannelInfoOverlay::didTapClose));
  kwRegisterThemeable(overlay.get(), overlay);
  // Theming comes before filling: avatarDownloaded_ is still false here, so the default avatar
  // goes in first and remains visible while updateChannelInfo waits for the channel's picture.
  overlay->configureTheme();
  overlay->updateChannelInfo();
  return overlay;
}

ChannelInfoOverlay::ChannelInfoOverlay(KWTVChannel channel,
                                       std::weak_ptr<ChannelInfoOverlayDelegate> delegate)
    : channel_(std::move(channel)),
      delegate_(std::move(delegate)),
      contentView_(std::make_shared<platform::ui::View>()),
      textBlock_(std::make_shared<platform::ui::View>()),
      divider_(std::make_shared<platform::ui::View>()),
      avatarButton_(std::make_shared<KWLayoutableButton>()),
      followButton_(std::make_shared<Button>(platform::ui::ButtonType::Custom)),
      partnerIcon_(
          std::make_shared<ImageView>(platform::ui::ImageAssets::shared().named("live_nav_ic_partner"))),
      viewerIcon_(std::make_shared<ImageView>()),
      followIcon_(std::make_shared<ImageView>(
          platform::ui::ImageAssets::shared().named("live_chatroom_icon_follow"))),
      nameLabel_(label(15)),
      followersLabel_(label(12)),
      followerCountLabel_(label(12)),
      viewerCountLabel_(label(12)),
      followLabel_(label(14)),
      closeButton_(std::make_shared<ChannelOverlayCloseButton>()) {
  setAccessibilityIdentifier("ChannelInfoOverlay");
  const double px = KWTheme::pixel();
  // The content view is inset by one pixel and has radius 3, so the outer radius is 3 + px. That
  // keeps the two curves concentric and the visible rim equally thick around the corners.
  layer()->setCornerRadius(3 + px);
  layer()->setShadowColor(platform::ui::Color::rgba(0, 0, 0, 0.04));
  layer()->setShadowOffset({0, 1});
  layer()->setShadowOpacity(1);
  layer()->setShadowRadius(8);
  contentView_->layer()->setCornerRadius(3);
  // Clipping is set on the inner view and not on the overlay itself, whose layer carries the
  // shadow that has to show outside its bounds.
  contentView_->setClipsToBounds(true);
  avatarButton_->setAccessibilityIdentifier(kAvatarID);
  // The picture fills the round button, whatever its own size (a button
  // draws its image at its own size unless told to scale it).
  static_cast<KWLayoutableButton&>(*avatarButton_).setLayoutImageView([](KWLayoutableButton& b) {
    return b.bounds();
  });
  // Aspect fill keeps the proportions of a picture that is not square; what sticks out is cut off
  // by the button's clipping to its round corners.
  if (const auto& picture = avatarButton_->imageView())
    picture->setContentMode(platform::ui::ContentMode::ScaleAspectFill);
  avatarButton_->layer()->setCornerRadius(kAvatarSize / 2);
  avatarButton_->layer()->setBorderWidth(px);
  avatarButton_->setClipsToBounds(true);
  // Hidden until updateChannelInfo reads isPartner from the channel.
  partnerIcon_->setHidden(true);
  followersLabel_->setText(kwPhraseOf(this, "ky_followers"));
  viewerIcon_->setImage(liveTemplateImage("live_nav_ic_chatroomviewers"));
  followButton_->setAccessibilityIdentifier(kFollowID);
  followButton_->layer()->setCornerRadius(kFollowButtonHeight / 2);
  followButton_->setClipsToBounds(true);
  followIcon_->setUserInteractionEnabled(false);
  followLabel_->setText(kwPhraseOf(this, "ky_label_follow"));
  followLabel_->setTextColor(platform::ui::Color::whiteColor());
  // Icon and label are plain subviews, not the button's own image and title, so layoutSubviews has
  // to place them and compute the button's width from them.
  followButton_->addSubview(followIcon_);
  followButton_->addSubview(followLabel_);
  closeButton_->setAccessibilityIdentifier(kCloseID);
  // The list type is spelled out because the elements are pointers to different view classes, from
  // which a braced list could not deduce one type.
  for (const std::shared_ptr<platform::ui::View>& v :
       std::initializer_list<std::shared_ptr<platform::ui::View>>{
           nameLabel_, followersLabel_, followerCountLabel_, divider_, viewerIcon_, viewerCountLabel_})
    textBlock_->addSubview(v);
  // Order matters where views overlap: the partner badge comes after the avatar and is therefore
  // drawn over its edge. It is a sibling because the avatar button would clip a child to its
  // circle.
  for (const std::shared_ptr<platform::ui::View>& v :
       std::initializer_list<std::shared_ptr<platform::ui::View>>{avatarButton_, partnerIcon_, textBlock_,
                                                                  followButton_, closeButton_})
    contentView_->addSubview(v);
  addSubview(contentView_);
}

// The new channel replaces the old one as a whole. Nothing is merged, so an empty nickname here is
// not filled from the earlier channel.
void ChannelInfoOverlay::updateWithChannel(const KWTVChannel& channel) {
  channel_ = channel;
  updateChannelInfo();
}

void ChannelInfoOverlay::updateChannelInfo() {
  const auto& c = channel_;
  // Nickname, then username, then a single space, so the label never gets an empty text; its
  // measured height positions the counts line below it.
  nameLabel_->setText(!c.nickname.empty() ? c.nickname : !c.username.empty() ? c.username : std::string(" "));
  followerCountLabel_->setText(kwTVCountText(c.followerCount));
  viewerCountLabel_->setText(kwTVCountText(c.viewersCount));
  partnerIcon_->setHidden(!c.isPartner);
  if (auto url = liveImageURL(c.profilePic)) {
    // The current picture stays until the new one has come.
    auto weak = platform::weakSelf(this);
    liveImageProducer(*url).start(avatarLoads_,
                                  {.value = [weak](const std::shared_ptr<platform::ui::Image>& image) {
                                    auto self = weak.lock();
                                    // A missing image is ignored and leaves the avatar as it is,
                                    // with the flag unchanged.
                                    if (!self || !image) return;
                                    self->avatarButton_->setImage(image);
                                    // From here on configureTheme no longer puts the default
                                    // avatar over the picture.
                                    self->avatarDownloaded_ = true;
                                  }});
  } else {
    avatarButton_->setImage(kwAppThemeOf(this)->avatar()->iconDefault());
  }
  setNeedsLayout();
}

void ChannelInfoOverlay::didTapAvatar() {
  if (auto d = delegate_.lock()) d->channelInfoOverlayDidTapAvatar(*this);
}

// Neither the button nor the stored channel changes here; a new follower count shows only after
// updateWithChannel.
void ChannelInfoOverlay::didTapFollow() {
  if (auto d = delegate_.lock()) d->channelInfoOverlayDidTapFollow(*this);
}

void ChannelInfoOverlay::didTapClose() {
  if (auto d = delegate_.lock()) d->channelInfoOverlayDidTapClose(*this);
}

// Runs once from initWithChannel and again on theme changes, so it sets only what depends on the
// theme. The white follow label and the corner radii stay as the constructor made them.
void ChannelInfoOverlay::configureTheme() {
  const auto theme = kwAppThemeOf(this);
  const auto& common = *theme->common();
  // Only the one-pixel rim around contentView_ shows this colour, which makes it the card's
  // border.
  setBackgroundColor(common.cellSeparatorColor());
  contentView_->setBackgroundColor(common.bgColor());
  avatarButton_->layer()->setBorderColor(theme->avatar()->colorBorder());
  nameLabel_->setTextColor(common.primaryTextColor());
  for (const auto& l : {followersLabel_, followerCountLabel_, viewerCountLabel_})
    l->setTextColor(common.primaryLighterTextColor());
  divider_->setBackgroundColor(common.cellSeparatorColor());
  viewerIcon_->setTintColor(common.primaryLighterTextColor());
  followButton_->setBackgroundColor(theme->live()->actionColor());
  if (!avatarDownloaded_) avatarButton_->setImage(theme->avatar()->iconDefault());
}

void ChannelInfoOverlay::layoutSubviews() {
  View::layoutSubviews();
  const double px = KWTheme::pixel();
  contentView_->setFrame(bounds().insetBy(px, px));
  const auto b = contentView_->bounds();
  const double midY = b.height() / 2;
  avatarButton_->setFrame({15, midY - kAvatarSize / 2, kAvatarSize, kAvatarSize});
  const auto badge = sizeOf(*partnerIcon_);
  // The badge shares the avatar's bottom edge and reaches 2 points past its right edge. With the
  // avatar ending at 55, a badge 12 wide starts at 55 + 2 − 12 = 45.
  partnerIcon_->setFrame({avatarButton_->frame().maxX() + 2 - badge.width,
                          avatarButton_->frame().maxY() - badge.height, badge.width, badge.height});
  closeButton_->setFrame({b.width() - ChannelOverlayCloseButton::kSize, 0, ChannelOverlayCloseButton::kSize,
                          ChannelOverlayCloseButton::kSize});

  // The follow button follows its content: 12, icon, 4, label, 12.
  const auto icon = sizeOf(*followIcon_);
  const auto follow = followLabel_->intrinsicContentSize();
  const double followW = 12 + icon.width + 4 + follow.width + 12;
  // The right edge is fixed 20 points from the side, exactly where the close button begins, so the
  // two never overlap; a longer translated label makes the button grow to the left.
  followButton_->setFrame(
      {b.width() - 20 - followW, midY - kFollowButtonHeight / 2, followW, kFollowButtonHeight});
  followIcon_->setFrame({12, (kFollowButtonHeight - icon.height) / 2, icon.width, icon.height});
  followLabel_->setFrame({followIcon_->frame().maxX() + 4, (kFollowButtonHeight - follow.height) / 2,
                          follow.width, follow.height});

  // The text block: the name over the counts line.
  const double x = avatarButton_->frame().maxX() + 13;
  // What remains between avatar and follow button, with 13 points free on both sides. For content
  // 350 wide and a button 82 wide, the button starts at 248, x is 15 + 40 + 13 = 68 and w is 167.
  // On a very narrow card the result would be negative, hence the floor of 0.
  const double w = std::max(0.0, followButton_->frame().minX() - 13 - x);
  const auto name = nameLabel_->intrinsicContentSize();
  const auto followers = followersLabel_->intrinsicContentSize();
  const double h = name.height + 6 + followers.height;
  textBlock_->setFrame({x, midY - h / 2, w, h});
  // A long name is limited to the block's width, so it cannot run under the follow button.
  nameLabel_->setFrame({0, 0, std::min(name.width, w), name.height});
  const double lineY = name.height + 6;
  // Labels, divider and icon of the second line are centred on this height, so their differing
  // heights do not matter.
  const double lineMid = lineY + followers.height / 2;
  followersLabel_->setFrame({0, lineY, followers.width, followers.height});
  const auto count = followerCountLabel_->intrinsicContentSize();
  followerCountLabel_->setFrame(
      {followersLabel_->frame().maxX() + 7, lineMid - count.height / 2, count.width, count.height});
  divider_->setFrame({followerCountLabel_->frame().maxX() + 8, lineMid - 4, px, 8});
  const auto eye = sizeOf(*viewerIcon_);
  viewerIcon_->setFrame({divider_->frame().maxX() + 8, lineMid - eye.height / 2, eye.width, eye.height});
  const auto viewers = viewerCountLabel_->intrinsicContentSize();
  const double vx = viewerIcon_->frame().maxX() + 8;
  // The viewer count is last in the line and gives way when space runs out. With w = 167 and vx =
  // 150, a text 30 wide gets 17; with vx = 180 it gets 0 instead of a negative width.
  viewerCountLabel_->setFrame(
      {vx, lineMid - viewers.height / 2, std::clamp(w - vx, 0.0, viewers.width), viewers.height});
}

}  // namespace tolvan
