/*
 * Draws the tile of one recorded video and sizes it for a grid of two columns. The element keeps
 * the video and passes it to a cell through update(), which sets the texts, brings back the
 * placeholder and starts the thumbnail load. The answer comes to didLoadThumbnail(), which checks
 * it against the video the cell holds by then. Colours come only from configureTheme(), which
 * makeCell() runs once for a new cell, and layoutSubviews() places everything from the labels' own
 * sizes.
 */
#include "live/channel/VODRecommendationElement.h"

#include "live/channel/LiveImageLoading.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeLive.h"
#include "ui/theme/KWThemeManager.h"
#include "util/DateFormatting.h"
#include "util/ui/NumberFormatting.h"

namespace tolvan {

using platform::ui::Rect;

VODRecommendationElementCell::VODRecommendationElementCell() {
  thumbnailView_ = std::make_shared<platform::ui::ImageView>();
  thumbnailView_->setClipsToBounds(true);
  thumbnailView_->layer()->setCornerRadius(2);
  thumbnailView_->layer()->setBorderWidth(KWTheme::pixel());
  thumbnailView_->setContentMode(platform::ui::ContentMode::ScaleAspectFill);
  thumbanilPlaceholder_ = std::make_shared<platform::ui::ImageView>(
      platform::ui::ImageAssets::shared().named("live_nav_img_loading"));
  // Hidden until update() gives the cell a video to wait for.
  thumbanilPlaceholder_->setHidden(true);
  thumbnailView_->addSubview(thumbanilPlaceholder_);
  durationContainer_ = std::make_shared<platform::ui::View>();
  durationContainer_->setClipsToBounds(true);
  durationContainer_->layer()->setCornerRadius(2);
  // A child of the thumbnail, so its frame is in the thumbnail's coordinates and it is clipped
  // with it.
  thumbnailView_->addSubview(durationContainer_);
  auto label = [](double size) {
    auto l = std::make_shared<platform::ui::Label>();
    l->setFont(KWTheme::fontOfSize(size));
    return l;
  };
  lblDuration_ = label(12);
  durationContainer_->addSubview(lblDuration_);
  lblTitle_ = label(13);
  lblTitle_->setNumberOfLines(1);
  lblDate_ = label(12);
  lblViewCount_ = label(12);
  ivViewCount_ = std::make_shared<platform::ui::ImageView>(
      platform::ui::ImageAssets::shared().named("live_vdo_ic_play"));
  for (auto v : std::initializer_list<std::shared_ptr<platform::ui::View>>{
           thumbnailView_, lblTitle_, lblDate_, ivViewCount_, lblViewCount_})
    contentView().addSubview(v);
}

void VODRecommendationElementCell::update(const KWTVPlaybackInfo& vod) {
  vodItem_ = vod;
  lblTitle_->setText(vod.name);
  // A video without a creation time gets an empty date, which also clears the text of the video
  // shown before.
  lblDate_->setText(vod.createTime ? formattedYYYYDashMMDashDD(*vod.createTime) : std::string());
  lblDuration_->setText(vod.getDurationString());
  // Without this a reused cell would show the former video's picture behind the new title until a
  // load succeeds.
  thumbnailView_->setImage(nullptr);
  thumbanilPlaceholder_->setHidden(false);
  lblViewCount_->setText(roundFormattedTextForUnsignedInt(vod.viewCount));
  auto url = platform::URL::parse(vod.thumbnail);
  // Other schemes and texts that do not parse start no load, and the placeholder stays.
  if (url && (url->scheme() == "http" || url->scheme() == "https")) {
    auto weak = platform::weakSelf(this);
    // Copied into the callback, because the cell may hold another video when the answer comes.
    const std::string requested = vod.thumbnail;
    loadLiveImage(*url, [weak, requested](const std::shared_ptr<platform::ui::Image>& image) {
      if (auto self = weak.lock()) self->didLoadThumbnail(requested, image);
    });
  }
  setNeedsLayout();
}

void VODRecommendationElementCell::didLoadThumbnail(const std::string& url,
                                                    const std::shared_ptr<platform::ui::Image>& image) {
  // The tile may show another video by now.
  if (!image || !vodItem_ || vodItem_->thumbnail != url) return;
  // The placeholder goes only once a picture is in place; a failed load returns above and leaves
  // it visible.
  thumbnailView_->setImage(image);
  thumbanilPlaceholder_->setHidden(true);
}

void VODRecommendationElementCell::configureTheme() {
  auto theme = kwAppThemeOf(this);
  thumbnailView_->setBackgroundColor(theme->live()->thumbnailPlaceholderBG());
  thumbnailView_->layer()->setBorderColor(theme->common()->separatorColor());
  // The tint colours the placeholder picture, while the thumbnail's background fills the area
  // around it.
  thumbanilPlaceholder_->setTintColor(theme->live()->thumbnailPlaceholderTint());
  durationContainer_->setBackgroundColor(theme->live()->thumbnailInfoBG());
  lblDuration_->setTextColor(theme->live()->thumbnailInfoText());
  lblTitle_->setTextColor(theme->common()->primaryTextColor());
  ivViewCount_->setTintColor(theme->live()->playbackCountTint());
  lblViewCount_->setTextColor(theme->live()->playbackCount());
  lblDate_->setTextColor(theme->live()->playbackCount());
}

void VODRecommendationElementCell::layoutSubviews() {
  CollectionViewCell::layoutSubviews();
  const double w = contentView().bounds().size.width;
  thumbnailView_->setFrame(Rect{0, 0, w, w * 0.6});
  const auto ph = thumbanilPlaceholder_->intrinsicContentSize();
  thumbanilPlaceholder_->setFrame(Rect{(w - ph.width) / 2, (w * 0.6 - ph.height) / 2, ph.width, ph.height});
  const auto d = lblDuration_->intrinsicContentSize();
  // The label's size plus 4 at the sides and 2 above and below, 6 from the left and bottom edges.
  // In a tile 170 wide, a duration of 30 by 14 gives a box of 38 by 18 at y = 102 - 6 - 18 = 78.
  durationContainer_->setFrame(Rect{6, w * 0.6 - 6 - (d.height + 4), d.width + 8, d.height + 4});
  lblDuration_->setFrame(Rect{4, 2, d.width, d.height});
  const double titleH = lblTitle_->intrinsicContentSize().height;
  lblTitle_->setFrame(Rect{0, thumbnailView_->frame().maxY() + 11, w, titleH});
  const auto date = lblDate_->intrinsicContentSize();
  // Date, play icon and view count share this line and are placed from left to right, each from
  // the end of the one before, so the order of these steps matters.
  const double lineY = lblTitle_->frame().maxY() + 6;
  lblDate_->setFrame(Rect{0, lineY, date.width, date.height});
  const auto icon = ivViewCount_->intrinsicContentSize();
  const double iconX = lblDate_->frame().maxX() + 5;
  // Centred on the date's height, as the icon's own height may differ.
  ivViewCount_->setFrame(Rect{iconX, lineY + (date.height - icon.height) / 2, icon.width, icon.height});
  const double countX = ivViewCount_->frame().maxX() + 3;
  // The count takes what is left: a date 60 wide and an icon 12 wide put it at 60 + 5 + 12 + 3 =
  // 80, leaving 90 of 170. A long date can use up the width, and then it is 0, not negative.
  lblViewCount_->setFrame(Rect{countX, lineY, std::max(0.0, w - countX), date.height});
}

std::shared_ptr<platform::ui::CollectionViewCell> VODRecommendationElement::makeCell() const {
  auto cell = std::make_shared<VODRecommendationElementCell>();
  // Done here and not in the constructor, because registration needs the shared pointer that owns
  // the cell.
  kwRegisterThemeable(cell.get(), cell);
  cell->configureTheme();
  return cell;
}

std::shared_ptr<platform::ui::CollectionViewCell> VODRecommendationElement::cellForCollectionView(
    platform::ui::CollectionView& view, const platform::ui::IndexPath& ip) {
  auto cell = KWCollElement::cellForCollectionView(view, ip);
  // Each request for a cell fills it again, since it may have shown another video.
  if (auto* own = dynamic_cast<VODRecommendationElementCell*>(cell.get())) own->update(vodItem_);
  return cell;
}

platform::ui::Size VODRecommendationElement::cellSizeWithCollectionViewSize(
    platform::ui::Size size, platform::ui::CollectionViewLayout&) {
  const double w = (size.width - 36) / 2;
  // A view 376 wide gives 170 by 160. The thumbnail takes 102 of the height as in
  // layoutSubviews(), and the gaps of 11 and 6 leave 41 for the title and the date line.
  return {w, w * 0.6 + 58};
}

}  // namespace tolvan
