#pragma once
// The comment notification screens as the app assembles them: the route
// "comments/notifications" ({"gameID"}) and the screens' services.

#include "comments/KWCommentRoutes.h"
#include "hub/KWFeature.h"

namespace tolvan {

class KWCommentInboxFeature : public KWFeature {
 public:
  // A signed-in user's notifications: a guest is offered the login.
  static constexpr const char* kNotifRoute = kKWCommentNotifRoute;
  // The comment screens' reply list ({"threadID", "commentID"}).
  static constexpr const char* kReplyListRoute = kKWCommentReplyListRoute;
  std::string_view name() const override { return "comments.inbox"; }
  void install(const KWFeatureContext& context) override;
};

}  // namespace tolvan
