/*
 * Publishes one navigation object, built on the hub, as the port that opens the forum's reply
 * screens.
 */
#include "forumv2/module/KWForumV2ReplyFeature.h"

#include "forumv2/reply/KWForumV2ReplyNavigation.h"
#include "hub/KWPorts.h"

namespace tolvan {

void KWForumV2ReplyFeature::install(const KWFeatureContext& context) {
  context.ports.provide<KWJSBridgeForumV2Replies>(std::make_shared<KWForumV2ReplyNavigation>(context.hub));
}

}  // namespace tolvan
