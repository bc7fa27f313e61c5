#pragma once
// The forum player's controls: back (top left), full screen (bottom right),
// play/pause/replay (centred, 47 × 47), the seek view along the bottom
// (elapsed time, the slider, total time; shown only for a seekable item) and,
// when asked for, the resolution option (top right) and the stream chooser
// over everything. A black veil at 0.5 lies under the controls. Corner
// buttons sit 15 points inside the safe area of the overlay's orientation.
//
// Passive: the player view tells it the state, times and streams and fades
// it; it sends the play/pause taps, the slider's values and the chosen
// streams. Times are media times: the total takes only a valid, finite time
// above 0; the elapsed time only a valid, finite one, and moves the slider
// to elapsed ÷ total.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "forum/video/KWForumVideoSlider.h"
#include "live/KWTVChannel.h"
#include "platform/ui/Forward.h"
#include "platform/ui/View.h"
#include "rx/Lifetime.h"
#include "rx/Subject.h"
#include "rx/Unit.h"
#include "util/ui/ScreenGeometry.h"

namespace tolvan {

class KWLayoutableButton;
class KWTVResolutionOptionView;
class KWTVStreamChooseResolutionView;

enum KWForumVideoOverlayState : uint32_t {
  KWForumVideoOverlayStatePlaying = 0,  // the pause image
  KWForumVideoOverlayStatePaused = 1,   // the play image
  KWForumVideoOverlayStateEnded = 2,    // the replay image
};

class KWForumVideoOverlayView : public platform::ui::View, public KWForumVideoSliderDelegate {
 public:
  static std::shared_ptr<KWForumVideoOverlayView> initWithFrame(platform::ui::Rect frame,
                                                                bool showResolutionOptions);
  explicit KWForumVideoOverlayView(bool showResolutionOptions);
  ~KWForumVideoOverlayView() override;
  std::string className() const override { return "KWForumVideoOverlayView"; }

  void updateWithStreams(const std::vector<KWTVChannelStreamInfo>& streams,
                         const std::optional<KWTVChannelStreamInfo>& chosen);
  void updateAutoResolution(int64_t height);
  void setSelectedStream(const std::optional<KWTVChannelStreamInfo>& stream);
  const std::optional<KWTVChannelStreamInfo>& selectedStream() const { return selectedStream_; }
  const std::vector<KWTVChannelStreamInfo>& choosableStreams() const { return choosableStreams_; }

  uint32_t state() const { return state_; }
  void setState(uint32_t state);
  void setDuration(const MediaTime& duration);
  void setCurrentTime(const MediaTime& time);
  const MediaTime& duration() const { return duration_; }
  const MediaTime& currentTime() const { return currentTime_; }
  bool isSeekable() const { return isSeekable_; }
  void setIsSeekable(bool seekable);

  // Whether p (in the overlay's coordinates) lies on none of back, full
  // screen, play/pause and the slider.
  bool isNonActivePoint(platform::ui::Point p) const;
  // Shows or hides the chooser (a tap on the option, on the chooser, a choice).
  void didToggleResolution();
  bool presentingResolutions() const;
  void showSubviews(bool show);

  rx::Signal<rx::Unit> didTogglePlayPause() const { return didTogglePlayPause_.signal(); }
  rx::Signal<double> didPanSlider() const { return didPanSlider_.signal(); }
  rx::Signal<KWTVChannelStreamInfo> didChooseStream() const;
  void setDidShowChooseResolution(std::function<void(bool)> block) {
    didShowChooseResolution_ = std::move(block);
  }

  int64_t currentOrientation() const { return currentOrientation_; }
  // A device orientation change: 1 to 4 are taken, others ignored.
  void deviceOrientationDidChange(int64_t orientation);
  // The key window's safe-area insets turned into the overlay's orientation.
  platform::ui::EdgeInsets safeAreaInsetsForOrientation() const;

  void sliderDidPanValue(KWForumVideoSlider& slider) override;
  void layoutSubviews() override;

  const std::shared_ptr<KWLayoutableButton>& backBtn() const { return backBtn_; }
  const std::shared_ptr<KWLayoutableButton>& fullScreenBtn() const { return fullScreenBtn_; }
  const std::shared_ptr<KWLayoutableButton>& playPauseBtn() const { return playPauseBtn_; }
  const std::shared_ptr<platform::ui::View>& seekView() const { return seekView_; }
  const std::shared_ptr<platform::ui::Label>& currentDuration() const { return currentDuration_; }
  const std::shared_ptr<platform::ui::Label>& totalDuration() const { return totalDuration_; }
  const std::shared_ptr<KWForumVideoSlider>& slider() const { return slider_; }
  const std::shared_ptr<KWTVResolutionOptionView>& resolutionView() const { return resolutionView_; }
  const std::shared_ptr<KWTVStreamChooseResolutionView>& chooseResolutionView() const {
    return chooseResolutionView_;
  }

 private:
  void setUp();
  double margin(const KWLayoutableButton& button) const;

  int64_t currentOrientation_ = 1;
  std::shared_ptr<KWLayoutableButton> backBtn_, fullScreenBtn_, playPauseBtn_;
  std::shared_ptr<platform::ui::Image> imgPlay_, imgPause_, imgReplay_;
  std::shared_ptr<platform::ui::View> seekView_;
  std::shared_ptr<platform::ui::Label> currentDuration_, totalDuration_;
  std::shared_ptr<KWForumVideoSlider> slider_;
  std::shared_ptr<KWTVResolutionOptionView> resolutionView_;
  std::shared_ptr<KWTVStreamChooseResolutionView> chooseResolutionView_;
  std::vector<KWTVChannelStreamInfo> choosableStreams_;
  std::optional<KWTVChannelStreamInfo> selectedStream_;
  uint32_t state_ = KWForumVideoOverlayStatePlaying;
  bool isSeekable_ = false;
  MediaTime duration_, currentTime_;
  rx::Subject<rx::Unit> didTogglePlayPause_;
  rx::Subject<double> didPanSlider_;
  std::function<void(bool)> didShowChooseResolution_;
  rx::Lifetime lifetime_;
};

}  // namespace tolvan
