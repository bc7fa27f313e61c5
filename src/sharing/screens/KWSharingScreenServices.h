#pragma once
// What the share screens reach in the hub: the session's share manager, the
// QR code manager's picture of the app's own link, and the live manager's
// channel links. The app's assembly installs them; tests install their own.
// A missing hook shares nothing (and the QR square stays empty).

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

  static const KWSharingScreenServices& current();
  static void install(KWSharingScreenServices services);
};

}  // namespace tolvan
