#pragma once
// The comment notification screens as the app assembles them: the route
// "comments/notifications" ({"gameID"}) and the screens' services.

#include "hub/KWFeature.h"

namespace tolvan {

class KWCommentInboxFeature : public KWFeature {
 public:
  static constexpr const char* kNotifRoute = "comments/notifications";
  // The comment screens' reply list ({"threadID", "commentID"}).
  static constexpr const char* kReplyListRoute = "comments/replies";
  std::string_view name() const override { return "comments.inbox"; }
  void install(const KWFeatureContext& context) override;
};

}  // namespace tolvan
