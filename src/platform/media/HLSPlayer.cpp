/*
 * Plays one stream by handing pictures from a worker thread to the main loop through a small queue
 * under a mutex. The worker decodes, queues and posts; the posted handlers compare their
 * generation with the current one and drop out if the item was replaced. present shows what is due
 * and scheduleNext sets one timer for the picture after it, both counting from clockBase_ and
 * clockSeconds_. Seeks travel the other way, through the worker's seekTo and seekGeneration. A
 * second timer watches lastProgress_ and fails an item that stops delivering.
 */
#include "platform/media/HLSPlayer.h"

#include <cmath>

#include "platform/foundation/WeakSelf.h"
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

// Shared by the player and its thread, so it lives until both let go. The mutex guards the queue,
// seekTo and seekGeneration; the cancel flag is atomic because the decoder is handed it directly
// and the thread also reads it without the lock.
struct HLSPlayer::Worker {
  std::atomic<bool> cancelled{false};
  std::mutex mutex;
  std::condition_variable room;
  std::deque<DecodedFrame> queue;
  // A seek asked for by the main loop and not yet taken up, and the count
  // of seeks asked for: a picture decoded before the latest is dropped.
  std::optional<double> seekTo;
  uint64_t seekGeneration = 0;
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

void HLSPlayer::cancelWorker() {
  if (!worker_) return;
  // Set under the worker's lock: a worker between its look at the flag and
  // its wait would otherwise miss this wake-up and wait for ever (and the
  // join below with it).
  {
    std::lock_guard lock(worker_->mutex);
    worker_->cancelled = true;
  }
  worker_->room.notify_all();
}

void HLSPlayer::stopWorker() {
  cancelWorker();
  // The fetcher and the demuxer look at the flag every few tens of
  // milliseconds, so this join is short.
  if (thread_.joinable()) thread_.join();
  worker_.reset();
}

// The rate is left as it is, so a player that was playing goes on with the new item without
// another play(). framesShown_ also keeps counting across items.
void HLSPlayer::replaceCurrentItem(const std::string& url) {
  stopWorker();
  // Tasks the old worker posted may still wait in the main loop; the new number makes their
  // handlers return at once.
  ++generation_;
  url_ = url;
  status_ = PlayerItemStatus::Unknown;
  error_.reset();
  duration_.reset();
  decodeEnded_ = false;
  endReported_ = false;
  seekGeneration_ = 0;  // the new worker counts its seeks from 0
  clockBase_.reset();
  RunLoop::main().cancel(presentTimer_);
  presentTimer_ = 0;
  // Read before the size is cleared, because hasVideoTrack is derived from videoSize_.
  const bool hadTrack = hasVideoTrack();
  videoSize_ = {};
  frame_.reset();
  frameSeconds_ = 0;
  finishSeek(false);
  if (hadTrack && callbacks_.tracksChanged) callbacks_.tracksChanged();
  if (callbacks_.frameChanged) callbacks_.frameChanged();
  if (url.empty()) return;

  worker_ = std::make_shared<Worker>();
  // The thread holds the player only weakly, and the reference is locked only in main loop tasks.
  // So a running worker does not keep the player alive, and the destructor, which joins the
  // thread, is not run by that thread.
  std::weak_ptr<HLSPlayer> weak = platform::weakSelf(this);
  const uint64_t generation = generation_;
  const DecodeLimits limits = options_.limits;
  thread_ = std::thread([worker = worker_, weak, generation, limits, url] {
    auto post = [weak, generation](std::function<void(HLSPlayer&, uint64_t)> f) {
      RunLoop::main().post([weak, generation, f = std::move(f)] {
        if (auto self = weak.lock()) f(*self, generation);
      });
    };
    StreamDecoder decoder(limits, worker->cancelled);
    if (auto e = decoder.openURL(url)) {
      if (!worker->cancelled) post([e = *e](HLSPlayer& p, uint64_t g) { p.onFailed(g, e); });
      return;
    }
    post([d = decoder.duration()](HLSPlayer& p, uint64_t g) { p.onOpened(g, d); });
    uint64_t seekGeneration = 0;
    bool atEnd = false;
    while (!worker->cancelled) {
      std::optional<double> target;
      {
        std::unique_lock lock(worker->mutex);
        // A cancel or a seek wakes the worker even when the queue is full or the stream has ended;
        // free room wakes it only while there is more to decode.
        worker->room.wait(lock, [&] {
          return worker->cancelled || worker->seekTo || (!atEnd && worker->queue.size() < kQueuedFrames);
        });
        if (worker->cancelled) break;
        if (worker->seekTo) {
          target = worker->seekTo;
          worker->seekTo.reset();
          // Read under the same lock as the target, so the two belong together. Several seeks made
          // before this point collapse into the latest one.
          seekGeneration = worker->seekGeneration;
        }
      }
      // A stream that cannot seek goes on where it was; the next picture still ends the seek.
      if (target) {
        decoder.seek(*target);
        atEnd = false;
      }
      if (atEnd) continue;
      auto frame = decoder.next();
      if (!frame) {
        if (worker->cancelled) break;
        if (decoder.error()) {
          post([e = *decoder.error()](HLSPlayer& p, uint64_t g) { p.onFailed(g, e); });
          break;
        }
        atEnd = true;  // a finished stream: wait for a seek
        post([seekGeneration](HLSPlayer& p, uint64_t g) { p.onEnded(g, seekGeneration); });
        continue;
      }
      {
        std::lock_guard lock(worker->mutex);
        // Decoding ran without the lock, so a seek may have cleared the queue meanwhile. If a
        // second seek raises the shared count to 2 while a picture for seek 1 is being decoded,
        // that picture is dropped here instead of ending the wrong seek.
        if (seekGeneration != worker->seekGeneration) continue;  // a newer seek was asked for
        worker->queue.push_back(std::move(*frame));
      }
      post([](HLSPlayer& p, uint64_t g) { p.onFrameQueued(g); });
    }
  });
  lastProgress_ = clock().monotonicNow();
  armStallCheck();
}

void HLSPlayer::seek(double seconds, std::function<void(bool finished)> completion) {
  if (!worker_ || status_ == PlayerItemStatus::Failed || !std::isfinite(seconds)) {
    // A refused seek reports from a later main loop task, while the completion of an overtaken
    // seek runs inside the call that overtakes it.
    if (completion) RunLoop::main().post([completion = std::move(completion)] { completion(false); });
    return;
  }
  finishSeek(false);  // overtaken
  seekCompletion_ = std::move(completion);
  seeking_ = true;
  decodeEnded_ = false;
  endReported_ = false;
  {
    // Clearing the queue, setting the target and raising the count happen under one lock, so the
    // worker cannot slip an old picture in between.
    std::lock_guard lock(worker_->mutex);
    worker_->queue.clear();
    worker_->seekTo = std::max(0.0, seconds);
    seekGeneration_ = ++worker_->seekGeneration;
  }
  worker_->room.notify_all();
  RunLoop::main().cancel(presentTimer_);
  presentTimer_ = 0;
  clockBase_.reset();
  frameSeconds_ = std::max(0.0, seconds);
  lastProgress_ = clock().monotonicNow();
}

void HLSPlayer::finishSeek(bool finished) {
  seeking_ = false;
  if (!seekCompletion_) return;
  // The member is emptied before the call, so a completion that starts another seek can store its
  // own without it being overwritten or run twice.
  auto completion = std::move(seekCompletion_);
  seekCompletion_ = nullptr;
  completion(finished);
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

// The stall timer keeps running; while paused, its check only moves lastProgress_ forward.
void HLSPlayer::pause() {
  if (rate_ == 0) return;
  rate_ = 0;
  RunLoop::main().cancel(presentTimer_);
  presentTimer_ = 0;
  if (callbacks_.rateChanged) callbacks_.rateChanged();
}

void HLSPlayer::onOpened(uint64_t generation, std::optional<double> duration) {
  if (generation != generation_ || status_ == PlayerItemStatus::Failed) return;
  lastProgress_ = clock().monotonicNow();
  duration_ = duration;
  setStatus(PlayerItemStatus::ReadyToPlay);
}

void HLSPlayer::onFrameQueued(uint64_t generation) {
  if (generation != generation_ || status_ == PlayerItemStatus::Failed || !worker_) return;
  if (seeking_) {
    // The first picture at the seek's target shows at once, playing or not.
    std::optional<DecodedFrame> first;
    {
      std::lock_guard lock(worker_->mutex);
      // A task posted for a picture that the seek has since cleared can still arrive; the seek
      // then goes on waiting for its own picture.
      if (worker_->queue.empty()) return;
      first = std::move(worker_->queue.front());
      worker_->queue.pop_front();
    }
    worker_->room.notify_all();
    clockBase_ = clock().monotonicNow();
    clockSeconds_ = first->seconds;
    showFrame(std::move(*first));
    finishSeek(true);
    scheduleNext();
    return;
  }
  // With a timer pending, the picture at the head of the queue is already scheduled and the new
  // one waits behind it.
  if (presentTimer_ == 0) present();
}

void HLSPlayer::onEnded(uint64_t generation, uint64_t seekGeneration) {
  // An end reached before the latest seek no longer counts, since the worker has been sent back to
  // decode.
  if (generation != generation_ || seekGeneration != seekGeneration_ || status_ == PlayerItemStatus::Failed)
    return;
  decodeEnded_ = true;
  // A seek past the last picture ends there.
  if (seeking_) finishSeek(true);
  // With the queue already drained no timer is set, so this call is what reports the end.
  if (presentTimer_ == 0) present();
}

void HLSPlayer::onFailed(uint64_t generation, Error error) {
  if (generation != generation_) return;
  fail(std::move(error));
}

void HLSPlayer::fail(Error error) {
  if (status_ == PlayerItemStatus::Failed) return;
  finishSeek(false);
  // Only signals the worker, without waiting for it; the join comes with the next item or the
  // destructor. worker_ stays set until then, which is why other methods also check for Failed.
  cancelWorker();
  RunLoop::main().cancel(presentTimer_);
  presentTimer_ = 0;
  RunLoop::main().cancel(stallTimer_);
  stallTimer_ = 0;
  // Stored before the status changes, so that statusChanged can read the error.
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

void HLSPlayer::showFrame(DecodedFrame frame) {
  frame_ = std::move(frame.image);
  frameSeconds_ = frame.seconds;
  ++framesShown_;
  lastProgress_ = clock().monotonicNow();
  const ui::Size size{static_cast<double>(frame_->pixelWidth()), static_cast<double>(frame_->pixelHeight())};
  const bool resized = size.width != videoSize_.width || size.height != videoSize_.height;
  videoSize_ = size;
  if (resized && callbacks_.tracksChanged) callbacks_.tracksChanged();
  if (callbacks_.frameChanged) callbacks_.frameChanged();
}

void HLSPlayer::present() {
  presentTimer_ = 0;
  if (rate_ == 0 || !worker_ || status_ == PlayerItemStatus::Failed || seeking_) return;
  const MonoTime now = clock().monotonicNow();
  std::optional<DecodedFrame> show;
  {
    std::lock_guard lock(worker_->mutex);
    while (!worker_->queue.empty()) {
      const DecodedFrame& front = worker_->queue.front();
      // The small tolerance keeps rounding from looking like a step back in time.
      const bool behindShown = framesShown_ > 0 && front.seconds + 1e-6 < frameSeconds_;
      // Measures how far the picture lies ahead of the stream's clock. If clockSeconds_ is 0 and 2
      // s have passed since clockBase_, a picture at 4 is 2 s ahead and waits, while one at 7 is 5
      // s ahead, over the limit, and restarts the count so that it shows now.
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
  if (show) showFrame(std::move(*show));
  bool drained = false;
  {
    std::lock_guard lock(worker_->mutex);
    drained = worker_->queue.empty();
  }
  // The worker finishing is not enough: up to kQueuedFrames pictures may still be waiting for
  // their time.
  if (drained && decodeEnded_ && !endReported_) {
    endReported_ = true;
    rate_ = 0;
    if (callbacks_.rateChanged) callbacks_.rateChanged();
    if (callbacks_.playedToEnd) callbacks_.playedToEnd();
    return;
  }
  scheduleNext();
}

// Sets at most one timer. An empty queue leaves none, and onFrameQueued then calls present when
// the next picture arrives.
void HLSPlayer::scheduleNext() {
  if (rate_ == 0 || !worker_ || !clockBase_ || presentTimer_ != 0) return;
  double nextSeconds = 0;
  {
    std::lock_guard lock(worker_->mutex);
    if (worker_->queue.empty()) return;
    nextSeconds = worker_->queue.front().seconds;
  }
  // If clockBase_ is 10 s for stream time 0, a picture at 0.5 is due at 10.5; at 10.2 the delay is
  // 0.3 s, and a late picture gets zero.
  const MonoTime due = *clockBase_ + seconds(nextSeconds - clockSeconds_);
  const Duration delay = std::max(Duration::zero(), due - clock().monotonicNow());
  std::weak_ptr<HLSPlayer> weak = platform::weakSelf(this);
  presentTimer_ = RunLoop::main().schedule(delay, [weak] {
    if (auto self = weak.lock()) self->present();
  });
}

void HLSPlayer::armStallCheck() {
  RunLoop::main().cancel(stallTimer_);
  stallTimer_ = 0;
  if (!worker_ || status_ == PlayerItemStatus::Failed || endReported_) return;
  // Waits only for what is left: with a 12 s limit and progress 5 s ago, 7 s. Progress just
  // updates lastProgress_; the timer looks at it when it fires and arms itself again.
  const Duration left = std::max(Duration(std::chrono::milliseconds(1)),
                                 options_.stallTimeout - (clock().monotonicNow() - lastProgress_));
  std::weak_ptr<HLSPlayer> weak = platform::weakSelf(this);
  stallTimer_ = RunLoop::main().schedule(left, [weak] {
    auto self = weak.lock();
    if (!self) return;
    self->stallTimer_ = 0;
    // Only a player that is asked to play can stall; a paused one waits.
    if (self->rate_ > 0 && !self->decodeEnded_ &&
        clock().monotonicNow() - self->lastProgress_ >= self->options_.stallTimeout) {
      self->fail(Error::described(kMediaErrorDomain, kMediaErrorContentUnavailable, "The stream stalled."));
      return;
    }
    // Paused time must not count towards a stall, so the count starts over at each check.
    if (self->rate_ == 0) self->lastProgress_ = clock().monotonicNow();
    self->armStallCheck();
  });
}

std::vector<PlayerItemTrack> HLSPlayer::tracks() const {
  if (!hasVideoTrack()) return {};
  return {PlayerItemTrack{AssetTrack{kMediaTypeVideo, videoSize_}}};
}

}  // namespace platform::media
