#pragma once
// A row of a channel's recorded videos under the recorded-video player: the
// thumbnail (16:10 at 42 % of the width) with the duration in its corner,
// and beside it the date, the title and the view count. A reused cell shows
// only the picture of the video it shows now (none without a valid URL).

#include <memory>
#include <optional>
#include <string>

#include "live/KWTVContentModels.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/Forward.h"
#include "ui/elements/KWCollElement.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class ChannelVODCell : public platform::ui::CollectionViewCell, public KWThemeable {
 public:
  ChannelVODCell();
  std::string className() const override { return "ChannelVODCell"; }
  void update(const KWTVPlaybackInfo& vod);
  void configureTheme() override;
  void layoutSubviews() override;

  const std::optional<KWTVPlaybackInfo>& vodItem() const { return vodItem_; }
  const std::shared_ptr<platform::ui::ImageView>& thumbnailView() const { return thumbnailView_; }
  platform::ui::Label& titleLb() const { return *titleLb_; }
  platform::ui::Label& dateLb() const { return *dateLb_; }
  platform::ui::Label& durationLb() const { return *durationLb_; }
  platform::ui::Label& viewCountLb() const { return *viewCountLb_; }

 private:
  std::optional<KWTVPlaybackInfo> vodItem_;
  std::shared_ptr<platform::ui::ImageView> thumbnailView_, playIcon_;
  std::shared_ptr<platform::ui::Label> titleLb_, dateLb_, durationLb_, viewCountLb_;
  std::shared_ptr<platform::ui::View> rightGroupView_, separatorView_;
};

class ChannelVODElement : public KWCollElement, public KWCollElementDynamicSize {
 public:
  explicit ChannelVODElement(KWTVPlaybackInfo vodItem) : vodItem_(std::move(vodItem)) {}
  std::string cellClassName() const override { return "ChannelVODCell"; }
  std::shared_ptr<platform::ui::CollectionViewCell> makeCell() const override;
  std::shared_ptr<platform::ui::CollectionViewCell> cellForCollectionView(
      platform::ui::CollectionView& view, const platform::ui::IndexPath& ip) override;
  // Width W, height 12 + (W × 0.42 × 0.6 + 12).
  platform::ui::Size cellSizeWithCollectionViewSize(platform::ui::Size size,
                                                    platform::ui::CollectionViewLayout& layout) override;
  const KWTVPlaybackInfo& vodItem() const { return vodItem_; }

 private:
  KWTVPlaybackInfo vodItem_;
};

}  // namespace tolvan
