#pragma once
// The platform's frame maker for a video asset: pictures at asked times,
// made on a worker thread of its own, each handed to the main loop as it
// is ready. With `appliesPreferredTrackTransform` the pictures are upright
// (the track's turn applied); each fits within `maximumSize` pixels (0: the
// track's own size). A new batch or cancelAllImageGeneration drops what is
// still pending: no picture of a cancelled batch reaches its handler.
// Created and driven on the main loop.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/media/VideoAsset.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Geometry.h"

namespace platform::media {

class VideoFrameGenerator : public std::enable_shared_from_this<VideoFrameGenerator> {
 public:
  // The requested time and the picture, or null for a frame that could not be made.
  using Handler = std::function<void(double requestedTime, std::shared_ptr<ui::Image> image)>;

  static std::shared_ptr<VideoFrameGenerator> create(VideoAsset asset);
  ~VideoFrameGenerator();

  bool appliesPreferredTrackTransform = false;
  ui::Size maximumSize{0, 0};

  void generateImages(std::vector<double> times, Handler handler);
  void cancelAllImageGeneration();

 private:
  explicit VideoFrameGenerator(VideoAsset asset) : asset_(std::move(asset)) {}
  void join();

  VideoAsset asset_;
  std::thread worker_;
  std::shared_ptr<std::atomic<bool>> cancelled_;
  uint64_t generation_ = 0;
};

}  // namespace platform::media
