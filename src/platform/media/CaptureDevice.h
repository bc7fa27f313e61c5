#pragma once
// The camera, stood in for: a desktop has none the app could scan with, so
// the pictures "seen" come from a frame source: a test sets its own, and
// without one the picture file named by the configuration's
// "camera.imageFile" is read at every capture (none: no camera). Main loop.
//
// Access to the camera has the phone's states (the same numbers as the
// photo library's): not determined until asked; the prompt asks the person
// through the prompter the app installs, or without one gives the answer a
// test set (granted unless told otherwise).

#include <atomic>
#include <functional>
#include <memory>

namespace platform::ui {
class Image;
}

namespace platform::media {

enum class CaptureAuthorizationStatus : int { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };

class CaptureDevice {
 public:
  using FrameSource = std::function<std::shared_ptr<ui::Image>()>;
  using Prompter = std::function<void(std::function<void(bool granted)> answer)>;

  CaptureAuthorizationStatus authorizationStatus() const { return status_.load(); }
  void setAuthorizationStatus(CaptureAuthorizationStatus s) { status_ = s; }
  void setPromptAnswer(bool granted) { promptAnswer_ = granted; }
  void setPrompter(Prompter prompter) { prompter_ = std::move(prompter); }
  // Asks for access (not determined: the answer becomes the state);
  // `completion` gets whether access was granted, on the main loop, once.
  void requestAccess(std::function<void(bool granted)> completion);

  static CaptureDevice& shared();
  // Null goes back to the configured file.
  void setFrameSource(FrameSource source) { source_ = std::move(source); }
  bool isAvailable() const;
  // What the camera sees now, or null.
  std::shared_ptr<ui::Image> captureFrame() const;

 private:
  FrameSource source_;
  std::atomic<CaptureAuthorizationStatus> status_{CaptureAuthorizationStatus::NotDetermined};
  std::atomic<bool> promptAnswer_{true};
  Prompter prompter_;
};

}  // namespace platform::media
