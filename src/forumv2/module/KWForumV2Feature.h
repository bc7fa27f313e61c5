#pragma once
// The newer forum as the app assembles it (see hub/KWFeature.h): its
// manager with the hooks of KWForumV2ManagerBinding, its ports and the
// portal's view.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "hub/KWFeature.h"

namespace tolvan {

class ForumV2Opts;
struct KWGameConfig;

// The Forum V2 options of a portal game: its configuration must have a
// "ForumV2" tab (also inside a "Tabs" tab); the forum id is that tab's
// "forum" "forumID" when it names one, else the deployment's
// "forumV2.portalForums" entry for the game. Ids that are not whole numbers
// of their width give none.
std::shared_ptr<ForumV2Opts> kwForumV2PortalOpts(const std::optional<KWGameConfig>& portalConfig,
                                                 const nlohmann::json* configuredForums, uint32_t gameID);

class KWForumV2Feature : public KWFeature {
 public:
  std::string_view name() const override { return "forumv2"; }
  // ForumV2Manager with the login manager's forum session key, the test
  // servers switch, the signed-in user's picture storage and the uploads.
  void addManagers(KWManagerRegistry& managers) override;
  // The forum's navigation (KWForumV2Navigation, whose write buttons open
  // the Forum V2 editor), the editors' entry points (KWForumV2EditorNavigation,
  // also as the script bridge's KWJSBridgeForumV2Editing) and what the editor
  // opens (ForumV2EditorServices), and the older code's adaptor
  // (KWForumV2Adaptor, routed by the portal on show) as the comment lists'
  // KWCommentForumThreads, as ports, and the native
  // view "KWForumV2" of the portal's game (none without a Forum V2 tab). Both
  // read the game's portal configuration from KWGamePortalConfigs.
  void install(const KWFeatureContext& context) override;
};

}  // namespace tolvan
