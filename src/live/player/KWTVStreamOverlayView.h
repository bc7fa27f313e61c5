#pragma once
// The controls over a live stream: return (top left), share (top right),
// the resolution label left of share, play/pause (bottom left, shown only
// when the player wants it), full screen (bottom right; "zoom" in
// landscape), the gift button left of it (landscape, streaming channels),
// and the resolution picker over everything. Passive: the host subscribes to
// the buttons and didChooseStream and tells it the streams, channel,
// orientation and playing state; the host also fades it (presentingResolutions
// and isNonActivePoint serve the auto-hide and the tap-to-toggle).

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "live/KWTVChannel.h"
#include "platform/ui/View.h"
#include "rx/Lifetime.h"
#include "rx/Signal.h"

namespace tolvan {

class KWLayoutableButton;
class KWTVResolutionOptionView;
class KWTVStreamChooseResolutionView;

class KWTVStreamOverlayView : public platform::ui::View {
 public:
  static constexpr double kButtonSize = 45;
  // What the live manager offers for choice (choosableStreamsFromStreams).
  using ChoosableStreams = std::function<std::vector<KWTVChannelStreamInfo>(const KWTVChannelStreams&)>;

  static std::shared_ptr<KWTVStreamOverlayView> create(ChoosableStreams choosable);
  explicit KWTVStreamOverlayView(ChoosableStreams choosable);
  ~KWTVStreamOverlayView() override;
  std::string className() const override { return "KWTVStreamOverlayView"; }

  void updateWithStreams(const KWTVChannelStreams& streams,
                         const std::optional<KWTVChannelStreamInfo>& chosen);
  void setSelectedStream(const std::optional<KWTVChannelStreamInfo>& stream);
  void updateAutoResolution(int32_t height);
  void setIsPlaying(bool playing);
  bool isPlaying() const { return isPlaying_; }
  void setHasPauseBtn(bool has);
  bool hasPauseBtn() const { return hasPauseBtn_; }
  void setChannel(const KWTVChannel& channel);
  void updateForOrientation(int64_t orientation);
  int64_t currentOrientation() const { return currentOrientation_; }
  void showGiftButton(bool show);
  void showSubviews(bool show);
  void didToggleResolution();
  bool presentingResolutions() const;
  bool isNonActivePoint(platform::ui::Point point) const;
  rx::Signal<KWTVChannelStreamInfo> didChooseStream() const;

  double leftBtnOffset() const;
  double rightBtnOffset() const;
  double safeAreaInsetLeft() const;
  double safeAreaInsetRight() const;
  void layoutSubviews() override;

  const std::shared_ptr<KWLayoutableButton>& backBtn() const { return backBtn_; }
  const std::shared_ptr<KWLayoutableButton>& playPauseBtn() const { return playPauseBtn_; }
  const std::shared_ptr<KWLayoutableButton>& fullScreenBtn() const { return fullScreenBtn_; }
  const std::shared_ptr<KWLayoutableButton>& giftBtn() const { return giftBtn_; }
  const std::shared_ptr<KWLayoutableButton>& shareBtn() const { return shareBtn_; }
  const std::shared_ptr<KWTVResolutionOptionView>& resolutionView() const { return resolutionView_; }
  const std::shared_ptr<KWTVStreamChooseResolutionView>& chooseResolutionView() const {
    return chooseResolutionView_;
  }
  const std::vector<KWTVChannelStreamInfo>& choosableStreams() const { return choosableStreams_; }

 private:
  void setUp();

  ChoosableStreams choosable_;
  int64_t currentOrientation_ = 1;
  std::shared_ptr<KWLayoutableButton> backBtn_, playPauseBtn_, fullScreenBtn_, giftBtn_, shareBtn_;
  std::shared_ptr<KWTVResolutionOptionView> resolutionView_;
  std::shared_ptr<KWTVStreamChooseResolutionView> chooseResolutionView_;
  std::vector<KWTVChannelStreamInfo> choosableStreams_;
  std::optional<KWTVChannel> channel_;
  std::optional<KWTVChannelStreamInfo> selectedStream_;
  bool hasPauseBtn_ = false;
  bool isPlaying_ = false;
  rx::Lifetime lifetime_;
};

}  // namespace tolvan
