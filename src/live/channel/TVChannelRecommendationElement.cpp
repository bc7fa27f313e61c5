#include "live/channel/TVChannelRecommendationElement.h"

#include <algorithm>

#include "live/KWTVStreamChoice.h"
#include "live/channel/LiveImageLoading.h"
#include "live/channel/LiveViewParts.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeAvatar.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeLive.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

using platform::ui::ImageView;
using platform::ui::Label;
using platform::ui::Rect;

namespace {}  // namespace

std::shared_ptr<TVChannelRecommendationElementCell> TVChannelRecommendationElementCell::create() {
  auto cell = std::make_shared<TVChannelRecommendationElementCell>();
  // Registration takes the owning pointer, which does not exist yet inside the constructor. The
  // constructor sets no colours either, hence the configureTheme() call that follows.
  kwRegisterThemeable(cell.get(), cell);
  cell->configureTheme();
  return cell;
}

TVChannelRecommendationElementCell::TVChannelRecommendationElementCell()
    : thumbnailView_(std::make_shared<ImageView>()),
      thumbnailPlaceholder_(std::make_shared<ImageView>(liveTemplateImage("live_nav_img_loading"))),
      viewerIcon_(std::make_shared<ImageView>(liveTemplateImage("icon_chatroomviewers"))),
      avatarView_(std::make_shared<ImageView>()),
      viewerBadge_(std::make_shared<platform::ui::View>()),
      avatarRing_(std::make_shared<platform::ui::View>()),
      textBlock_(std::make_shared<platform::ui::View>()),
      countLabel_(liveLabel(12)),
      nameLabel_(liveLabel(13)),
      nicknameLabel_(liveLabel(12)) {
  const double px = KWTheme::pixel();
  thumbnailView_->setContentMode(platform::ui::ContentMode::ScaleAspectFill);
  thumbnailView_->setClipsToBounds(true);
  thumbnailView_->layer()->setCornerRadius(2);
  thumbnailView_->layer()->setBorderWidth(px);
  thumbnailView_->addSubview(thumbnailPlaceholder_);
  viewerBadge_->layer()->setCornerRadius(2);
  viewerBadge_->addSubview(countLabel_);
  viewerIcon_->setContentMode(platform::ui::ContentMode::ScaleAspectFill);
  viewerBadge_->addSubview(viewerIcon_);
  // Half of 28 is 14, which makes the ring a full circle.
  avatarRing_->layer()->setCornerRadius(kAvatarSize / 2);
  avatarRing_->setClipsToBounds(true);
  avatarView_->setContentMode(platform::ui::ContentMode::ScaleAspectFill);
  // The picture is inset by one pixel on each side of the ring, so its radius shrinks by the same
  // amount: with a pixel of 0.5 it is 27 wide with radius 13.5. The ring's background shows around
  // it as the border.
  avatarView_->layer()->setCornerRadius(kAvatarSize / 2 - px);
  avatarView_->setClipsToBounds(true);
  avatarRing_->addSubview(avatarView_);
  textBlock_->addSubview(nameLabel_);
  textBlock_->addSubview(nicknameLabel_);
  // The order is the stacking order: the badge comes after the thumbnail because it is its sibling
  // and must lie on top of it.
  for (const std::shared_ptr<platform::ui::View>& v :
       std::initializer_list<std::shared_ptr<platform::ui::View>>{thumbnailView_, viewerBadge_, avatarRing_,
                                                                  textBlock_})
    contentView().addSubview(v);
}

void TVChannelRecommendationElementCell::configureWithChannel(const KWTVChannel& channel) {
  channel_ = channel;
  nameLabel_->setText(channel.name);
  nicknameLabel_->setText(channel.nickname);
  countLabel_->setText(kwTVCountText(channel.viewersCount));
  // A reused cell still holds the former channel's picture. It would stay until the new one
  // arrives, or for good when the url is unusable or the load fails.
  thumbnailView_->setImage(nullptr);
  thumbnailPlaceholder_->setHidden(false);
  auto weak = platform::weakSelf(this);
  if (auto url = liveImageURL(channel.thumbnail)) {
    // A copy of the url travels with the request, so the answer can be compared with whatever
    // channel_ holds at that time.
    const std::string requested = channel.thumbnail;
    loadLiveImage(*url, [weak, requested](const std::shared_ptr<platform::ui::Image>& image) {
      if (auto self = weak.lock()) self->didLoadThumbnail(requested, image);
    });
  }
  // Reset together with the icon; left true from the former channel, it would keep a theme change
  // from renewing the default icon.
  avatarDownloaded_ = false;
  avatarView_->setImage(kwAppThemeOf(this)->avatar()->iconDefault());
  if (auto url = liveImageURL(channel.profilePic)) {
    const std::string requested = channel.profilePic;
    loadLiveImage(*url, [weak, requested](const std::shared_ptr<platform::ui::Image>& image) {
      if (auto self = weak.lock()) self->didLoadAvatar(requested, image);
    });
  }
  // The badge's width and the text block's height follow from the new texts.
  setNeedsLayout();
}

void TVChannelRecommendationElementCell::didLoadThumbnail(const std::string& url,
                                                          const std::shared_ptr<platform::ui::Image>& image) {
  // A null image leaves the placeholder up. The match is by url, so an answer asked for by a
  // former channel is still used when the current one has the same thumbnail.
  if (!image || !channel_ || channel_->thumbnail != url) return;
  thumbnailView_->setImage(image);
  thumbnailPlaceholder_->setHidden(true);
}

void TVChannelRecommendationElementCell::didLoadAvatar(const std::string& url,
                                                       const std::shared_ptr<platform::ui::Image>& image) {
  if (!image || !channel_ || channel_->profilePic != url) return;
  avatarView_->setImage(image);
  // From here on configureTheme() leaves the avatar alone.
  avatarDownloaded_ = true;
}

void TVChannelRecommendationElementCell::configureTheme() {
  const auto theme = kwAppThemeOf(this);
  const auto& live = *theme->live();
  const auto& common = *theme->common();
  thumbnailView_->setBackgroundColor(live.thumbnailPlaceholderBG());
  thumbnailView_->layer()->setBorderColor(common.separatorColor());
  thumbnailPlaceholder_->setTintColor(live.thumbnailPlaceholderTint());
  viewerBadge_->setBackgroundColor(live.thumbnailInfoBG());
  countLabel_->setTextColor(live.thumbnailInfoText());
  viewerIcon_->setTintColor(live.thumbnailInfoText());
  avatarRing_->setBackgroundColor(theme->avatar()->colorBorder());
  // The default icon belongs to the theme and has to follow it, but a downloaded avatar must not
  // be overwritten.
  if (!avatarDownloaded_) avatarView_->setImage(theme->avatar()->iconDefault());
  nameLabel_->setTextColor(common.primaryTextColor());
  nicknameLabel_->setTextColor(common.primaryLighterTextColor());
}

void TVChannelRecommendationElementCell::layoutSubviews() {
  CollectionViewCell::layoutSubviews();
  const double w = contentView().bounds().width();
  const double px = KWTheme::pixel();
  // The 0.6 ratio is also used in cellSizeWithCollectionViewSize(); the two must change together
  // or the texts no longer fit the tile.
  thumbnailView_->setFrame({0, 0, w, w * 0.6});
  const auto ph =
      thumbnailPlaceholder_->image() ? thumbnailPlaceholder_->image()->size() : platform::ui::Size{};
  thumbnailPlaceholder_->setFrame({(w - ph.width) / 2, (w * 0.6 - ph.height) / 2, ph.width, ph.height});
  // The badge: 6 + 7 + 6 high, the count 5 in, the 7-point icon 4 after it and 5 before the end.
  const auto count = countLabel_->intrinsicContentSize();
  const double badgeH = 6 + 7 + 6;
  // A count 20 wide gives a badge of 5 + 20 + 4 + 7 + 5 = 41.
  const double badgeW = 5 + count.width + 4 + 7 + 5;
  // Placed in the cell's coordinates, 6 above the thumbnail's lower edge: for a tile 170 wide the
  // thumbnail is 102 high and the badge starts at 102 - 6 - 19 = 77.
  viewerBadge_->setFrame({6, thumbnailView_->frame().maxY() - 6 - badgeH, badgeW, badgeH});
  countLabel_->setFrame({5, (badgeH - count.height) / 2, count.width, count.height});
  viewerIcon_->setFrame({countLabel_->frame().maxX() + 4, 6, 7, 7});
  // The text block under the thumbnail, the avatar centred beside it.
  const double x = kAvatarSize + 8;
  const double nameH = nameLabel_->intrinsicContentSize().height;
  const double nickH = nicknameLabel_->intrinsicContentSize().height;
  const double blockH = nameH + 6 + nickH;
  // The text starts at 28 + 8 = 36; a cell narrower than that gets a width of 0 instead of a
  // negative one.
  textBlock_->setFrame({x, thumbnailView_->frame().maxY() + 11, std::max(0.0, w - x), blockH});
  nameLabel_->setFrame({0, 0, textBlock_->bounds().width(), nameH});
  nicknameLabel_->setFrame({0, nameH + 6, textBlock_->bounds().width(), nickH});
  // Centred on the block's middle, whatever the font heights: a block from 113 to 149 has its
  // middle at 131, so the avatar starts at 117.
  avatarRing_->setFrame({0, textBlock_->frame().midY() - kAvatarSize / 2, kAvatarSize, kAvatarSize});
  avatarView_->setFrame(avatarRing_->bounds().insetBy(px, px));
}

std::shared_ptr<platform::ui::CollectionViewCell> TVChannelRecommendationElement::cellForCollectionView(
    platform::ui::CollectionView& view, const platform::ui::IndexPath& ip) {
  auto cell = KWCollElement::cellForCollectionView(view, ip);
  // Filled at each request for a cell, which is what turns a reused cell over to this element's
  // channel.
  if (auto* tile = dynamic_cast<TVChannelRecommendationElementCell*>(cell.get()))
    tile->configureWithChannel(channel_);
  return cell;
}

platform::ui::Size TVChannelRecommendationElement::cellSizeWithCollectionViewSize(
    platform::ui::Size size, platform::ui::CollectionViewLayout&) {
  const double w = (size.width - 36) * 0.5;
  // A view 376 wide gives tiles of 170 by 102 + 58 = 160. The 58 has to hold the 11-point gap and
  // the text block, so it does not grow with the labels' fonts.
  return {w, w * 0.6 + 58};
}

}  // namespace tolvan
