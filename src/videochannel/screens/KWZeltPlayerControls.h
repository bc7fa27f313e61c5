#pragma once
// The controls over the video channel's player, as the recorded-video player
// has them: the video's title along the top, play/pause in the middle (the
// pause image while it plays, the play image otherwise) and, once the video's
// length is known, the seek bar along the bottom (elapsed time, the slider,
// the length). Touches elsewhere pass through to the player.
//
// Passive: the player view tells it the title, whether the video plays and
// the times; it reports the play/pause taps and the slider's value (0…1)
// when a drag ends.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

namespace tolvan {

class KWZeltPlayerControls : public platform::ui::View {
 public:
  static constexpr const char* kPlayPauseID = "KWZeltVideo.playPause";
  static constexpr const char* kSliderID = "KWZeltVideo.slider";
  static constexpr const char* kTitleID = "KWZeltVideo.title";
  static constexpr const char* kElapsedID = "KWZeltVideo.elapsed";
  static constexpr const char* kLengthID = "KWZeltVideo.length";
  static constexpr double kPlayPauseSide = 47;
  static constexpr double kSeekBarHeight = 36;

  static std::shared_ptr<KWZeltPlayerControls> create();
  KWZeltPlayerControls();
  std::string className() const override { return "KWZeltPlayerControls"; }

  void setTitle(const std::string& title);
  void setPlaying(bool playing);
  bool isPlaying() const { return playing_; }
  // Seconds; no length hides the seek bar (a live stream, or not known yet).
  void setTimes(double elapsed, std::optional<double> length);

  void setOnPlayPause(std::function<void()> action) { onPlayPause_ = std::move(action); }
  void setOnSeek(std::function<void(double fraction)> action) { onSeek_ = std::move(action); }

  bool pointInside(platform::ui::Point p) const override;
  void layoutSubviews() override;

  const std::shared_ptr<platform::ui::Label>& titleLabel() const { return title_; }
  const std::shared_ptr<platform::ui::Button>& playPauseButton() const { return playPause_; }
  const std::shared_ptr<platform::ui::Slider>& slider() const { return slider_; }
  const std::shared_ptr<platform::ui::Label>& elapsedLabel() const { return elapsed_; }
  const std::shared_ptr<platform::ui::Label>& lengthLabel() const { return length_; }
  const std::shared_ptr<platform::ui::View>& seekBar() const { return seekBar_; }

 private:
  void setUpActions();

  std::shared_ptr<platform::ui::View> topVeil_, seekBar_;
  std::shared_ptr<platform::ui::Label> title_, elapsed_, length_;
  std::shared_ptr<platform::ui::Button> playPause_;
  std::shared_ptr<platform::ui::Slider> slider_;
  std::function<void()> onPlayPause_;
  std::function<void(double)> onSeek_;
  bool playing_ = false;
};

}  // namespace tolvan
