#pragma once
// The two ports the chat's own screens read: the chat engine's
// (`KWChatScreenServices`) and the message list's (`KWMessageListServices`),
// taken once from the screen's context when the screen is made. A screen
// inherits it privately and reads them through `services()` and `list()`.

#include <memory>

namespace tolvan {

class KWScreenContext;
struct KWChatScreenServices;
struct KWMessageListServices;

class KWChatScreenPorts {
 protected:
  explicit KWChatScreenPorts(const KWScreenContext& context);

  const KWChatScreenServices& services() const { return *chatServices_; }
  const KWMessageListServices& list() const { return *listServices_; }

  std::shared_ptr<const KWChatScreenServices> chatServices_;
  std::shared_ptr<const KWMessageListServices> listServices_;
};

}  // namespace tolvan
