#pragma once
// The routes of the media screens that other subsystems navigate to (the
// media module registers them with the shell).

namespace tolvan {

// The signed-in user's own QR code (no params).
inline constexpr const char* kKWMyQRCodeRoute = "media/myQRCode";

}  // namespace tolvan
