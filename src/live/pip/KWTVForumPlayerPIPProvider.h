#pragma once
// The common part of the providers that play on the forum video player (a
// forum video, a channel's recorded video): the player from the maker the
// assembly installs is the window's player view, and its events act on the
// window in every state (relayout, back, full screen turns the window). The
// provider answers are the player's; the non-Wi-Fi alert always applies.

#include <memory>
#include <string>

#include "live/pip/KWTVForumVideoPlayer.h"
#include "live/pip/KWTVPipViewProvider.h"
#include "platform/ui/Forward.h"
#include "platform/ui/View.h"
#include "rx/Lifetime.h"
#include "rx/Subject.h"

namespace tolvan {

class KWTVManager;

class KWTVForumPlayerPIPProvider : public KWTVPipViewProvider,
                                   public std::enable_shared_from_this<KWTVForumPlayerPIPProvider> {
 public:
  KWTVForumPlayerPIPProvider(std::weak_ptr<KWTVPipViewProviderDelegate> delegate,
                             std::shared_ptr<KWTVManager> manager);
  ~KWTVForumPlayerPIPProvider() override;

  void startStream() override;
  void pauseStream() override;
  bool playerIsPlaying() const override;
  bool playerIsError() const override;
  double requiredPlayerViewHeightForWidth(double width) override;
  rx::Signal<bool> shouldShow3GAlert() override { return rx::Signal<bool>::just(true); }
  // The theme's common background behind the window.
  std::optional<platform::Color> colorBG() const override;
  std::shared_ptr<platform::ui::View> playerView() const override;
  std::shared_ptr<platform::ui::View> bottomView() const override { return bottomView_; }
  void setOverlayDisabled(bool disabled) override;
  void dismiss() override;

  const std::shared_ptr<KWTVForumVideoPlayer>& player() const { return player_; }
  // Starts loading the content; the portal calls it once the provider is made.
  virtual void load() = 0;

 protected:
  // Makes the player and binds its events (after construction, when shared).
  void setUpPlayer(const std::shared_ptr<KWTVForumVideoPlayerMaker>& maker,
                   const std::optional<KWForumVideo>& video, bool showChooseResolution);
  KWTVPIPView* window() const;
  void setBottomText(const std::string& title, const std::string& subtitle);
  rx::Signal<rx::Unit> ended() const { return ended_.signal(); }

  std::weak_ptr<KWTVPipViewProviderDelegate> delegate_;
  // Held weakly, as the stream screen's providers hold it: the manager is
  // its hub's, and a window outliving the hub does nothing with it.
  std::weak_ptr<KWTVManager> manager_;
  std::shared_ptr<KWTVForumVideoPlayer> player_;
  std::shared_ptr<platform::ui::View> bottomView_;
  // Stands in the player's place when no maker was installed.
  std::shared_ptr<platform::ui::View> emptyPlayer_ = std::make_shared<platform::ui::View>();
  std::shared_ptr<platform::ui::Label> titleLabel_, subtitleLabel_;
  rx::Subject<rx::Unit> ended_;
  rx::Lifetime lifetime_;
};

}  // namespace tolvan
