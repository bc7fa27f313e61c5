#pragma once
// The routes of the media screens (shell/KWRoutes.h) that other features'
// screens open: the media feature's module (media/module) registers them.

#include <string>

#include "hub/KWRoute.h"

namespace tolvan {

// The signed-in user's own QR code.
inline constexpr KWRoute<KWNoParams> kKWMyQRCodeRoute{"media/myQRCode"};
// The full-screen viewer of a picture address, pushed ({"url": text} from outside).
struct KWImageViewerParams {
  std::string url;
};
inline constexpr KWRoute<KWImageViewerParams> kKWImageViewerRoute{"media/imageViewer"};

}  // namespace tolvan
