#pragma once
// The camera, stood in for: a desktop has none the app could scan with, so
// the pictures "seen" come from a frame source: a test sets its own, and
// without one the configuration names picture files (none: no camera).
// "camera.imageFiles" is what a person points the camera at in turn once it
// starts running: each picture for "camera.secondsPerImage" seconds of the
// platform clock (3 unless set), the last one until the camera stops (make
// run: the room, then demo2's QR card, so the scanner shows a picture and
// its album button before the code comes into view). "camera.imageFile" is
// one picture all the time. A file is read at every capture. Main loop.
//
// Access to the camera has the phone's states (the same numbers as the
// photo library's), kept with the person's other answers
// (platform::PrivacyAccess: an answer holds for later starts): not
// determined until asked; the prompt asks the person through the prompter
// the app installs, or without one gives the answer a test set (granted
// unless told otherwise).

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "platform/ui/Forward.h"

namespace platform::media {

enum class CaptureAuthorizationStatus : int { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };

class CaptureDevice {
 public:
  using FrameSource = std::function<std::shared_ptr<ui::Image>()>;
  // Asks the person; nullopt: nobody could be asked (nothing is decided).
  using Prompter = std::function<void(std::function<void(std::optional<bool> granted)> answer)>;

  CaptureAuthorizationStatus authorizationStatus() const;
  // The privacy settings and tests set the state directly.
  void setAuthorizationStatus(CaptureAuthorizationStatus s);
  void setPromptAnswer(bool granted) { promptAnswer_ = granted; }
  void setPrompter(Prompter prompter) { prompter_ = std::move(prompter); }
  // Asks for access (not determined: the answer becomes the state);
  // `completion` gets whether access was granted, on the main loop, once.
  void requestAccess(std::function<void(bool granted)> completion);

  static CaptureDevice& shared();
  // Null goes back to the configured file.
  void setFrameSource(FrameSource source) { source_ = std::move(source); }
  bool isAvailable() const;
  // The camera starts looking (the scanner's session starts): the pictures
  // it is pointed at begin again from the first.
  void startRunning();
  // What the camera sees now, or null.
  std::shared_ptr<ui::Image> captureFrame() const;

 private:
  FrameSource source_;
  std::chrono::steady_clock::time_point runningSince_{};
  std::atomic<bool> promptAnswer_{true};
  Prompter prompter_;
};

}  // namespace platform::media
