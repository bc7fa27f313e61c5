#pragma once
// The port through which the share screens reach the hub's managers they
// show: the session's share manager, the QR code manager's picture of the
// app's own link, and the live manager's channel links. The sharing
// feature's module provides it on each hub (sharing/module), and a screen
// asks its context for it. A missing entry shares nothing (and the QR square
// stays empty).

#include <functional>
#include <memory>

#include "rx/Signal.h"

namespace platform::ui {
class Image;
}

namespace tolvan {

class KWShareManager;
class KWTVManager;

struct KWSharingScreenServices {
  std::function<std::shared_ptr<KWShareManager>()> shareManager;
  // One picture, then completion; fails when no code can be made.
  std::function<rx::Signal<std::shared_ptr<platform::ui::Image>>()> appQRCode;
  std::function<std::shared_ptr<KWTVManager>()> liveManager;
};

}  // namespace tolvan
