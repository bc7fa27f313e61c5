/*
 * Turns a list of times into pictures on one worker thread and posts them to the main loop. A new
 * batch first ends the earlier one: the generation goes up, the flag is set and the thread is
 * joined, so one generator has at most one worker running. The worker uses copies of the settings
 * and does not touch the generator; only the posted task does, after locking its weak pointer and
 * comparing generations.
 */
#include "platform/media/VideoFrameGenerator.h"

#include <algorithm>
#include <cmath>

extern "C" {
#include <libavcodec/avcodec.h>
}

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/media/MediaInput.h"
#include "platform/media/VideoFrameReader.h"
#include "platform/ui/Image.h"

namespace platform::media {

namespace {

// The upright size of a frame within the maximum (never larger than the frame).
std::pair<int, int> fittedSize(int storedW, int storedH, const TrackTransform& t, bool upright,
                               ui::Size max) {
  // A 160 × 90 frame with a quarter turn becomes 90 × 160; within 100 × 100 the scale is min(1,
  // 1.11, 0.625) = 0.625, which rounds to 56 × 100. Neither side falls below 1.
  double w = storedW, h = storedH;
  if (upright && t.isQuarterTurn()) std::swap(w, h);
  if (max.width > 0 && max.height > 0) {
    const double s = std::min({1.0, max.width / w, max.height / h});
    w *= s;
    h *= s;
  }
  return {std::max(1, static_cast<int>(std::lround(w))), std::max(1, static_cast<int>(std::lround(h)))};
}

}  // namespace

std::shared_ptr<VideoFrameGenerator> VideoFrameGenerator::create(VideoAsset asset) {
  return std::shared_ptr<VideoFrameGenerator>(new VideoFrameGenerator(std::move(asset)));
}

VideoFrameGenerator::~VideoFrameGenerator() {
  if (cancelled_) cancelled_->store(true);
  join();
}

void VideoFrameGenerator::join() {
  if (worker_.joinable()) worker_.join();
}

void VideoFrameGenerator::cancelAllImageGeneration() {
  // Pictures already posted cannot be taken back; the new number makes their tasks return without
  // calling the handler.
  ++generation_;
  if (cancelled_) cancelled_->store(true);
  join();
  cancelled_.reset();
}

void VideoFrameGenerator::generateImages(std::vector<double> times, Handler handler) {
  cancelAllImageGeneration();
  if (times.empty() || !handler || asset_.path().empty()) {
    // A batch that cannot run still answers each time with null, from the main loop and not inside
    // this call.
    for (double t : times)
      if (handler) RunLoop::main().post([handler, t] { handler(t, nullptr); });
    return;
  }
  auto cancelled = std::make_shared<std::atomic<bool>>(false);
  cancelled_ = cancelled;
  std::weak_ptr<VideoFrameGenerator> weak = platform::weakSelf(this);
  const uint64_t generation = generation_;
  const bool upright = appliesPreferredTrackTransform;
  const ui::Size max = maximumSize;
  const TrackTransform transform =
      asset_.videoTracks().empty() ? TrackTransform{} : asset_.videoTracks().front().preferredTransform;
  worker_ = std::thread([path = asset_.path(), times = std::move(times), handler, cancelled, weak, generation,
                         upright, max, transform] {
    auto deliver = [&](double t, std::shared_ptr<ui::Image> image) {
      RunLoop::main().post([weak, generation, handler, t, image = std::move(image)] {
        auto self = weak.lock();
        if (!self || self->generation_ != generation) return;
        handler(t, image);
      });
    };
    Error error;
    // Declared before the reader, which points into it, so that it is destroyed after the reader.
    auto input = MediaInput::openFile(path, error, cancelled.get());
    std::unique_ptr<VideoFrameReader> reader = input ? VideoFrameReader::open(*input, error) : nullptr;
    for (double t : times) {
      if (cancelled->load()) return;
      std::shared_ptr<ui::Image> image;
      if (reader && reader->seek(t)) {
        // The first picture at or after the time.
        while (!cancelled->load()) {
          AVFrame* f = reader->next();
          if (!f) break;
          // A seek can land on an earlier frame, so frames before the time are decoded and passed
          // over; the microsecond absorbs rounding.
          if (reader->frameSeconds(f) + 1e-6 < t) continue;
          const auto [w, h] = fittedSize(f->width, f->height, transform, upright, max);
          image = VideoFrameReader::uprightImage(f, upright ? transform : TrackTransform{}, w, h);
          break;
        }
      }
      deliver(t, std::move(image));
    }
  });
}

}  // namespace platform::media
