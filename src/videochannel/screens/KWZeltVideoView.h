#pragma once
// The floating player of the video channel screen: the video at the top
// (16:9, its thumbnail until the player's picture covers it) with the
// minimise and close buttons and the player's controls (title, play/pause,
// seek bar with the times: KWZeltPlayerControls) over it and the related
// videos under it. It can
// shrink to a small window in the lower right corner of its area (60 % of the
// area's width, 10 points from its edges), be dragged between the two sizes
// (released past half way it shrinks, otherwise it grows back), be closed or
// swiped left away; a tap on the small window restores it. The loading
// indicator shows while the player's load state is unknown (0) or stalled
// (4). Leaving the window pauses the video unless the player is full screen.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Lifetime.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/View.h"
#include "videochannel/KWZeltOpts.h"
#include "videochannel/KWZeltVideo.h"
#include "videochannel/screens/KWZeltRelatedVideosDatasource.h"

namespace platform {
class Timer;
}
namespace tolvan {

class KWZeltManager;
class KWZeltPlayerControls;
class KWZeltVideoPlayerController;

// The minimise and close buttons over the player; touches elsewhere pass
// through to the player.
class KWZeltVideoControlOverlay : public platform::ui::View {
 public:
  static constexpr const char* kMinimizeID = "KWZeltVideo.minimize";
  static constexpr const char* kCloseID = "KWZeltVideo.close";
  KWZeltVideoControlOverlay();
  std::string className() const override { return "KWZeltVideoControlOverlay"; }
  bool pointInside(platform::ui::Point point) const override;
  void layoutSubviews() override;
  const std::shared_ptr<platform::ui::Button>& btnMinimize() const { return btnMinimize_; }
  const std::shared_ptr<platform::ui::Button>& btnClose() const { return btnClose_; }

 private:
  std::shared_ptr<platform::ui::Button> btnMinimize_, btnClose_;
};

enum KWZeltVideoLayoutState : unsigned {
  KWZeltVideoLayoutFull = 0,
  KWZeltVideoLayoutMini = 1,
  KWZeltVideoLayoutDragged = 2
};

class KWZeltVideoView : public platform::ui::View,
                        public platform::ui::GestureRecognizerDelegate,
                        public KWZeltRelatedVideosDatasourceDelegate {
 public:
  static constexpr double kDuration = 0.3;
  static constexpr const char* kBannerID = "KWZeltVideo.banner";

  // `streamURL`: play that direct stream (a live channel's) for the video.
  static std::shared_ptr<KWZeltVideoView> initWithVideo(const KWZeltVideo& video, const KWZeltTheme& theme,
                                                        std::shared_ptr<KWZeltManager> manager,
                                                        std::optional<std::string> streamURL = std::nullopt);
  KWZeltVideoView(const KWZeltTheme& theme, std::shared_ptr<KWZeltManager> manager);
  ~KWZeltVideoView() override;
  std::string className() const override { return "KWZeltVideoView"; }

  void setVideo(const KWZeltVideo& video);
  void presentInView(const std::shared_ptr<platform::ui::View>& container, platform::ui::Point point,
                     const platform::ui::EdgeInsets& insets);
  void dismissWithCompletion(std::function<void()> completion = {});
  void setLayoutState(unsigned state, bool animated);
  void setVideoState(unsigned state);
  // The drag: a change by `translationY` points, then its end.
  void panChanged(double translationY);
  void panEnded();
  // The player's full screen, entered and left.
  void didEnterFullscreen();
  void didExitFullscreen();

  // The area the player may use in its container, and its small window there.
  static platform::ui::Rect areaFor(const platform::ui::Rect& containerBounds,
                                    const platform::ui::EdgeInsets& insets);
  static platform::ui::Rect miniRectFor(const platform::ui::Rect& area);

  void layoutSubviews() override;
  void didMoveToWindow() override;
  bool gestureRecognizerShouldBegin(platform::ui::GestureRecognizer& recognizer) override;
  bool shouldRecognizeSimultaneously(platform::ui::GestureRecognizer& recognizer,
                                     platform::ui::GestureRecognizer& other) override;
  bool shouldRequireFailureOf(platform::ui::GestureRecognizer& recognizer,
                              platform::ui::GestureRecognizer& other) override;
  void datasourceDidSelectVideo(KWZeltRelatedVideosDatasource& datasource, const KWZeltVideo& video) override;

  const KWZeltVideo& video() const { return video_; }
  unsigned videoState() const { return videoState_; }
  unsigned layoutState() const { return layoutState_; }
  double progressiveLayoutRate() const { return progressiveLayoutRate_; }
  const std::shared_ptr<KWZeltVideoPlayerController>& videoController() const { return videoController_; }
  const std::shared_ptr<platform::ui::ImageView>& videoBanner() const { return videoBanner_; }
  const std::shared_ptr<KWZeltVideoControlOverlay>& overlay() const { return overlay_; }
  const std::shared_ptr<KWZeltPlayerControls>& controls() const { return controls_; }
  // The controls' times, as their timer reads them from the player.
  void refreshTimes();
  bool timesTimerRunning() const { return timesTimer_ != nullptr; }
  const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<KWZeltRelatedVideosDatasource>& relatedDatasource() const {
    return relatedDatasource_;
  }
  bool isShowingLoadingHUD() const;

 private:
  void applyLayoutState();
  void updateLoadingIndicator(int64_t loadState);
  void togglePlayPause();
  void seekTo(double fraction);
  // The times move only while the video plays in sight.
  void updateTimesTimer();
  platform::ui::Rect area() const;

  KWZeltVideo video_;
  std::optional<std::string> streamURL_;
  KWZeltTheme theme_;
  std::shared_ptr<KWZeltManager> manager_;
  std::shared_ptr<KWZeltVideoPlayerController> videoController_;
  std::shared_ptr<platform::ui::ImageView> videoBanner_, playIcon_;
  std::shared_ptr<KWZeltVideoControlOverlay> overlay_;
  std::shared_ptr<KWZeltPlayerControls> controls_;
  std::shared_ptr<platform::Timer> timesTimer_;
  std::shared_ptr<platform::ui::TableView> tableView_;
  std::shared_ptr<KWZeltRelatedVideosDatasource> relatedDatasource_;
  std::weak_ptr<platform::ui::View> containerView_;
  platform::ui::EdgeInsets containerInsets_;
  unsigned videoState_ = 0;
  unsigned layoutState_ = KWZeltVideoLayoutFull;
  double progressiveLayoutRate_ = 0;
  bool fullscreen_ = false;
  std::shared_ptr<platform::ui::TapGestureRecognizer> tapToPlay_, tapToMaximise_;
  std::shared_ptr<platform::ui::SwipeGestureRecognizer> swipeLeft_;
  std::shared_ptr<platform::ui::PanGestureRecognizer> panToToggle_;
  platform::Lifetime controllerLifetime_;
  std::unique_ptr<platform::Lifetime> loadStateObservation_;
};

}  // namespace tolvan
