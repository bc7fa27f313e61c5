#pragma once
// The video channel's native view ("KWZelt") as the portal page shows it:
// a host view whose screen uses the hub's video channel manager, with the
// page's options (the configured video-site channel and game; the portal's
// tab bar kept free at the bottom); and the recorded-video detail pane.

#include <memory>

namespace platform::ui {
class View;
}

namespace tolvan {

class KWClientStream;

std::shared_ptr<platform::ui::View> makeZeltNativeView(const std::weak_ptr<KWClientStream>& hub);

// The recorded-video window's lower pane (the detail of a channel's
// recorded video) over the hub's live TV manager, session and navigation.
void installChannelVODDetail(KWClientStream& hub);

}  // namespace tolvan
