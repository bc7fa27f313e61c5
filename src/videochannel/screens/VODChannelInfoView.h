#pragma once
// The channel block of a recorded video's detail pane, 70 points high: the
// avatar (the default icon unless the channel's picture loads), the name
// (nickname, else user name, else one space), the follower count ("0", or
// the truncated short form: 1,250 is 1.2k), the partner badge and the follow
// button. Taps on the avatar and the button go to the delegate; nothing
// happens before a channel is set.

#include <memory>
#include <optional>
#include <string>

#include "live/KWTVChannel.h"
#include "live/channel/KWTVStreamFollowButton.h"
#include "platform/ui/Forward.h"
#include "platform/ui/View.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class VODChannelInfoView;

class VODChannelInfoViewDelegte {
 public:
  virtual ~VODChannelInfoViewDelegte() = default;
  virtual void VODChannelInfoViewDidTapFollow(VODChannelInfoView&) {}
  virtual void VODChannelInfoViewDidTapAvatar(VODChannelInfoView&) {}
};

class VODChannelInfoView : public platform::ui::View, public KWThemeable {
 public:
  static constexpr double kFollowBtnSize = 40;
  static constexpr double kAvatarHeight = 40;
  static constexpr const char* kFollowID = "VODChannelInfo.follow";
  static double requiredHeight() { return 70; }
  // The short follower count.
  static std::string followerCountText(uint32_t count);

  static std::shared_ptr<VODChannelInfoView> create();
  VODChannelInfoView();
  std::string className() const override { return "VODChannelInfoView"; }

  const std::optional<KWTVChannel>& channel() const { return channel_; }
  void setChannel(std::optional<KWTVChannel> channel);
  double separatorPadding() const { return separatorPadding_; }
  void setSeparatorPadding(double p);
  void setDelegate(std::weak_ptr<VODChannelInfoViewDelegte> d) { delegate_ = std::move(d); }
  // The follow button's state, animated unless asked otherwise.
  void updateFollowing(bool following, bool animated = true);
  bool isFollowingShown() const;
  void didTapFollow();
  void didTapAvatar();
  void configureTheme() override;
  void layoutSubviews() override;

  platform::ui::Label& lblName() const { return *lblName_; }
  platform::ui::Label& lblFollowerCount() const { return *lblFollowerCount_; }
  platform::ui::ImageView& partnerIcon() const { return *partnerIcon_; }
  platform::ui::Button& btnFollow() const { return *btnFollow_; }

 private:
  void render();

  std::optional<KWTVChannel> channel_;
  double separatorPadding_ = 0;
  std::weak_ptr<VODChannelInfoViewDelegte> delegate_;
  std::shared_ptr<platform::ui::Button> avatarView_;
  std::shared_ptr<KWTVStreamFollowButton> btnFollow_;
  std::shared_ptr<platform::ui::ImageView> partnerIcon_, avatarImage_;
  std::shared_ptr<platform::ui::View> metaView_, bottomSeparator_;
  std::shared_ptr<platform::ui::Label> lblName_, lblFollower_, lblFollowerCount_;
  bool avatarDownloaded_ = false;
};

}  // namespace tolvan
