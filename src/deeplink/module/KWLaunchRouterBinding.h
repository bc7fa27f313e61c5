#pragma once
// The launch router as the deep links' feature makes it: its delegate slots
// (deep link, game share, search, authorise, QR code, banner; the landing
// slot stays empty) bound to the session's managers that answer launch
// events, and its notification queue to the UI manager's. The router is
// made after the session's managers, again with every session.

#include <memory>

namespace tolvan {

class KWAppLaunchNavigationManager;
class KWManagerDeps;

// Of the router's registration, which uses the launch event takers
// (ports/KWLaunchEventTakers.h) and the search manager.
std::shared_ptr<KWAppLaunchNavigationManager> makeLaunchRouter(const KWManagerDeps& deps);

}  // namespace tolvan
