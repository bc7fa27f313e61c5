#pragma once
// The messenger's chats as the app assembles them (see hub/KWFeature.h and
// this folder's README).

#include "hub/KWFeature.h"

namespace tolvan {

class KWChatFeature : public KWFeature {
 public:
  std::string_view name() const override { return "chat"; }
  // KWChatManager with the chats red dot, the clan chats it hands on and the
  // body codec's services; KWSearchManager over that chat manager's lists.
  void addManagers(KWManagerRegistry& managers) override;
  // The ports of the chat screens (the message list's, the conversation's,
  // KWChatListServices), the rich-text view's emoticon URLs and the login
  // manager's messenger limits (KWMessengerLimitsBinding).
  void install(const KWFeatureContext& context) override;
};

}  // namespace tolvan
