#pragma once
// The routes of the media screens (shell/KWRoutes.h) that other features'
// screens open: the media feature's module (media/module) registers them.

namespace tolvan {

// The signed-in user's own QR code (no params).
inline constexpr const char* kKWMyQRCodeRoute = "media/myQRCode";

}  // namespace tolvan
