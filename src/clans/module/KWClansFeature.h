#pragma once
// The clans as the app assembles them (see hub/KWFeature.h and this
// folder's README).

#include "hub/KWFeature.h"

namespace tolvan {

class KWClansFeature : public KWFeature {
 public:
  std::string_view name() const override { return "clans"; }
  // KWClanChatManager with its message reader: the chat manager's codec
  // and the emoticon manager's kinds.
  void addManagers(KWManagerRegistry& managers) override;
  // The clan chats' list and options on the chat feature's ports.
  void install(const KWFeatureContext& context) override;
};

}  // namespace tolvan
