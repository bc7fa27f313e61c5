#pragma once
// The strip that presents a live channel at the top of its profile page: the
// avatar with the partner badge, the channel's name over the streamer's
// nickname (else user name) and the viewer count, the follower count over
// its caption, and the follow button. 70 points and one pixel high. It only
// shows and reports: a tap on the follow button (didToggleFollow) or on the
// avatar (didTapAvatar); its host follows and then animates the button.

#include <memory>
#include <optional>

#include "live/KWTVChannel.h"
#include "platform/ui/Forward.h"
#include "platform/ui/View.h"
#include "rx/Subject.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class KWTVStreamFollowButton;

class KWTVStreamChannelInfoView : public platform::ui::View, public KWThemeable {
 public:
  static constexpr double kAvatarSize = 40;
  static constexpr double kAvatarLeading = 10;
  static constexpr double kVerticalMargin = 15;
  static constexpr double kFollowSize = 40;
  static constexpr double kLineHeight = 18;
  static constexpr const char* kAvatarID = "KWTVStreamChannelInfoView.avatar";
  static constexpr const char* kFollowID = "KWTVStreamChannelInfoView.follow";

  // Built, wired, registered with the theme manager and themed.
  static std::shared_ptr<KWTVStreamChannelInfoView> create();
  KWTVStreamChannelInfoView();
  ~KWTVStreamChannelInfoView() override;
  std::string className() const override { return "KWTVStreamChannelInfoView"; }
  // 15 + 40 + 15 and the bottom line.
  static double requiredHeight();

  // Replaces every field; none clears the strip.
  void setChannel(std::optional<KWTVChannel> channel);
  const std::optional<KWTVChannel>& channel() const { return channel_; }
  void animateFollowToggleToIsFollowing(bool following);
  double separatorPadding() const { return separatorPadding_; }
  void setSeparatorPadding(double padding);

  rx::Signal<rx::Unit> didToggleFollow() const { return didToggleFollow_.signal(); }
  rx::Signal<rx::Unit> didTapAvatar() const { return didTapAvatar_.signal(); }

  const std::shared_ptr<platform::ui::ImageView>& avatarView() const { return avatarView_; }
  const std::shared_ptr<platform::ui::ImageView>& partnerIcon() const { return partnerIcon_; }
  const std::shared_ptr<platform::ui::Label>& nameLbl() const { return nameLbl_; }
  const std::shared_ptr<platform::ui::Label>& descLbl() const { return descLbl_; }
  const std::shared_ptr<platform::ui::Label>& viewersCountLbl() const { return viewersCountLbl_; }
  const std::shared_ptr<platform::ui::ImageView>& viewersIcon() const { return viewersIcon_; }
  const std::shared_ptr<platform::ui::View>& followersView() const { return followersView_; }
  const std::shared_ptr<platform::ui::Label>& followerCountLbl() const { return followerCountLbl_; }
  const std::shared_ptr<platform::ui::Label>& followersLbl() const { return followersLbl_; }
  const std::shared_ptr<platform::ui::View>& followerCountBtnSeparator() const {
    return followerCountBtnSeparator_;
  }
  const std::shared_ptr<platform::ui::View>& bottomSeparator() const { return bottomSeparator_; }
  const std::shared_ptr<KWTVStreamFollowButton>& btnFollow() const { return btnFollow_; }

  void configureTheme() override;
  void layoutSubviews() override;

 private:
  std::shared_ptr<platform::ui::ImageView> avatarView_, partnerIcon_, viewersIcon_;
  std::shared_ptr<platform::ui::View> metaView_, followersView_, followerCountBtnSeparator_, bottomSeparator_;
  std::shared_ptr<platform::ui::Label> nameLbl_, descLbl_, viewersCountLbl_, followerCountLbl_, followersLbl_;
  std::shared_ptr<KWTVStreamFollowButton> btnFollow_;
  std::optional<KWTVChannel> channel_;
  double separatorPadding_ = 0;
  // The channel's picture is shown: a theme change keeps it.
  bool avatarDownloaded_ = false;
  rx::Subject<rx::Unit> didToggleFollow_, didTapAvatar_;
};

}  // namespace tolvan
