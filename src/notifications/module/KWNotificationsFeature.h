#pragma once
// The notifications as the app assembles them (hub/KWFeature.h; this
// folder's README).

#include "hub/KWFeature.h"

namespace tolvan {

class KWNotificationsFeature : public KWFeature {
 public:
  std::string_view name() const override { return "notifications"; }
  // KWBadgePushManager with KWBadgePushBinding's environment, made again
  // with every session.
  void addManagers(KWManagerRegistry& managers) override;
};

}  // namespace tolvan
