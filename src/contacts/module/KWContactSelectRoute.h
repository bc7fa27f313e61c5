#pragma once
// The contact picker's route (kKWContactSelectRoute of
// contacts/screens/KWContactsRoutes.h): the picker in a navigation
// controller over the front-most screen, answering with the chosen ids.

#include <memory>

namespace tolvan {

class KWClientStream;
class KWRoutes;

void kwAddContactSelectRoute(KWRoutes& routes, const std::weak_ptr<KWClientStream>& hub);

}  // namespace tolvan
