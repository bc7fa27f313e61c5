#pragma once
// The comments as the app assembles them (see hub/KWFeature.h and
// videochannel/module, the template every feature module follows).

#include "hub/KWFeature.h"

namespace tolvan {

class KWCommentsFeature : public KWFeature {
 public:
  std::string_view name() const override { return "comments"; }
  // KWCommentManager with its hooks: the game red dots, uploads to the file
  // server, the signed-in user's name, the portal's game and the test-server switch.
  void addManagers(KWManagerRegistry& managers) override;
  // The comment screens' services (KWCommentScreenServices) and the routes
  // of the comment list and the reply list (comments/KWCommentRoutes.h).
  void install(const KWFeatureContext& context) override;
};

}  // namespace tolvan
