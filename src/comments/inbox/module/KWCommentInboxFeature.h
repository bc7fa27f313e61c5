#pragma once
// The comment notification screens as the app assembles them: the route
// kKWCommentNotifRoute (a signed-in user's notifications; a guest is
// offered the login) and the screens' services.

#include "hub/KWFeature.h"
#include "ports/KWCommentRoutes.h"

namespace tolvan {

class KWCommentInboxFeature : public KWFeature {
 public:
  std::string_view name() const override { return "comments.inbox"; }
  void install(const KWFeatureContext& context) override;
};

}  // namespace tolvan
