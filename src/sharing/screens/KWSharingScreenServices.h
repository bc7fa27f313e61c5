#pragma once
// The port through which the share screens reach the hub's managers they
// show: the session's share manager, the QR code manager's picture of the
// app's own link, and the live manager's channel links. The sharing
// feature's module implements it on each hub (sharing/module), and a screen
// asks its context for it (a debug build stops when none is provided).

#include <memory>

#include "rx/Signal.h"

namespace platform::ui {
class Image;
}

namespace tolvan {

class KWShareManager;
class KWTVManager;

class KWSharingScreenServices {
 public:
  virtual ~KWSharingScreenServices() = default;
  // Null once the hub is gone (nothing is shared then).
  virtual std::shared_ptr<KWShareManager> shareManager() = 0;
  // One picture, then completion; fails when no code can be made.
  virtual rx::Signal<std::shared_ptr<platform::ui::Image>> appQRCode() = 0;
  // Null once the hub is gone.
  virtual std::shared_ptr<KWTVManager> liveManager() = 0;
};

}  // namespace tolvan
