#pragma once
// The camera, stood in for: a desktop has none the app could scan with, so
// the pictures "seen" come from a frame source: a test sets its own, and
// without one the picture file named by the configuration's
// "camera.imageFile" is read at every capture (none: no camera). Main loop.

#include <functional>
#include <memory>

namespace platform::ui {
class Image;
}

namespace platform::media {

class CaptureDevice {
 public:
  using FrameSource = std::function<std::shared_ptr<ui::Image>()>;

  static CaptureDevice& shared();
  // Null goes back to the configured file.
  void setFrameSource(FrameSource source) { source_ = std::move(source); }
  bool isAvailable() const;
  // What the camera sees now, or null.
  std::shared_ptr<ui::Image> captureFrame() const;

 private:
  FrameSource source_;
};

}  // namespace platform::media
