#pragma once
// What the picture-in-picture window reaches in the rest of the app (the
// port KWTVPIPEnvironment, declared by live/pip), bound to the hub: the
// session's live manager, the user's accepted mobile-data alert, the UI
// manager's front-most screen and stack, the status-bar notifications and
// the analytics service, which gets the window's viewing record.

#include <memory>

namespace tolvan {

class KWClientStream;
struct KWTVPIPEnvironment;

std::shared_ptr<KWTVPIPEnvironment> makePIPEnvironment(const std::weak_ptr<KWClientStream>& hub);

}  // namespace tolvan
