#pragma once
// The newer forum's post actions dialog and reply composer as the app
// assembles them (see hub/KWFeature.h): their entry points
// (KWForumV2ReplyNavigation) as the bridge's port KWJSBridgeForumV2Replies,
// which the script bridge's flow operations call when a forum page asks.

#include "hub/KWFeature.h"

namespace tolvan {

class KWForumV2ReplyFeature : public KWFeature {
 public:
  std::string_view name() const override { return "forumv2.reply"; }
  void install(const KWFeatureContext& context) override;
};

}  // namespace tolvan
