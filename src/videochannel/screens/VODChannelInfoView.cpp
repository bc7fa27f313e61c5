/*
 * Builds and lays out the channel row from one stored channel value. setChannel keeps the value
 * and render copies it into the labels, badge, follow button and avatar, then asks for a new
 * layout. The avatar has two sources, the theme's default icon and a downloaded picture;
 * avatarDownloaded_ tells configureTheme which one is showing, so that a theme change does not
 * wipe out a picture. Views come from create(), which wires the taps and applies the first theme
 * after construction.
 */
#include "videochannel/screens/VODChannelInfoView.h"

#include "live/channel/KWTVStreamFollowButton.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeAvatar.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "util/ui/KWImageViewLoading.h"
#include "util/ui/NumberFormatting.h"

namespace tolvan {

using platform::ui::Rect;

std::string VODChannelInfoView::followerCountText(uint32_t count) {
  return count == 0 ? std::string("0") : formattedTextForUnsignedInt(count);
}

VODChannelInfoView::VODChannelInfoView() {
  avatarView_ = std::make_shared<platform::ui::Button>(platform::ui::ButtonType::Custom);
  avatarView_->layer()->setBorderWidth(KWTheme::pixel());
  // Half of the 40 point side gives a radius of 20, so with clipping the square picture shows as a
  // circle.
  avatarView_->layer()->setCornerRadius(kAvatarHeight / 2);
  avatarView_->setClipsToBounds(true);
  avatarImage_ = std::make_shared<platform::ui::ImageView>();
  avatarImage_->setContentMode(platform::ui::ContentMode::ScaleAspectFill);
  // The picture covers the whole button; with interaction off, touches pass it by and reach the
  // button.
  avatarImage_->setUserInteractionEnabled(false);
  avatarView_->addSubview(avatarImage_);
  partnerIcon_ = std::make_shared<platform::ui::ImageView>(
      platform::ui::ImageAssets::shared().named("live_nav_ic_partner"));
  partnerIcon_->setHidden(true);
  metaView_ = std::make_shared<platform::ui::View>();
  lblName_ = std::make_shared<platform::ui::Label>();
  lblName_->setFont(KWTheme::fontOfSize(15));
  lblFollower_ = std::make_shared<platform::ui::Label>();
  lblFollower_->setFont(KWTheme::fontOfSize(12));
  lblFollower_->setText(kwPhraseOf(this, "ky_followers"));
  lblFollowerCount_ = std::make_shared<platform::ui::Label>();
  lblFollowerCount_->setFont(KWTheme::fontOfSize(12));
  for (auto* l : {lblName_.get(), lblFollower_.get(), lblFollowerCount_.get()})
    metaView_->addSubview(l->shared());
  btnFollow_ = KWTVStreamFollowButton::create();
  btnFollow_->setAccessibilityIdentifier(kFollowID);
  bottomSeparator_ = std::make_shared<platform::ui::View>();
  // The order is the stacking order: the badge comes after the avatar and so draws over its edge.
  // It is a sibling and not a child because the avatar clips to its circle and would cut the badge
  // off.
  for (auto v : std::initializer_list<std::shared_ptr<platform::ui::View>>{
           avatarView_, partnerIcon_, metaView_, btnFollow_, bottomSeparator_})
    addSubview(v);
}

std::shared_ptr<VODChannelInfoView> VODChannelInfoView::create() {
  auto view = std::make_shared<VODChannelInfoView>();
  // The tap handlers need a weak pointer to the view, and no shared_ptr owns the object while its
  // constructor runs, so they are attached here. A strong capture would make the view own buttons
  // that own the view.
  auto weak = platform::weakSelf(view.get());
  view->avatarView_->addTarget(weak, platform::ui::ControlEventTouchUpInside, [weak](platform::ui::Control&) {
    if (auto self = weak.lock()) self->didTapAvatar();
  });
  view->btnFollow_->addTarget(weak, platform::ui::ControlEventTouchUpInside, [weak](platform::ui::Control&) {
    if (auto self = weak.lock()) self->didTapFollow();
  });
  // The button starts in the following state, without animation, and keeps it until render applies
  // a channel's own state.
  view->updateFollowing(true, false);
  kwRegisterThemeable(view.get(), view);
  // The constructor sets no colours and no default icon; this first call supplies both.
  view->configureTheme();
  return view;
}

void VODChannelInfoView::setChannel(std::optional<KWTVChannel> channel) {
  channel_ = std::move(channel);
  render();
}

void VODChannelInfoView::setSeparatorPadding(double p) {
  separatorPadding_ = p;
  setNeedsLayout();
}

void VODChannelInfoView::updateFollowing(bool following, bool animated) {
  btnFollow_->updateIsFollowing(following, animated);
}

bool VODChannelInfoView::isFollowingShown() const {
  return btnFollow_->isFollowing();
}

// The tap only tells the delegate. The button's look does not change here; that takes a call of
// updateFollowing or a new channel.
void VODChannelInfoView::didTapFollow() {
  if (auto d = delegate_.lock()) d->VODChannelInfoViewDidTapFollow(*this);
}

void VODChannelInfoView::didTapAvatar() {
  if (auto d = delegate_.lock()) d->VODChannelInfoViewDidTapAvatar(*this);
}

// Without a channel it returns early and leaves the views as they are.
void VODChannelInfoView::render() {
  if (!channel_) return;
  const auto& c = *channel_;
  lblName_->setText(!c.nickname.empty() ? c.nickname : !c.username.empty() ? c.username : std::string(" "));
  lblFollowerCount_->setText(followerCountText(c.followerCount));
  partnerIcon_->setHidden(!c.isPartner);
  // No animation, since this shows a known state and not the result of a tap.
  updateFollowing(c.isFollowing, false);
  // An address that does not parse, or has a scheme other than http and https, leads to the
  // default icon in the else branch.
  auto url = platform::URL::parse(c.profilePic);
  if (url && (url->scheme() == "http" || url->scheme() == "https")) {
    auto weak = platform::weakSelf(this);
    // The image on screen serves as placeholder, so it stays up while the new one loads. The flag
    // is set only when an image really arrives, and the weak pointer covers a download that ends
    // after the view is gone.
    kw_setImageWithURLPlaceholderImageCompleted(
        avatarImage_, url, avatarImage_->image(),
        [weak](const std::shared_ptr<platform::ui::Image>& image, const std::optional<platform::Error>&,
               platform::webimage::ImageCacheType, const std::optional<platform::URL>&) {
          auto self = weak.lock();
          if (self && image) self->avatarDownloaded_ = true;
        });
  } else {
    avatarDownloaded_ = false;
    avatarImage_->setImage(kwAppThemeOf(this)->avatar()->iconDefault());
  }
  setNeedsLayout();
}

void VODChannelInfoView::configureTheme() {
  auto theme = kwAppThemeOf(this);
  setBackgroundColor(theme->common()->bgColor());
  avatarView_->layer()->setBorderColor(theme->avatar()->colorBorder());
  // The default icon belongs to the theme and must follow it, but only while no downloaded picture
  // has taken its place.
  if (!avatarDownloaded_) avatarImage_->setImage(theme->avatar()->iconDefault());
  lblName_->setTextColor(theme->common()->primaryTextColor());
  lblFollower_->setTextColor(theme->common()->primaryLighterTextColor());
  lblFollowerCount_->setTextColor(theme->common()->primaryLighterTextColor());
  bottomSeparator_->setBackgroundColor(theme->common()->cellSeparatorColor());
}

void VODChannelInfoView::layoutSubviews() {
  View::layoutSubviews();
  const auto b = bounds();
  const double midY = b.size.height / 2;
  avatarView_->setFrame(Rect{15, midY - kAvatarHeight / 2, kAvatarHeight, kAvatarHeight});
  avatarImage_->setFrame(avatarView_->bounds());
  const auto badge = partnerIcon_->intrinsicContentSize();
  // The badge's right edge lies 2 points beyond the avatar's: with the avatar ending at 55, a
  // badge 16 wide starts at 41 and ends at 57. The bottoms line up.
  partnerIcon_->setFrame(Rect{avatarView_->frame().maxX() + 2 - badge.width,
                              avatarView_->frame().maxY() - badge.height, badge.width, badge.height});
  btnFollow_->setFrame(
      Rect{b.size.width - 20 - kFollowBtnSize, midY - kFollowBtnSize / 2, kFollowBtnSize, kFollowBtnSize});
  const double metaX = avatarView_->frame().maxX() + 13;
  // The text block takes what is left between avatar and button, 13 points clear of both. At width
  // 320 the button starts at 260 and metaX is 68, so 179 remain; at 141 or less the width is 0,
  // never negative.
  const double metaW = std::max(0.0, btnFollow_->frame().minX() - 13 - metaX);
  const auto name = lblName_->intrinsicContentSize();
  const auto follower = lblFollower_->intrinsicContentSize();
  // Name, gap of 6 and follower line are centred as one block: heights 18 and 15 give 39, so in a
  // 70 point row the block starts at 15.5.
  const double metaH = name.height + 6 + follower.height;
  metaView_->setFrame(Rect{metaX, midY - metaH / 2, metaW, metaH});
  lblName_->setFrame(Rect{0, 0, std::min(name.width, metaW), name.height});
  lblFollower_->setFrame(Rect{0, name.height + 6, follower.width, follower.height});
  const auto count = lblFollowerCount_->intrinsicContentSize();
  lblFollowerCount_->setFrame(
      Rect{lblFollower_->frame().maxX() + 7, lblFollower_->frame().minY(), count.width, follower.height});
  const double px = KWTheme::pixel();
  bottomSeparator_->setFrame(
      Rect{separatorPadding_, b.size.height - px, std::max(0.0, b.size.width - 2 * separatorPadding_), px});
}

}  // namespace tolvan
