#pragma once
// Stand-in of a live channel's share sheet until the sharing screens build
// it: the stream screen's share button presents it over the front-most
// screen, with the orientation it started in and the channel.

#include <cstdint>
#include <memory>

#include "ui/placeholders/KWPlaceholderViewController.h"

namespace tolvan {

class KWStreamShareViewController : public KWPlaceholderViewController {
 public:
  KWStreamShareViewController(int64_t startingOrientation, uint64_t channelID)
      : KWPlaceholderViewController("KWStreamShareViewController", "Share"),
        startingOrientation_(startingOrientation),
        channelID_(channelID) {}
  int64_t startingOrientation() const { return startingOrientation_; }
  uint64_t channelID() const { return channelID_; }
  // The screen to come back to (held weakly).
  void setVcToReturnTo(std::weak_ptr<platform::ui::ViewController> vc) { vcToReturnTo_ = std::move(vc); }
  std::shared_ptr<platform::ui::ViewController> vcToReturnTo() const { return vcToReturnTo_.lock(); }

 private:
  int64_t startingOrientation_;
  uint64_t channelID_;
  std::weak_ptr<platform::ui::ViewController> vcToReturnTo_;
};

}  // namespace tolvan
