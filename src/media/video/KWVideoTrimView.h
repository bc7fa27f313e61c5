#pragma once
// The strip under the video editor's player with which the user picks the
// part of a video to keep: a scrollable row of the video's frames, two
// handles at the start and the end, a white frame around the chosen part,
// a one-point marker at the playing position and a label with the chosen
// length. The visible strip always spans `displayLength`, so the handles,
// which cannot leave it, also bound the chosen length. Times are seconds of
// the video, made by the view in whole milliseconds. Main loop only.

#include <memory>
#include <optional>
#include <vector>

#include "platform/media/VideoAsset.h"
#include "platform/ui/Forward.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"
#include "ui/theme/KWThemeModule.h"

namespace platform::media {
class VideoFrameGenerator;
}
namespace tolvan {

class KWVideoTrimView;

class KWVideoTrimViewDelegate {
 public:
  virtual ~KWVideoTrimViewDelegate() = default;
  virtual void videoTrimViewDidShiftStartTime(KWVideoTrimView&, double /*startTime*/) {}
  virtual void videoTrimViewDidShiftEndTime(KWVideoTrimView&, double /*endTime*/) {}
  virtual void videoTrimViewDidShiftStartTimeEndTime(KWVideoTrimView&, double /*startTime*/,
                                                     double /*endTime*/) {}
};

class KWVideoTrimView : public platform::ui::View,
                        public platform::ui::ScrollViewDelegate,
                        public KWThemeable {
 public:
  static constexpr double kHitBoxWidth = 60;
  static constexpr double kFullLabelGap = 30;

  // One frame the strip plans to show: its time and its width in points.
  struct PlannedFrame {
    double time = 0;
    double width = 0;
  };

  static std::shared_ptr<KWVideoTrimView> create(platform::media::VideoAsset video, double startTime,
                                                 double endTime, double currentPlayPosition, double maxLength,
                                                 double minLength, double displayLength,
                                                 std::weak_ptr<KWVideoTrimViewDelegate> delegate);
  KWVideoTrimView(platform::media::VideoAsset video, double startTime, double endTime,
                  double currentPlayPosition, double maxLength, double minLength, double displayLength,
                  std::weak_ptr<KWVideoTrimViewDelegate> delegate);
  ~KWVideoTrimView() override;
  std::string className() const override { return "KWVideoTrimView"; }

  double startTime() const { return startTime_; }
  double endTime() const { return endTime_; }
  double currentPlayTime() const { return currentPlayTime_; }
  double maxLength() const { return maxLength_; }
  double minLength() const { return minLength_; }
  double displayLength() const { return displayLength_; }
  double currentWidth() const { return currentWidth_; }
  double widthPerMilli() const { return widthPerMilli_; }
  const platform::media::VideoAsset& video() const { return video_; }

  void layoutSubviews() override;
  void grabImages();
  void updatePlayPositionFrame();
  void showPlayPosition();
  void hidePlayPosition();
  void updatePlayPosition(double time);
  double timeToX(double time) const;
  double xToTime(double x) const;
  void leftPointerPan(platform::ui::GestureRecognizer& pan);
  void rightPointerPan(platform::ui::GestureRecognizer& pan);
  // The handles' moves at a point of this view (what a pan in its changed state does).
  void moveLeftPointerTo(double x);
  void moveRightPointerTo(double x);
  void scrollViewDidScroll(platform::ui::ScrollView&) override;
  void configureTheme() override;

  // The frames for a strip of `stripHeight` from `start`, filling the
  // content width once (the track's quarter turn swaps its sides).
  static std::vector<PlannedFrame> planFrames(const platform::media::VideoAsset& video, double stripHeight,
                                              double widthPerMilli, double start);
  const std::vector<PlannedFrame>& plannedFrames() const { return planned_; }
  size_t layoutCount() const { return layoutCount_; }

  const std::shared_ptr<platform::ui::View>& videoTimelineBorder() const { return border_; }
  const std::shared_ptr<platform::ui::ScrollView>& videoTimeline() const { return timeline_; }
  const std::shared_ptr<platform::ui::View>& selectedFrameView() const { return selectedFrame_; }
  const std::shared_ptr<platform::ui::View>& currentPlayPosition() const { return playPosition_; }
  const std::shared_ptr<platform::ui::View>& leftPointerHitBox() const { return leftHitBox_; }
  const std::shared_ptr<platform::ui::View>& rightPointerHitBox() const { return rightHitBox_; }
  const std::shared_ptr<platform::ui::ImageView>& leftPointer() const { return leftPointer_; }
  const std::shared_ptr<platform::ui::ImageView>& rightPointer() const { return rightPointer_; }
  const std::shared_ptr<platform::ui::Label>& lblDurationSelected() const { return durationLabel_; }
  const std::vector<std::shared_ptr<platform::ui::ImageView>>& videoFrameImages() const { return frames_; }

 private:
  void attachGestures();
  void addFrame(double time, const std::shared_ptr<platform::ui::Image>& image);

  std::weak_ptr<KWVideoTrimViewDelegate> delegate_;
  platform::media::VideoAsset video_;
  double startTime_, endTime_, currentPlayTime_, maxLength_, minLength_, displayLength_;
  double currentWidth_ = 0;
  double widthPerMilli_ = 0;
  bool gesturesAttached_ = false;
  size_t layoutCount_ = 0;
  uint64_t grabGeneration_ = 0;
  std::vector<PlannedFrame> planned_;
  std::shared_ptr<platform::media::VideoFrameGenerator> imageGenerator_;
  std::shared_ptr<platform::ui::View> border_;
  std::shared_ptr<platform::ui::ScrollView> timeline_;
  std::shared_ptr<platform::ui::View> selectedFrame_;
  std::shared_ptr<platform::ui::View> playPosition_;
  std::shared_ptr<platform::ui::View> leftHitBox_, rightHitBox_;
  std::shared_ptr<platform::ui::ImageView> leftPointer_, rightPointer_;
  std::shared_ptr<platform::ui::Label> durationLabel_;
  std::vector<std::shared_ptr<platform::ui::ImageView>> frames_;
};

}  // namespace tolvan
