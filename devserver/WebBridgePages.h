#pragma once
// The publisher's pages that drive the app's script bridge and web caches:
// "/bridge" (linked from "/news") with one button per flow (share a text
// into a chat, send demo2 a screenshot and a line, pick contacts, check and
// add a buddy, a native alert whose buttons call back into the page, a
// clip in the picture-in-picture window with its thread's comments under it
// (DemoClipComments.h; the clip is named on loopback, where the app reaches
// the devserver), pick two buddies with demo2), each reply shown on the page,
// and the demo photograph beside the heading, which a tap opens full screen
// ("open_image_modal");
// "/cache/page", whose body changes with every load (a count of loads);
// static files under "/cache/static/" (one marked private); and
// "/cache/preload", which tells the app through the bridge that it has
// loaded ("end_loading"). The sites registry lists "/cache/" with page
// caching in mode "reloadIfNotEqual" and its static-file pattern.

namespace devserver {

class DevServer;

class WebBridgePages {
 public:
  static constexpr const char* kBridgeTitle = "Tolvan Bridge";
  static void install(DevServer& server);
};

}  // namespace devserver
