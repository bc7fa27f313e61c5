#pragma once
// The messenger's chats as the app assembles them (see hub/KWFeature.h and
// this folder's README).

#include "hub/KWFeature.h"

namespace tolvan {

class KWChatFeature : public KWFeature {
 public:
  std::string_view name() const override { return "chat"; }
  // KWChatManager with the chats red dot, the clan chats it hands on and the
  // body codec's services.
  void addManagerMakers(KWManagerMakers& makers) override;
  // The rich-text view's emoticon URLs.
  void install(const KWFeatureContext& context) override;
};

}  // namespace tolvan
