#pragma once
// The media framework's player stand-in: one current item (a URL: an HLS
// playlist, a progressive file over http(s), or a file of the app's own;
// StreamDecoder::openURL), a rate (playing or paused), the item's status and
// duration, the natural size of its video track, the picture to show now,
// seeking and the end of playback.
//
// Threads and time: a worker thread per item opens the stream and decodes
// (StreamDecoder) into a queue of at most kQueuedFrames pictures, waiting
// while it is full, so memory stays bounded however far ahead the network
// is. The main loop presents each picture when the stream's clock reaches
// it: the first picture at once, later ones at their presentation time
// counted on the platform clock from the first (a test's manual clock moves
// the pictures on). A jump in the stream's timestamps starts the count
// afresh. No sound is played.
//
// Seeking hands the target to the worker, which moves the demuxer there and
// decodes up to the first picture at or after it; that picture is shown at
// once (also while paused) and the seek's completion runs with true. A seek
// overtaken by a later one, or by a new item, completes with false. At the
// end of a finished stream, once the last picture is shown, the rate drops
// to 0 and `playedToEnd` is called; the worker then waits for a seek.
//
// Failure: a stream that cannot be opened, a failed playlist or segment
// fetch, an oversize resource or picture, or no new picture for
// `stallTimeout` while playing makes the item's status Failed. The player
// never retries; its owner chooses another URL.
//
// All operations and callbacks run on the main loop.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/RunLoop.h"
#include "platform/media/PlayerItemTrack.h"
#include "platform/media/StreamDecoder.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Geometry.h"

namespace platform::media {

enum class PlayerItemStatus { Unknown = 0, ReadyToPlay = 1, Failed = 2 };

struct PlayerOptions {
  DecodeLimits limits;
  Duration stallTimeout = std::chrono::seconds(12);
};

class HLSPlayer : public std::enable_shared_from_this<HLSPlayer> {
 public:
  static constexpr size_t kQueuedFrames = 4;

  struct Callbacks {
    std::function<void()> statusChanged;  // the current item's status
    std::function<void()> rateChanged;
    std::function<void()> tracksChanged;  // the video track appeared or changed size
    std::function<void()> frameChanged;   // a new picture to show
    std::function<void()> playedToEnd;    // the last picture of a finished stream was shown
  };

  static std::shared_ptr<HLSPlayer> create(PlayerOptions options = {});
  ~HLSPlayer();
  HLSPlayer(const HLSPlayer&) = delete;
  HLSPlayer& operator=(const HLSPlayer&) = delete;

  void setCallbacks(Callbacks callbacks) { callbacks_ = std::move(callbacks); }

  // Replaces the current item: the old one stops at once (its worker ends,
  // nothing of it is reported any more) and the new one starts loading.
  void replaceCurrentItem(const std::string& url);
  const std::string& currentURL() const { return url_; }
  bool hasItem() const { return !url_.empty(); }

  void play();
  void pause();
  double rate() const { return rate_; }

  PlayerItemStatus status() const { return status_; }
  const std::optional<Error>& error() const { return error_; }
  // The natural size of the video track in pixels; zero until its first picture.
  ui::Size videoSize() const { return videoSize_; }
  bool hasVideoTrack() const { return videoSize_.width > 0; }
  // The current item's tracks: its video track once its first picture came
  // (no sound is decoded, so no audio track is listed).
  std::vector<PlayerItemTrack> tracks() const;
  std::shared_ptr<ui::Image> currentFrame() const { return frame_; }
  // Stream time of the picture shown (the target of a seek under way), in
  // seconds from the stream's start.
  double currentTime() const { return frameSeconds_; }
  uint64_t framesShown() const { return framesShown_; }
  // The item's length once it is ready; none for a live stream.
  std::optional<double> duration() const { return duration_; }
  bool seekable() const { return duration_.has_value(); }
  // See above; `completion` always runs exactly once, on the main loop.
  void seek(double seconds, std::function<void(bool finished)> completion);
  // The item's last picture was shown (reported once, until a seek or a new item).
  bool playedToEnd() const { return endReported_; }

 private:
  explicit HLSPlayer(PlayerOptions options);

  struct Worker;
  void cancelWorker();
  void stopWorker();
  void onOpened(uint64_t generation, std::optional<double> duration);
  void onFrameQueued(uint64_t generation);
  void onEnded(uint64_t generation, uint64_t seekGeneration);
  void finishSeek(bool finished);
  void showFrame(DecodedFrame frame);
  void onFailed(uint64_t generation, Error error);
  void present();
  void scheduleNext();
  void armStallCheck();
  void setStatus(PlayerItemStatus status);
  void fail(Error error);

  PlayerOptions options_;
  Callbacks callbacks_;
  std::string url_;
  uint64_t generation_ = 0;
  std::shared_ptr<Worker> worker_;
  std::thread thread_;

  double rate_ = 0;
  PlayerItemStatus status_ = PlayerItemStatus::Unknown;
  std::optional<Error> error_;
  ui::Size videoSize_;
  std::shared_ptr<ui::Image> frame_;
  double frameSeconds_ = 0;
  uint64_t framesShown_ = 0;
  std::optional<double> duration_;
  // Seeks: the count the worker tags its pictures with, the completion of
  // the one under way, whether the worker reached the end since the last.
  uint64_t seekGeneration_ = 0;
  std::function<void(bool)> seekCompletion_;
  bool seeking_ = false;
  bool decodeEnded_ = false;
  bool endReported_ = false;

  // The stream's clock: the platform time at which `clockSeconds_` is due.
  std::optional<MonoTime> clockBase_;
  double clockSeconds_ = 0;
  TimerId presentTimer_ = 0;
  TimerId stallTimer_ = 0;
  MonoTime lastProgress_{};
};

}  // namespace platform::media
