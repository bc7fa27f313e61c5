#include "platform/media/HLSPlayer.h"

#include <cmath>

#include "platform/ui/Image.h"

namespace platform::media {

namespace {

Duration seconds(double s) {
  return std::chrono::duration_cast<Duration>(std::chrono::duration<double>(s));
}
double toSeconds(Duration d) {
  return std::chrono::duration<double>(d).count();
}

// A timestamp this far ahead of the stream's clock, or behind the picture
// shown, is a discontinuity (a new segment series, a loop): count afresh.
constexpr double kJumpSeconds = 3.0;

}  // namespace

struct HLSPlayer::Worker {
  std::atomic<bool> cancelled{false};
  std::mutex mutex;
  std::condition_variable room;
  std::deque<DecodedFrame> queue;
};

std::shared_ptr<HLSPlayer> HLSPlayer::create(PlayerOptions options) {
  return std::shared_ptr<HLSPlayer>(new HLSPlayer(options));
}

HLSPlayer::HLSPlayer(PlayerOptions options) : options_(options) {}

HLSPlayer::~HLSPlayer() {
  stopWorker();
  RunLoop::main().cancel(presentTimer_);
  RunLoop::main().cancel(stallTimer_);
}

void HLSPlayer::stopWorker() {
  if (worker_) {
    worker_->cancelled = true;
    worker_->room.notify_all();
  }
  // The fetcher and the demuxer look at the flag every few tens of
  // milliseconds, so this join is short.
  if (thread_.joinable()) thread_.join();
  worker_.reset();
}

void HLSPlayer::replaceCurrentItem(const std::string& url) {
  stopWorker();
  ++generation_;
  url_ = url;
  status_ = PlayerItemStatus::Unknown;
  error_.reset();
  decodedAll_ = false;
  playedToEnd_ = false;
  clockBase_.reset();
  RunLoop::main().cancel(presentTimer_);
  presentTimer_ = 0;
  const bool hadTrack = hasVideoTrack();
  videoSize_ = {};
  frame_.reset();
  frameSeconds_ = 0;
  if (hadTrack && callbacks_.tracksChanged) callbacks_.tracksChanged();
  if (callbacks_.frameChanged) callbacks_.frameChanged();
  if (url.empty()) return;

  worker_ = std::make_shared<Worker>();
  std::weak_ptr<HLSPlayer> weak = weak_from_this();
  const uint64_t generation = generation_;
  const DecodeLimits limits = options_.limits;
  thread_ = std::thread([worker = worker_, weak, generation, limits, url] {
    auto post = [weak, generation](std::function<void(HLSPlayer&, uint64_t)> f) {
      RunLoop::main().post([weak, generation, f = std::move(f)] {
        if (auto self = weak.lock()) f(*self, generation);
      });
    };
    StreamDecoder decoder(limits, worker->cancelled);
    if (auto e = decoder.openHLS(url)) {
      if (!worker->cancelled) post([e = *e](HLSPlayer& p, uint64_t g) { p.onFailed(g, e); });
      return;
    }
    post([](HLSPlayer& p, uint64_t g) { p.onOpened(g); });
    while (!worker->cancelled) {
      {
        std::unique_lock lock(worker->mutex);
        worker->room.wait(lock, [&] { return worker->cancelled || worker->queue.size() < kQueuedFrames; });
        if (worker->cancelled) break;
      }
      auto frame = decoder.next();
      if (!frame) {
        if (worker->cancelled) break;
        if (decoder.error())
          post([e = *decoder.error()](HLSPlayer& p, uint64_t g) { p.onFailed(g, e); });
        else  // the end of a finished stream is no failure
          post([](HLSPlayer& p, uint64_t g) { p.onEnded(g); });
        break;
      }
      {
        std::lock_guard lock(worker->mutex);
        worker->queue.push_back(std::move(*frame));
      }
      post([](HLSPlayer& p, uint64_t g) { p.onFrameQueued(g); });
    }
  });
  lastProgress_ = clock().monotonicNow();
  armStallCheck();
}

void HLSPlayer::play() {
  if (rate_ == 1) return;
  rate_ = 1;
  clockBase_.reset();  // resume from the next picture, whatever time passed
  lastProgress_ = clock().monotonicNow();
  armStallCheck();
  if (callbacks_.rateChanged) callbacks_.rateChanged();
  present();
}

void HLSPlayer::pause() {
  if (rate_ == 0) return;
  rate_ = 0;
  RunLoop::main().cancel(presentTimer_);
  presentTimer_ = 0;
  if (callbacks_.rateChanged) callbacks_.rateChanged();
}

void HLSPlayer::onOpened(uint64_t generation) {
  if (generation != generation_ || status_ == PlayerItemStatus::Failed) return;
  lastProgress_ = clock().monotonicNow();
  setStatus(PlayerItemStatus::ReadyToPlay);
}

void HLSPlayer::onFrameQueued(uint64_t generation) {
  if (generation != generation_ || status_ == PlayerItemStatus::Failed) return;
  if (presentTimer_ == 0) present();
}

void HLSPlayer::onFailed(uint64_t generation, Error error) {
  if (generation != generation_) return;
  fail(std::move(error));
}

void HLSPlayer::onEnded(uint64_t generation) {
  if (generation != generation_ || status_ == PlayerItemStatus::Failed) return;
  decodedAll_ = true;
  reportEndIfDrained();
}

void HLSPlayer::reportEndIfDrained() {
  if (!decodedAll_ || playedToEnd_ || !worker_) return;
  {
    std::lock_guard lock(worker_->mutex);
    if (!worker_->queue.empty()) return;
  }
  playedToEnd_ = true;
  RunLoop::main().cancel(stallTimer_);
  stallTimer_ = 0;
  if (callbacks_.playedToEnd) callbacks_.playedToEnd();
}

void HLSPlayer::fail(Error error) {
  if (status_ == PlayerItemStatus::Failed) return;
  if (worker_) {
    worker_->cancelled = true;
    worker_->room.notify_all();
  }
  RunLoop::main().cancel(presentTimer_);
  presentTimer_ = 0;
  RunLoop::main().cancel(stallTimer_);
  stallTimer_ = 0;
  error_ = std::move(error);
  setStatus(PlayerItemStatus::Failed);
  if (rate_ != 0) {
    rate_ = 0;
    if (callbacks_.rateChanged) callbacks_.rateChanged();
  }
}

void HLSPlayer::setStatus(PlayerItemStatus status) {
  if (status_ == status) return;
  status_ = status;
  if (callbacks_.statusChanged) callbacks_.statusChanged();
}

void HLSPlayer::present() {
  presentTimer_ = 0;
  if (rate_ == 0 || !worker_ || status_ == PlayerItemStatus::Failed) return;
  const MonoTime now = clock().monotonicNow();
  std::optional<DecodedFrame> show;
  {
    std::lock_guard lock(worker_->mutex);
    while (!worker_->queue.empty()) {
      const DecodedFrame& front = worker_->queue.front();
      const bool behindShown = framesShown_ > 0 && front.seconds + 1e-6 < frameSeconds_;
      const bool farAhead =
          clockBase_ && front.seconds - clockSeconds_ - toSeconds(now - *clockBase_) > kJumpSeconds;
      if (!clockBase_ || behindShown || farAhead) {
        clockBase_ = now;
        clockSeconds_ = front.seconds;
      }
      if (*clockBase_ + seconds(front.seconds - clockSeconds_) > now) break;
      // Pictures already late are passed over for the newest due one.
      show = std::move(worker_->queue.front());
      worker_->queue.pop_front();
    }
  }
  worker_->room.notify_all();
  if (show) {
    frame_ = std::move(show->image);
    frameSeconds_ = show->seconds;
    ++framesShown_;
    lastProgress_ = now;
    const ui::Size size{static_cast<double>(frame_->pixelWidth()),
                        static_cast<double>(frame_->pixelHeight())};
    const bool resized = size.width != videoSize_.width || size.height != videoSize_.height;
    videoSize_ = size;
    if (resized && callbacks_.tracksChanged) callbacks_.tracksChanged();
    if (callbacks_.frameChanged) callbacks_.frameChanged();
    reportEndIfDrained();
  }
  scheduleNext();
}

void HLSPlayer::scheduleNext() {
  if (rate_ == 0 || !worker_ || !clockBase_ || presentTimer_ != 0) return;
  double nextSeconds = 0;
  {
    std::lock_guard lock(worker_->mutex);
    if (worker_->queue.empty()) return;
    nextSeconds = worker_->queue.front().seconds;
  }
  const MonoTime due = *clockBase_ + seconds(nextSeconds - clockSeconds_);
  const Duration delay = std::max(Duration::zero(), due - clock().monotonicNow());
  std::weak_ptr<HLSPlayer> weak = weak_from_this();
  presentTimer_ = RunLoop::main().schedule(delay, [weak] {
    if (auto self = weak.lock()) self->present();
  });
}

void HLSPlayer::armStallCheck() {
  RunLoop::main().cancel(stallTimer_);
  stallTimer_ = 0;
  if (!worker_ || status_ == PlayerItemStatus::Failed || playedToEnd_) return;
  const Duration left = std::max(Duration(std::chrono::milliseconds(1)),
                                 options_.stallTimeout - (clock().monotonicNow() - lastProgress_));
  std::weak_ptr<HLSPlayer> weak = weak_from_this();
  stallTimer_ = RunLoop::main().schedule(left, [weak] {
    auto self = weak.lock();
    if (!self) return;
    self->stallTimer_ = 0;
    // Only a player that is asked to play can stall; a paused one waits.
    if (self->rate_ > 0 && clock().monotonicNow() - self->lastProgress_ >= self->options_.stallTimeout) {
      self->fail(Error::described(kMediaErrorDomain, kMediaErrorContentUnavailable, "The stream stalled."));
      return;
    }
    if (self->rate_ == 0) self->lastProgress_ = clock().monotonicNow();
    self->armStallCheck();
  });
}

}  // namespace platform::media
