#pragma once
// The comment composers as the app assembles them: the composers' services
// port bound to the hub's UI, user and forum managers.

#include "hub/KWFeature.h"

namespace tolvan {

class KWCommentComposeFeature : public KWFeature {
 public:
  std::string_view name() const override { return "comments.compose"; }
  void install(const KWFeatureContext& context) override;
};

}  // namespace tolvan
