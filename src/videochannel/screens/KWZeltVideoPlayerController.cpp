/*
 * Runs one HLS player view, chosen for good in the constructor, and turns its status events into
 * the load state. start() must follow construction, since it makes the subscriptions that repeat
 * the video and track its state. Without a stream, play and pause do nothing, though the view can
 * still be placed.
 */
#include "videochannel/screens/KWZeltVideoPlayerController.h"

#include "live/player/KWHLSPlayerView.h"
#include "platform/foundation/WeakSelf.h"
#include "videochannel/KWZeltVideoStream.h"

namespace tolvan {

KWZeltVideoPlayerController::KWZeltVideoPlayerController(std::string videoID,
                                                         std::optional<std::string> streamURL)
    : videoID_(std::move(videoID)) {
  std::optional<std::string> url;
  if (streamURL) {
    // rfind from position 0 tests only the prefix. A direct URL that fails the test leaves no
    // stream; the video id is not tried instead.
    if (streamURL->rfind("https://", 0) == 0 || streamURL->rfind("http://", 0) == 0) url = streamURL;
  } else {
    url = kwZeltStreamURLForVideoID(videoID_);
  }
  if (url) view_ = KWHLSPlayerView::initWithStreamingURL(*url, KWStreamTypeHLS);
  // This has to be read before the next step, which gives view_ an empty view and so makes it
  // non-null in every case.
  hasStream_ = view_ != nullptr;
  // Without a stream the view stays empty and the load state unknown.
  if (!view_) view_ = std::make_shared<KWHLSPlayerView>();
  view_->setBackgroundColor(platform::ui::Color::black());
}

void KWZeltVideoPlayerController::start() {
  auto weak = platform::weakSelf(this);
  // Repeat one: a video that played to its end starts again.
  lifetime_.add(view_->didPlayToEnd().subscribe([weak](const rx::Unit&) {
    if (auto self = weak.lock()) self->view_->restartStream();
  }));
  lifetime_.add(view_->statusChanged().subscribe([weak](int64_t status) {
    auto self = weak.lock();
    if (!self) return;
    switch (status) {
      case KWPlayerStatusPlaying:
        self->setLoadState(2);
        break;
      case KWPlayerStatusPaused:
        self->setLoadState(1);
        break;
      case KWPlayerStatusIdle:
      case KWPlayerStatusLoading:
        self->setLoadState(0);
        break;
      default:
        // A failure is not reported: the state stays as it was.
        break;
    }
  }));
}

KWZeltVideoPlayerController::~KWZeltVideoPlayerController() {
  // The subscriptions end first, so the pause below no longer reaches the status handler.
  lifetime_.end();
  if (hasStream_) view_->pauseStream();
}

void KWZeltVideoPlayerController::setLoadState(int64_t state) {
  // Idle followed by Loading maps to 0 both times and sends nothing the second time. The field is
  // written before the signal goes out, so a subscriber that reads loadState() gets the new value.
  if (state == loadState_) return;
  loadState_ = state;
  loadStateChanged_.sendNext(state);
}

void KWZeltVideoPlayerController::presentInView(platform::ui::View& container) {
  view_->setFrame(container.bounds());
  view_->setAutoresizingMask(platform::ui::AutoresizingFlexibleWidth |
                             platform::ui::AutoresizingFlexibleHeight);
  if (view_->superview() != &container) container.addSubview(view_);
}

void KWZeltVideoPlayerController::removeView() {
  view_->removeFromSuperview();
}

void KWZeltVideoPlayerController::play() {
  if (hasStream_) view_->startStream();
}

void KWZeltVideoPlayerController::pause() {
  if (hasStream_) view_->pauseStream();
}

std::shared_ptr<platform::ui::View> KWZeltVideoPlayerController::backgroundView() const {
  return view_;
}

}  // namespace tolvan
