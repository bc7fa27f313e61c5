#pragma once
// A tile of the recorded-video tab of a live channel's recommendations: the
// thumbnail (a placeholder until the picture comes), the duration in its
// corner, the title on one line, then the date and the view count. Two
// columns: (W − 36) / 2 wide, 0.6 of that plus 58 high. A picture that
// arrives after the tile took another video is not shown.

#include <memory>
#include <optional>
#include <string>

#include "live/KWTVContentModels.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/Forward.h"
#include "ui/elements/KWCollElement.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class VODRecommendationElementCell : public platform::ui::CollectionViewCell, public KWThemeable {
 public:
  VODRecommendationElementCell();
  std::string className() const override { return "VODRecommendationElementCell"; }
  void update(const KWTVPlaybackInfo& vod);
  // The loader's answer for `url`: shown only while it is the current video's picture.
  void didLoadThumbnail(const std::string& url, const std::shared_ptr<platform::ui::Image>& image);
  void configureTheme() override;
  void layoutSubviews() override;

  const std::optional<KWTVPlaybackInfo>& vodItem() const { return vodItem_; }
  const std::shared_ptr<platform::ui::ImageView>& thumbnailView() const { return thumbnailView_; }
  platform::ui::ImageView& thumbanilPlaceholder() const { return *thumbanilPlaceholder_; }
  platform::ui::Label& lblTitle() const { return *lblTitle_; }
  platform::ui::Label& lblDuration() const { return *lblDuration_; }
  platform::ui::Label& lblViewCount() const { return *lblViewCount_; }

 private:
  std::optional<KWTVPlaybackInfo> vodItem_;
  std::shared_ptr<platform::ui::ImageView> thumbnailView_, thumbanilPlaceholder_, ivViewCount_;
  std::shared_ptr<platform::ui::View> durationContainer_;
  std::shared_ptr<platform::ui::Label> lblDuration_, lblTitle_, lblDate_, lblViewCount_;
};

class VODRecommendationElement : public KWCollElement, public KWCollElementDynamicSize {
 public:
  explicit VODRecommendationElement(KWTVPlaybackInfo vodItem) : vodItem_(std::move(vodItem)) {}
  std::string cellClassName() const override { return "VODRecommendationElementCell"; }
  std::shared_ptr<platform::ui::CollectionViewCell> makeCell() const override;
  std::shared_ptr<platform::ui::CollectionViewCell> cellForCollectionView(
      platform::ui::CollectionView& view, const platform::ui::IndexPath& ip) override;
  platform::ui::Size cellSizeWithCollectionViewSize(platform::ui::Size size,
                                                    platform::ui::CollectionViewLayout& layout) override;
  const KWTVPlaybackInfo& vodItem() const { return vodItem_; }

 private:
  KWTVPlaybackInfo vodItem_;
};

}  // namespace tolvan
