/*
 * Shows one recorded video as a collection row, with the picture on the left and its facts on the
 * right. The element owns the video, makes the cell and fills it each time the collection view
 * asks for one, so a reused cell takes on the new video's texts and picture. Colours come from the
 * theme in a separate step. The cell's layout and the element's size both derive from the row
 * width with the same factors, 0.42 and 0.6, and must be changed together.
 */
#include "videochannel/screens/ChannelVODElement.h"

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
#include "util/ui/KWImageViewLoading.h"
#include "videochannel/screens/KWZeltTexts.h"

namespace tolvan {

using platform::ui::Rect;

ChannelVODCell::ChannelVODCell() {
  thumbnailView_ = std::make_shared<platform::ui::ImageView>();
  thumbnailView_->layer()->setCornerRadius(2);
  thumbnailView_->layer()->setBorderWidth(KWTheme::pixel());
  thumbnailView_->setClipsToBounds(true);
  durationLb_ = std::make_shared<platform::ui::Label>();
  durationLb_->setFont(KWTheme::fontOfSize(10));
  durationLb_->layer()->setCornerRadius(2);
  durationLb_->setClipsToBounds(true);
  // As a child of the thumbnail, the duration label is placed in the thumbnail's coordinates and
  // clipped by its rounded corners.
  thumbnailView_->addSubview(durationLb_);
  rightGroupView_ = std::make_shared<platform::ui::View>();
  titleLb_ = std::make_shared<platform::ui::Label>();
  titleLb_->setFont(KWTheme::fontOfSize(16));
  // Zero lines means no limit: a long title wraps for as far as the height given in layoutSubviews
  // allows.
  titleLb_->setNumberOfLines(0);
  dateLb_ = std::make_shared<platform::ui::Label>();
  dateLb_->setFont(KWTheme::fontOfSize(12));
  viewCountLb_ = std::make_shared<platform::ui::Label>();
  viewCountLb_->setFont(KWTheme::fontOfSize(12));
  playIcon_ = std::make_shared<platform::ui::ImageView>(
      platform::ui::ImageAssets::shared().named("live_vdo_ic_play"));
  for (auto v :
       std::initializer_list<std::shared_ptr<platform::ui::View>>{titleLb_, dateLb_, playIcon_, viewCountLb_})
    rightGroupView_->addSubview(v);
  separatorView_ = std::make_shared<platform::ui::View>();
  contentView().addSubview(thumbnailView_);
  contentView().addSubview(rightGroupView_);
  contentView().addSubview(separatorView_);
}

void ChannelVODCell::update(const KWTVPlaybackInfo& vod) {
  vodItem_ = vod;
  titleLb_->setText(vod.name);
  dateLb_->setText(kwVODDateText(vod.createTime));
  durationLb_->setText(vod.getDurationString());
  viewCountLb_->setText(kwVODViewCountText(vod.viewCount));
  auto url = platform::URL::parse(vod.thumbnail);
  // A thumbnail that does not parse, or has a scheme other than http and https, counts as no
  // picture.
  if (url && (url->scheme() == "http" || url->scheme() == "https")) {
    // The loading image is shown at its own size in the middle. The completion switches to filling
    // the frame once a picture is there; after a failure the centred mode stays.
    thumbnailView_->setContentMode(platform::ui::ContentMode::Center);
    kw_setImageWithURLPlaceholderImageCompleted(
        thumbnailView_, url, platform::ui::ImageAssets::shared().named("live_nav_img_loading"),
        [weak = std::weak_ptr<platform::ui::ImageView>(thumbnailView_)](
            const std::shared_ptr<platform::ui::Image>& image, const std::optional<platform::Error>&,
            platform::webimage::ImageCacheType, const std::optional<platform::URL>&) {
          // The load can finish after the cell is gone, so the closure holds the image view weakly
          // and checks it here.
          auto view = weak.lock();
          if (view && image) view->setContentMode(platform::ui::ContentMode::ScaleAspectFill);
        });
  } else {
    // No picture, and never the previous video's.
    kw_setImageWithURLPlaceholderImage(thumbnailView_, std::nullopt, nullptr);
  }
  // The labels' frames depend on their texts' sizes, so new texts need a new layout pass.
  setNeedsLayout();
}

// The colours are set here and not in the constructor, so a cell needs this call before it is
// shown; makeCell makes it.
void ChannelVODCell::configureTheme() {
  auto theme = kwAppThemeOf(this);
  thumbnailView_->setBackgroundColor(theme->live()->thumbnailPlaceholderBG());
  thumbnailView_->layer()->setBorderColor(theme->common()->separatorColor());
  thumbnailView_->setTintColor(theme->live()->thumbnailPlaceholderTint());
  durationLb_->setTextColor(theme->live()->thumbnailInfoText());
  durationLb_->setBackgroundColor(theme->live()->thumbnailInfoBG());
  titleLb_->setTextColor(theme->common()->primaryTextColor());
  dateLb_->setTextColor(theme->common()->primaryLighterTextColor());
  viewCountLb_->setTextColor(theme->live()->playbackCount());
  playIcon_->setTintColor(theme->live()->playbackCountTint());
  separatorView_->setBackgroundColor(theme->common()->cellSeparatorColor());
}

// At a width of 375 the thumbnail is 157.5 × 94.5. The text group starts at 12 + 157.5 + 13 =
// 182.5 and is 375 - 12 - 182.5 = 180.5 wide. The separator lies at 94.5 + 12 = 106.5.
void ChannelVODCell::layoutSubviews() {
  CollectionViewCell::layoutSubviews();
  const auto b = contentView().bounds();
  const double thumbW = b.size.width * 0.42;
  thumbnailView_->setFrame(Rect{12, 0, thumbW, thumbW * 0.6});
  const auto d = durationLb_->intrinsicContentSize();
  // The label gets 4 points of extra width. The limits keep a long or tall text from passing the
  // thumbnail's right or top edge, given its 6-point margin at the left and bottom.
  const double dw = std::min(d.width + 4, thumbW - 6), dh = std::min(d.height, thumbW * 0.6 - 6);
  durationLb_->setFrame(Rect{6, thumbW * 0.6 - 6 - dh, dw, dh});
  const double groupX = thumbnailView_->frame().maxX() + 13;
  // In a very narrow row the thumbnail and margins use up the width; the width then becomes 0
  // instead of negative.
  const double groupW = std::max(0.0, b.size.width - 12 - groupX);
  rightGroupView_->setFrame(Rect{groupX, 0, groupW, thumbW * 0.6});
  const double dateH = dateLb_->intrinsicContentSize().height;
  dateLb_->setFrame(Rect{0, 0, groupW, dateH});
  const double countH = viewCountLb_->intrinsicContentSize().height;
  const double countY = rightGroupView_->bounds().size.height - countH;
  const double titleY = dateH + 11;
  // The title takes what is left between the date and the view count. With both labels 14 high in
  // a 94.5 group, it starts at 25, the count at 80.5, and the title gets 80.5 - 15 - 25 = 40.5.
  titleLb_->setFrame(Rect{0, titleY, groupW, std::max(0.0, countY - 15 - titleY)});
  const auto icon = playIcon_->intrinsicContentSize();
  // Centres the icon on the count's line, also when the icon is the taller of the two.
  playIcon_->setFrame(Rect{0, countY + (countH - icon.height) / 2, icon.width, icon.height});
  viewCountLb_->setFrame(Rect{icon.width + 6, countY, std::max(0.0, groupW - icon.width - 6), countH});
  const double px = KWTheme::pixel();
  separatorView_->setFrame(
      Rect{12, thumbnailView_->frame().maxY() + 12, std::max(0.0, b.size.width - 24), px});
}

std::shared_ptr<platform::ui::CollectionViewCell> ChannelVODElement::makeCell() const {
  auto cell = std::make_shared<ChannelVODCell>();
  // Registered for theming and then coloured at once, so a new cell does not wait for a theme
  // change to get its colours.
  kwRegisterThemeable(cell.get(), cell);
  cell->configureTheme();
  return cell;
}

std::shared_ptr<platform::ui::CollectionViewCell> ChannelVODElement::cellForCollectionView(
    platform::ui::CollectionView& view, const platform::ui::IndexPath& ip) {
  auto cell = KWCollElement::cellForCollectionView(view, ip);
  // Filled on every request, because a reused cell still holds the video it showed before.
  if (auto* own = dynamic_cast<ChannelVODCell*>(cell.get())) own->update(vodItem_);
  return cell;
}

platform::ui::Size ChannelVODElement::cellSizeWithCollectionViewSize(platform::ui::Size size,
                                                                     platform::ui::CollectionViewLayout&) {
  // At a width of 375 this is 12 + 94.5 + 12 = 118.5, which leaves 12 points below the separator
  // at 106.5.
  return {size.width, 12 + (size.width * 0.42 * 0.6 + 12)};
}

}  // namespace tolvan
