#pragma once
// The common part of the window's providers: a stream screen as the player,
// a bottom view under it, and the window bindings (the screen's back button
// is the window's back action, its full-screen button turns the window, a
// new player height relays the window). The kinds differ in where their
// streams come from and what the bottom view shows.

#include <memory>
#include <optional>

#include "live/pip/KWTVPipViewProvider.h"
#include "live/player/KWTVStreamViewController.h"
#include "platform/ui/Forward.h"
#include "rx/Subject.h"

namespace tolvan {

class KWTVManager;

class KWTVStreamScreenPIPProvider : public KWTVPipViewProvider,
                                    public KWTVStreamViewControllerDelegate,
                                    public std::enable_shared_from_this<KWTVStreamScreenPIPProvider> {
 public:
  KWTVStreamScreenPIPProvider(std::weak_ptr<KWTVPipViewProviderDelegate> delegate,
                              std::shared_ptr<KWTVManager> manager);
  ~KWTVStreamScreenPIPProvider() override;

  void startStream() override { streamVC_->startStream(); }
  void pauseStream() override { streamVC_->pauseStream(); }
  bool playerIsPlaying() const override { return streamVC_->isPlaying(); }
  bool playerIsError() const override { return streamVC_->isError(); }
  double requiredPlayerViewHeightForWidth(double width) override {
    return streamVC_->requiredHeightForWidth(width);
  }
  rx::Signal<bool> shouldShow3GAlert() override { return rx::Signal<bool>::just(true); }
  std::shared_ptr<platform::ui::View> playerView() const override;
  std::shared_ptr<platform::ui::View> bottomView() const override { return bottomView_; }
  void setStopAutoLoad(bool stop) override;
  void setIsFullScreen(bool full) override;
  void setOverlayDisabled(bool disabled) override;
  void tvPIPViewDidChangeOrientation(KWTVPIPView& view) override;
  void dismiss() override;

  void streamVCDidTapBack(KWTVStreamViewController&) override;
  void streamVCDidTapFullScreen(KWTVStreamViewController&) override;
  void streamVCNeedsRelayout(KWTVStreamViewController&) override;
  platform::ui::ViewController* streamVCFrontMostPresentedViewController(KWTVStreamViewController&) override;

  const std::shared_ptr<KWTVStreamViewController>& streamVC() const { return streamVC_; }
  // Starts loading the content; the portal calls it once the provider is made.
  virtual void load() = 0;

 protected:
  // Builds the stream screen with this provider as its delegate (after construction).
  void setUpScreen();
  KWTVPIPView* window() const;
  void setBottomText(const std::string& title, const std::string& subtitle);
  // Ends when the window closes or the provider goes.
  rx::Signal<rx::Unit> ended() const { return ended_.signal(); }

  std::weak_ptr<KWTVPipViewProviderDelegate> delegate_;
  // Held weakly: the manager is its hub's, and a window (or a late callback
  // of one) outliving the hub must not keep it going without that hub. Each
  // use locks it and does nothing once it is gone.
  std::weak_ptr<KWTVManager> manager_;
  std::shared_ptr<KWTVStreamViewController> streamVC_;
  std::shared_ptr<platform::ui::View> bottomView_;
  std::shared_ptr<platform::ui::Label> titleLabel_, subtitleLabel_;
  rx::Subject<rx::Unit> ended_;
  rx::Lifetime lifetime_;
};

}  // namespace tolvan
