#pragma once
// The live channels as the app assembles them (hub/KWFeature.h; this
// folder's README).

#include "hub/KWFeature.h"

namespace tolvan {

class KWLiveFeature : public KWFeature {
 public:
  std::string_view name() const override { return "live"; }
  // KWTVManager with KWLiveManagerBinding's hooks, and the emoticon manager
  // with the live manager's region emoji list (KWLiveKeyboardServices), so
  // it listens for that list from the first session on.
  void addManagers(KWManagerRegistry& managers) override;
  // The ports the live screens declare: KWTVChannelPageServices
  // (live/channel), KWTVChatServicesMaker (live/channel/screens, each window's
  // chat tab) and KWTVGiftServices (live/gifts).
  void install(const KWFeatureContext& context) override;
};

}  // namespace tolvan
