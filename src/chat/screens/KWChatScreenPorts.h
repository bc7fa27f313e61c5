#pragma once
// What the chat's own screens take from their context when they are made:
// the chat engine's port (`KWChatScreenServices`) and the context itself,
// whose ports their message lists, rows and cells read (the users, texts,
// pictures, emoticons and sources of the message list). A screen inherits
// it privately and reads them through `services()` and `listContext()`.

#include <memory>

#include "hub/KWScreenContext.h"

namespace tolvan {

struct KWChatScreenServices;

class KWChatScreenPorts {
 protected:
  explicit KWChatScreenPorts(const KWScreenContext& context);

  const KWChatScreenServices& services() const { return *chatServices_; }
  const KWScreenContext& listContext() const { return listContext_; }

  std::shared_ptr<const KWChatScreenServices> chatServices_;
  KWScreenContext listContext_;
};

}  // namespace tolvan
