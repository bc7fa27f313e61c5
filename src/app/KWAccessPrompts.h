#pragma once
// The desktop's answer to the phone's access prompts: when the app first
// asks for the photo library or the camera, an alert on the front-most
// screen lets the person allow or refuse, and the answer becomes the
// platform's state (kept for later starts). The app delegate installs them
// at launch, so every run of the app, and every walkthrough, asks as a
// fresh desktop does; unit tests without a launched app give the answer
// they set instead.

#include <cstdint>
#include <memory>

namespace tolvan {

class KWClientStream;

class KWAccessPrompts {
 public:
  // A screen on its way in or out takes no alert: the question waits for
  // the front-most screen to settle, checking this often, and after
  // kGiveUpAfterTries tries without one says nobody was asked (nothing is decided).
  static constexpr int kRetryMilliseconds = 100;
  static constexpr int kGiveUpAfterTries = 100;

  // Asks over `hub`'s front-most screen from now on; releasing the handle
  // takes the prompts away again (unless others were installed since).
  static std::shared_ptr<KWAccessPrompts> install(std::weak_ptr<KWClientStream> hub);
  ~KWAccessPrompts();

  explicit KWAccessPrompts(uint64_t generation) : generation_(generation) {}

 private:
  uint64_t generation_;
};

}  // namespace tolvan
