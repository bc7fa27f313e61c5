#pragma once
// The profiles' route (ports/KWProfileRoutes.h): a user's
// profile pushed on the front-most navigation controller, the own one
// without a fetch, another user's after a fresh fetch of their full
// information (the UI manager's user sources).

#include <memory>

namespace tolvan {

class KWClientStream;
class KWRoutes;

void kwAddProfileRoutes(KWRoutes& routes, const std::weak_ptr<KWClientStream>& hub);

}  // namespace tolvan
