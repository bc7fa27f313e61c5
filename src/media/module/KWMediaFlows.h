#pragma once
// The media flows as routes (media/screens/KWMediaRoutes.h): the camera
// stand-in, the crop-to-size screen, the image editor and the full-screen
// picture (the picker and the image review list are the forum's screens,
// whose module registers their routes). Each flow builds its screens when
// subscribed, removes them before it answers, and keeps the delegate
// adapter of its screen in the UI manager's proxy delegates (the screens
// hold their delegates weakly) until the flow ends or its subscriber lets
// go, whichever comes first.

#include <memory>

namespace tolvan {

class KWClientStream;
class KWRoutes;

void kwAddMediaFlowRoutes(KWRoutes& routes, const std::weak_ptr<KWClientStream>& hub);

}  // namespace tolvan
