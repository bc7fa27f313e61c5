#pragma once
// The card that introduces a live channel over its chat, 70 points high: the
// streamer's avatar with the partner badge, the streamer's name, the
// follower and viewer counts, a follow button and a small close button in
// the top-right corner. It only shows and reports taps to its delegate
// (held weakly); following, closing and opening the profile are the
// delegate's. The channel's picture, once shown, stays through theme changes.

#include <memory>

#include "live/KWTVChannel.h"
#include "platform/ui/Forward.h"
#include "platform/ui/View.h"
#include "rx/Lifetime.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class ChannelInfoOverlay;
class ChannelOverlayCloseButton;

class ChannelInfoOverlayDelegate {
 public:
  virtual ~ChannelInfoOverlayDelegate() = default;
  virtual void channelInfoOverlayDidTapFollow(ChannelInfoOverlay&) = 0;
  virtual void channelInfoOverlayDidTapClose(ChannelInfoOverlay&) = 0;
  virtual void channelInfoOverlayDidTapAvatar(ChannelInfoOverlay&) = 0;
};

class ChannelInfoOverlay : public platform::ui::View, public KWThemeable {
 public:
  static constexpr double kFollowButtonHeight = 33;
  static constexpr double kAvatarSize = 40;
  static double requiredHeight() { return 70; }
  static constexpr const char* kFollowID = "ChannelInfoOverlay.follow";
  static constexpr const char* kCloseID = "ChannelInfoOverlay.close";
  static constexpr const char* kAvatarID = "ChannelInfoOverlay.avatar";

  // Built, registered with the theme manager, themed and filled.
  static std::shared_ptr<ChannelInfoOverlay> initWithChannel(
      const KWTVChannel& channel, std::weak_ptr<ChannelInfoOverlayDelegate> delegate);
  ChannelInfoOverlay(KWTVChannel channel, std::weak_ptr<ChannelInfoOverlayDelegate> delegate);
  std::string className() const override { return "ChannelInfoOverlay"; }

  const KWTVChannel& channel() const { return channel_; }
  void updateWithChannel(const KWTVChannel& channel);
  bool avatarDownloaded() const { return avatarDownloaded_; }

  void didTapAvatar();
  void didTapFollow();
  void didTapClose();

  const std::shared_ptr<platform::ui::View>& contentView() const { return contentView_; }
  const std::shared_ptr<platform::ui::Button>& avatarButton() const { return avatarButton_; }
  const std::shared_ptr<platform::ui::ImageView>& partnerIcon() const { return partnerIcon_; }
  const std::shared_ptr<platform::ui::Label>& nameLabel() const { return nameLabel_; }
  const std::shared_ptr<platform::ui::Label>& followersLabel() const { return followersLabel_; }
  const std::shared_ptr<platform::ui::Label>& followerCountLabel() const { return followerCountLabel_; }
  const std::shared_ptr<platform::ui::View>& divider() const { return divider_; }
  const std::shared_ptr<platform::ui::ImageView>& viewerIcon() const { return viewerIcon_; }
  const std::shared_ptr<platform::ui::Label>& viewerCountLabel() const { return viewerCountLabel_; }
  const std::shared_ptr<platform::ui::Button>& followButton() const { return followButton_; }
  const std::shared_ptr<platform::ui::ImageView>& followIcon() const { return followIcon_; }
  const std::shared_ptr<platform::ui::Label>& followLabel() const { return followLabel_; }
  const std::shared_ptr<ChannelOverlayCloseButton>& closeButton() const { return closeButton_; }

  void configureTheme() override;
  void layoutSubviews() override;

 private:
  void updateChannelInfo();

  KWTVChannel channel_;
  std::weak_ptr<ChannelInfoOverlayDelegate> delegate_;
  bool avatarDownloaded_ = false;
  std::shared_ptr<platform::ui::View> contentView_, textBlock_, divider_;
  std::shared_ptr<platform::ui::Button> avatarButton_, followButton_;
  std::shared_ptr<platform::ui::ImageView> partnerIcon_, viewerIcon_, followIcon_;
  std::shared_ptr<platform::ui::Label> nameLabel_, followersLabel_, followerCountLabel_, viewerCountLabel_,
      followLabel_;
  std::shared_ptr<ChannelOverlayCloseButton> closeButton_;
  rx::Lifetime avatarLoads_;
};

}  // namespace tolvan
