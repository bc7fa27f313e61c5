#pragma once
// The video channel as the app assembles it (see hub/KWFeature.h and this
// folder's README, the template every feature module follows).

#include "hub/KWFeature.h"

namespace tolvan {

class KWVideoChannelFeature : public KWFeature {
 public:
  std::string_view name() const override { return "videochannel"; }
  // KWZeltManager with the login manager's manual logins (reminders are armed
  // again at each) and the UI manager's full-screen video player.
  void addManagers(KWManagerRegistry& managers) override;
  // The ports KWTVChannelVODDetailSource (live/pip) and KWVideoSiteStreams
  // (media/model/ports: the forums' video-site links), the route of an
  // opened schedule reminder ("videochannel/reminder") and the native view
  // "KWZelt" of the portal page.
  void install(const KWFeatureContext& context) override;
};

}  // namespace tolvan
