#pragma once
// A tile of the recommended live channels, two to a row: the stream's
// thumbnail with the viewer count in its corner, then the streamer's round
// avatar beside the channel's name and the streamer's nickname. A tile
// reused for another channel shows a picture only when it is the one of its
// current channel.

#include <memory>
#include <optional>
#include <string>

#include "live/KWTVChannel.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/Forward.h"
#include "ui/elements/KWCollElement.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class TVChannelRecommendationElementCell : public platform::ui::CollectionViewCell, public KWThemeable {
 public:
  static constexpr double kAvatarSize = 28;

  static std::shared_ptr<TVChannelRecommendationElementCell> create();
  TVChannelRecommendationElementCell();
  std::string className() const override { return "TVChannelRecommendationElementCell"; }

  void configureWithChannel(const KWTVChannel& channel);
  // A loader's answer for `url`: shown only while it is the current channel's.
  void didLoadThumbnail(const std::string& url, const std::shared_ptr<platform::ui::Image>& image);
  void didLoadAvatar(const std::string& url, const std::shared_ptr<platform::ui::Image>& image);

  const std::optional<KWTVChannel>& channel() const { return channel_; }
  const std::shared_ptr<platform::ui::ImageView>& thumbnailView() const { return thumbnailView_; }
  const std::shared_ptr<platform::ui::ImageView>& thumbnailPlaceholder() const {
    return thumbnailPlaceholder_;
  }
  const std::shared_ptr<platform::ui::View>& viewerBadge() const { return viewerBadge_; }
  const std::shared_ptr<platform::ui::Label>& countLabel() const { return countLabel_; }
  const std::shared_ptr<platform::ui::ImageView>& viewerIcon() const { return viewerIcon_; }
  const std::shared_ptr<platform::ui::View>& avatarRing() const { return avatarRing_; }
  const std::shared_ptr<platform::ui::ImageView>& avatarView() const { return avatarView_; }
  const std::shared_ptr<platform::ui::View>& textBlock() const { return textBlock_; }
  const std::shared_ptr<platform::ui::Label>& nameLabel() const { return nameLabel_; }
  const std::shared_ptr<platform::ui::Label>& nicknameLabel() const { return nicknameLabel_; }
  bool avatarDownloaded() const { return avatarDownloaded_; }

  void configureTheme() override;
  void layoutSubviews() override;

 private:
  std::optional<KWTVChannel> channel_;
  std::shared_ptr<platform::ui::ImageView> thumbnailView_, thumbnailPlaceholder_, viewerIcon_, avatarView_;
  std::shared_ptr<platform::ui::View> viewerBadge_, avatarRing_, textBlock_;
  std::shared_ptr<platform::ui::Label> countLabel_, nameLabel_, nicknameLabel_;
  bool avatarDownloaded_ = false;
};

class TVChannelRecommendationElement : public KWCollElement, public KWCollElementDynamicSize {
 public:
  explicit TVChannelRecommendationElement(KWTVChannel channel) : channel_(std::move(channel)) {}
  std::string cellClassName() const override { return "TVChannelRecommendationElementCell"; }
  std::shared_ptr<platform::ui::CollectionViewCell> makeCell() const override {
    return TVChannelRecommendationElementCell::create();
  }
  std::shared_ptr<platform::ui::CollectionViewCell> cellForCollectionView(
      platform::ui::CollectionView& view, const platform::ui::IndexPath& ip) override;
  // (W − 36) / 2 wide, 0.6 of that plus 58 high.
  platform::ui::Size cellSizeWithCollectionViewSize(platform::ui::Size size,
                                                    platform::ui::CollectionViewLayout& layout) override;
  const KWTVChannel& channel() const { return channel_; }

 private:
  KWTVChannel channel_;
};

}  // namespace tolvan
