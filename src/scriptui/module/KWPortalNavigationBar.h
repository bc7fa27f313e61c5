#pragma once
// What the portal page's bar shows and does for its hub: the chat red dot
// ("com.tolvan.reddot.chat") from the session's red-dot manager, refreshed on
// the bus's red-dot store changes, and the chat button through the UI
// manager's navigateToChat (a guest gets the login instead).

#include <memory>

#include "ui/screens/KWThemedNavigationBar.h"

namespace tolvan {

class KWClientStream;

KWThemedNavigationBarServices kwPortalNavigationBarServices(std::weak_ptr<KWClientStream> hub);

}  // namespace tolvan
