/*
 * Declares the trim screen and the delegate interface through which it reports its result. The
 * screen is itself the delegate of its two main children, the player and the trim strip, and the
 * stretch it stores changes through the strip's callbacks. It owns its views by shared pointers
 * but refers to its own delegate weakly, so whoever opens the screen must keep that delegate
 * alive. The accessors are for reading; most views they return exist only once viewDidLoad has
 * run.
 */
#pragma once
// The trim screen: the upper part plays the chosen stretch of a video, the
// strip below (KWVideoTrimView) picks it between the shortest and the
// longest length allowed. Done hands a KWVideoTrimResult (the asset, its
// URL when the screen was made from one, the start and the end) to the
// delegate; the screen stays for the delegate to pop. It exports nothing
// itself. Leaving the screen pauses its player.

#include <memory>
#include <optional>

#include "media/model/KWVideoTrimResult.h"
#include "media/player/KWVideoPlayer.h"
#include "media/video/KWVideoTrimView.h"
#include "platform/foundation/URL.h"
#include "platform/media/VideoAsset.h"
#include "platform/ui/Forward.h"
#include "ui/screens/KWViewController.h"

namespace tolvan {

// A forward declaration is enough, as the bar is held by shared_ptr, which can be destroyed
// without the full type.
class KWThemedNavigationBar;
class KWVideoEditorViewController;

class KWVideoEditorViewControllerDelgate {
 public:
  virtual ~KWVideoEditorViewControllerDelgate() = default;
  // The empty body makes overriding optional. The result is a local of didTapDone, so a delegate
  // that needs it later has to copy it.
  virtual void videoEditorViewControllerDidFinishEditWithResult(KWVideoEditorViewController&,
                                                                const KWVideoTrimResult&) {}
};

// Both delegate bases are public so that a shared pointer to the screen converts to either type
// when viewDidLoad hands it to the player and the strip.
class KWVideoEditorViewController : public KWViewController,
                                    public KWVideoPlayerDelegate,
                                    public KWVideoTrimViewDelegate {
 public:
  // Set on the bar's right button, through which the tests find and tap Done.
  static constexpr const char* kDoneButtonID = "KWVideoEditorViewController.done";
  static constexpr double kTrimViewHeight = 90;

  KWVideoEditorViewController(platform::media::VideoAsset video, double maxTime, double minTime,
                              std::weak_ptr<KWVideoEditorViewControllerDelgate> delegate);
  KWVideoEditorViewController(const platform::URL& videoURL, double maxTime, double minTime,
                              std::weak_ptr<KWVideoEditorViewControllerDelgate> delegate);
  std::string className() const override { return "KWVideoEditorViewController"; }

  // The screen adds its own bar, navBar_, in viewDidLoad.
  bool showNavigationBar() const override { return false; }
  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  void viewWillDisappear(bool animated) override;
  void configureTheme() override;

  void didTapDone();
  void tappedPlayer();

  const platform::media::VideoAsset& video() const { return video_; }
  const std::optional<platform::URL>& videoURL() const { return videoURL_; }
  double maxLength() const { return maxLength_; }
  double minLength() const { return minLength_; }
  double startTime() const { return startTime_; }
  double endTime() const { return endTime_; }
  const std::shared_ptr<KWThemedNavigationBar>& navBar() const { return navBar_; }
  const std::shared_ptr<KWVideoPlayer>& playerView() const { return playerView_; }
  const std::shared_ptr<platform::ui::ImageView>& playerViewOverLay() const { return playerViewOverLay_; }
  const std::shared_ptr<platform::ui::View>& instructionView() const { return instructionView_; }
  const std::shared_ptr<platform::ui::Label>& lblInstruction() const { return lblInstruction_; }
  const std::shared_ptr<KWVideoTrimView>& trimView() const { return trimView_; }

  // KWVideoPlayerDelegate
  void videoPlayerDidPausePlayback(KWVideoPlayer&) override;
  void videoPlayerDidResumePlayback(KWVideoPlayer&) override;
  void videoPlayerDidFinishPlayback(KWVideoPlayer&) override;
  void videoPlayerDidUpdatePlayingPosition(KWVideoPlayer&, double seconds) override;
  // KWVideoTrimViewDelegate
  void videoTrimViewDidShiftStartTime(KWVideoTrimView&, double startTime) override;
  void videoTrimViewDidShiftEndTime(KWVideoTrimView&, double endTime) override;
  void videoTrimViewDidShiftStartTimeEndTime(KWVideoTrimView&, double startTime, double endTime) override;

 private:
  void commonInit();

  std::weak_ptr<KWVideoEditorViewControllerDelgate> delegate_;
  platform::media::VideoAsset video_;
  // Set by the URL constructor alone; empty when the screen was made from an asset.
  std::optional<platform::URL> videoURL_;
  double maxLength_, minLength_;
  // commonInit and the trim callbacks write these; viewDidLoad and didTapDone read them.
  double startTime_ = 0, endTime_ = 0;
  // Null until viewDidLoad fills them, so layout and the delegate callbacks count on it having
  // run. playerViewOverLay_ is the exception: commonInit makes it during construction.
  std::shared_ptr<KWThemedNavigationBar> navBar_;
  std::shared_ptr<KWVideoPlayer> playerView_;
  std::shared_ptr<platform::ui::ImageView> playerViewOverLay_;
  std::shared_ptr<platform::ui::View> instructionView_;
  std::shared_ptr<platform::ui::ImageView> downArrow_;
  std::shared_ptr<platform::ui::Label> lblInstruction_;
  std::shared_ptr<KWVideoTrimView> trimView_;
};

}  // namespace tolvan
