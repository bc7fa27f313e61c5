#pragma once
// The screen that plays one live channel: it chooses a stream from what its
// owner gives it (the viewer's pick while offered, else the live manager's
// optimal stream), builds a player view, and shows the loading view, the
// player or the offline view by a small state machine. A failed HLS stream is
// retried over the channel's backup domains (only hosts of the configured
// stream domains, see KWTVStreamBackupDomains), immediately for a round, then
// waiting 1 s longer per round up to 10 s, and only once the network is
// reachable. Over the player lies the overlay, which hides itself 5 s after
// the last tap on a control unless the resolution picker is open.

#include <cstdint>
#include <memory>
#include <optional>

#include "live/KWTVChannel.h"
#include "live/player/KWStreamShareViewControllerDelegate.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Forward.h"
#include "platform/ui/GestureRecognizer.h"
#include "rx/Lifetime.h"
#include "ui/screens/KWViewController.h"

namespace tolvan {

class KWPlayerView;
class KWTVManager;
class KWTVStreamErrorView;
class KWTVStreamLoadingView;
class KWTVStreamOverlayView;
class KWTVStreamGiftHost;
class KWTVStreamViewController;

enum KWTVStreamState : uint32_t {
  KWTVStreamStateLoading = 0,
  KWTVStreamStatePlaying = 1,
  KWTVStreamStatePaused = 2,
  KWTVStreamStateError = 3,
  KWTVStreamStateStopped = 4,
};

class KWTVStreamViewControllerDelegate {
 public:
  virtual ~KWTVStreamViewControllerDelegate() = default;
  virtual void streamVCDidTapBack(KWTVStreamViewController&) {}
  virtual void streamVCDidTapFullScreen(KWTVStreamViewController&) {}
  virtual void streamVCNeedsRelayout(KWTVStreamViewController&) {}
  virtual void streamVCNeedsKeyboardHide(KWTVStreamViewController&) {}
  virtual bool streamVCShouldPauseAndDestroyOnDisappear(KWTVStreamViewController&) { return false; }
  virtual void streamVCDidTapShare(KWTVStreamViewController&) {}
  // The app's front-most presented screen (the share messages' place when
  // the stream does not fill the screen); none by default.
  virtual platform::ui::ViewController* streamVCFrontMostPresentedViewController(KWTVStreamViewController&) {
    return nullptr;
  }
  virtual void streamVCDidStartPlayWithAdjustedLayout(KWTVStreamViewController&) {}
};

class KWTVStreamViewController : public KWViewController,
                                 public platform::ui::GestureRecognizerDelegate,
                                 public KWStreamShareViewControllerDelegate {
 public:
  static constexpr uint32_t kNoResolution = 0xFFFFFFFFu;
  static constexpr double kOverlayHideSeconds = 5;
  static constexpr double kMaxRetryInterval = 10;

  KWTVStreamViewController(std::weak_ptr<KWTVStreamViewControllerDelegate> delegate,
                           std::shared_ptr<KWTVManager> manager);
  ~KWTVStreamViewController() override;
  std::string className() const override { return "KWTVStreamViewController"; }

  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  void viewWillDisappear(bool animated) override;
  bool prefersStatusBarHidden() const override { return true; }
  bool showNavigationBar() const override { return false; }

  void setChannel(const KWTVChannel& channel);
  const std::optional<KWTVChannel>& channel() const { return channel_; }
  void setStreams(const KWTVChannelStreams& streams);
  const std::optional<KWTVChannelStreams>& streams() const { return streams_; }
  void setSelectedStreamInfo(const std::optional<KWTVChannelStreamInfo>& stream);
  const std::optional<KWTVChannelStreamInfo>& selectedStreamInfo() const { return selectedStreamInfo_; }
  uint32_t userSelectedStreamResolution() const { return userSelectedStreamResolution_; }
  void setStopAutoLoad(bool stop) { stopAutoLoad_ = stop; }
  bool stopAutoLoad() const { return stopAutoLoad_; }
  void setIsFullScreen(bool full) { isFullScreen_ = full; }
  bool isFullScreen() const { return isFullScreen_; }
  void setOverlayDisabled(bool disabled);
  bool overlayDisabled() const { return overlayDisabled_; }
  void setKeyboardShown(bool shown);
  bool keyboardShown() const { return keyboardShown_; }
  void updateForOrientation(int64_t orientation);
  int64_t currentOrientation() const { return currentOrientation_; }

  void startStream();
  void pauseStream();
  double requiredHeightForWidth(double width);
  double headerHeight() const { return 0; }
  bool isPlaying() const;
  bool isError() const { return state_ == KWTVStreamStateError; }
  uint32_t state() const { return state_; }
  void setState(uint32_t state);

  // Overlay visibility.
  void didToggleOverlay();
  void showHideOverlay();
  void scheduleOverlayToDisappear();
  void cancelScheduleOverlayToDisappear();
  bool gestureRecognizerShouldBegin(platform::ui::GestureRecognizer& recognizer) override;
  // The window's own tap on the player (expand the small window) recognises beside the overlay's.
  bool shouldRecognizeSimultaneously(platform::ui::GestureRecognizer&,
                                     platform::ui::GestureRecognizer&) override {
    return true;
  }

  // The backup-domain retry (run by the retry timer).
  void retryStreaming();
  int64_t currentBackupDomainIndex() const { return currentBackupDomainIndex_; }
  double retryStreamingInterval() const { return retryStreamingInterval_; }

  const std::shared_ptr<KWPlayerView>& playerView() const { return playerView_; }
  const std::shared_ptr<KWTVStreamOverlayView>& overlayView() const { return overlayView_; }
  const std::shared_ptr<KWTVStreamLoadingView>& loadingView() const { return loadingView_; }
  const std::shared_ptr<KWTVStreamErrorView>& errorView() const { return errorView_; }
  // The share sheet's messages: over the stream's overlay while it plays
  // full screen, else over the front-most screen.
  platform::ui::View* viewForSuccessHUDForShareVC(platform::ui::ViewController& sheet) override;
  // The gift keyboard, free-gift badge and gift banners over the stream.
  const std::shared_ptr<KWTVStreamGiftHost>& giftHost() const { return giftHost_; }

 private:
  void applyStateViews();
  void setUpPlayer();
  void setUpSignals();
  void removePlayer();
  void playerStatusChanged(int64_t status);
  void videoSizeChanged(platform::ui::Size size);
  std::optional<KWTVChannelStreamInfo> findClosetStream(int64_t height) const;
  std::optional<std::string> findBackupDomain();
  void scheduleRetry();
  void relayoutDelegate();
  void applicationDidBecomeActive();
  void applicationWillResignActive();
  std::shared_ptr<KWTVStreamViewControllerDelegate> delegate() const { return delegate_.lock(); }

  std::weak_ptr<KWTVStreamViewControllerDelegate> delegate_;
  // Weakly: the manager is its hub's; a screen outliving the hub asks nothing.
  std::weak_ptr<KWTVManager> manager_;
  std::optional<KWTVChannel> channel_;
  std::optional<KWTVChannelStreams> streams_;
  std::optional<KWTVChannelStreamInfo> selectedStreamInfo_;
  uint32_t userSelectedStreamResolution_ = kNoResolution;
  uint32_t state_ = KWTVStreamStateLoading;
  std::shared_ptr<KWPlayerView> playerView_;
  std::shared_ptr<KWTVStreamOverlayView> overlayView_;
  std::shared_ptr<KWTVStreamLoadingView> loadingView_;
  std::shared_ptr<KWTVStreamErrorView> errorView_;
  std::shared_ptr<KWTVStreamGiftHost> giftHost_;
  std::shared_ptr<platform::ui::TapGestureRecognizer> tapToToggleOverlay_;
  std::shared_ptr<platform::Timer> autoHideOverlayViewTimer_;
  platform::MonoTime lastActiveOverlayTime_{};
  int64_t currentBackupDomainIndex_ = -1;
  double retryStreamingInterval_ = 0;
  std::shared_ptr<platform::Timer> retryTimer_;
  std::shared_ptr<platform::Timer> delayedSetUp_;
  platform::Subscription retryStreamingReachability_;
  int64_t currentOrientation_ = 1;
  bool stopAutoLoad_ = false;
  bool isFullScreen_ = false;
  bool overlayDisabled_ = false;
  bool keyboardShown_ = false;
  bool sawFirstFrame_ = false;
  bool sawLayoutUpdate_ = false;
  rx::Lifetime lifetime_;
  // The current player's bindings; a new one per player.
  std::unique_ptr<rx::Lifetime> playerLifetime_ = std::make_unique<rx::Lifetime>();
};

}  // namespace tolvan
