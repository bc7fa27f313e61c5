#pragma once
// The comment notification screens as the app assembles them: the route
// of the comment navigation's notifications (KWUIStack::kCommentNotifRoute,
// {"gameID"}) and the screens' services.

#include "hub/KWFeature.h"

namespace tolvan {

class KWCommentInboxFeature : public KWFeature {
 public:
  std::string_view name() const override { return "comments.inbox"; }
  void install(const KWFeatureContext& context) override;
};

}  // namespace tolvan
