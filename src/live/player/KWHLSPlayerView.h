#pragma once
// The HLS player view: the media stand-in's HLSPlayer with its pictures shown
// aspect-fit (letterboxed) over the view's bounds. It reports a coarse
// status from the item's status and the rate, whether the player runs, the
// first picture (once), the video's natural size, and when its preferred
// height may have changed. For 15 s after a URL is loaded (the buffering
// window) a new size goes out as zero, so the screen labels an automatic
// stream as still buffering; a second size change ends the window early.
// A 1 s track check and the buffering timers run on the main loop's clock.

#include <memory>
#include <optional>
#include <string>

#include "live/player/KWPlayerView.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Forward.h"
#include "rx/Subject.h"

namespace platform::media {
class HLSPlayer;
}
namespace tolvan {

class KWHLSPlayerView : public KWPlayerView {
 public:
  static constexpr double kBufferingSeconds = 15;

  // Nothing for an empty URL or a type other than 3.
  static std::shared_ptr<KWHLSPlayerView> initWithStreamingURL(const std::string& url, uint32_t streamType);
  KWHLSPlayerView();
  ~KWHLSPlayerView() override;
  std::string className() const override { return "KWHLSPlayerView"; }

  bool changeStreamingURL(const std::string& url, uint32_t streamType) override;
  void startStream() override;
  void pauseStream() override;
  double requiredHeightForWidth(double width) override;
  bool requirePauseBtn() const override { return requirePauseBtn_; }
  int64_t status() const override { return status_; }
  rx::Signal<int64_t> statusChanged() const override { return statusSubject_.signal(); }
  rx::Signal<rx::Unit> requireLayoutUpdate() const override { return requireLayoutUpdate_.signal(); }
  rx::Signal<bool> isPlaying() const override { return isPlaying_.signal(); }
  std::optional<rx::Signal<rx::Unit>> hasFirstFrame() const override;
  rx::Signal<platform::ui::Size> videoSizeChanged() const override { return videoSizeChanged_.signal(); }
  // A finished stream (a recording) showed its last picture.
  rx::Signal<rx::Unit> didPlayToEnd() const { return didPlayToEnd_.signal(); }
  // The same stream again from its start, playing.
  void restartStream();

  void layoutSubviews() override;

  // For tests and the screen's pictures.
  const std::shared_ptr<platform::media::HLSPlayer>& player() const { return player_; }
  const std::shared_ptr<platform::ui::ImageView>& pictureView() const { return pictureView_; }
  bool isBuffering() const { return isBuffering_; }
  platform::ui::Size currentVideoSize() const { return currentVideoSize_; }
  bool requireRelayout() const { return requireRelayout_; }
  // The track check and the observation handling, as the timers and the player run them.
  void updateForVideoTracksChanges();

 private:
  void setUp(const std::string& url);
  void observePlayer();
  void itemStatusChanged();
  void setStatus(int64_t status);
  void scheduleBufferingTimeout();

  std::shared_ptr<platform::media::HLSPlayer> player_;
  std::shared_ptr<platform::ui::ImageView> pictureView_;
  int64_t status_ = KWPlayerStatusIdle;
  bool requirePauseBtn_ = true;
  bool requireRelayout_ = false;
  bool isBuffering_ = true;
  platform::ui::Size currentVideoSize_;
  rx::Subject<int64_t> statusSubject_;
  rx::Subject<rx::Unit> requireLayoutUpdate_;
  rx::Subject<bool> isPlaying_;
  std::optional<rx::Subject<rx::Unit>> hasFirstFrame_;
  rx::Subject<platform::ui::Size> videoSizeChanged_;
  rx::Subject<rx::Unit> didPlayToEnd_;
  std::shared_ptr<platform::Timer> trackCheck_;
};

}  // namespace tolvan
