#pragma once
// What the chat manager hands on for clan chats (type 6), which live outside
// the messenger store in the clan subsystem above it. The assembly binds the
// session's clan chat manager through the chat manager's hooks.

#include <cstddef>
#include <memory>
#include <string>

#include "chat/KWMessageElement.h"
#include "store/KWChatObjectID.h"
#include "store/KWMessageObjectID.h"

namespace tolvan {

class KWMessageVM;

class KWClanChatForwarding {
 public:
  virtual ~KWClanChatForwarding() = default;
  virtual void sendTextMessage(const std::string& text, const KWChatObjectID& chat) = 0;
  virtual void sendMessageElement(const KWMessageElement& element, const KWChatObjectID& chat) = 0;
  virtual void resendMessage(const std::shared_ptr<KWMessageVM>& message) = 0;
  virtual void removeMessage(const std::shared_ptr<KWMessageVM>& message) = 0;
  virtual void chatBecomesActive(const KWChatObjectID& chat) = 0;
  virtual void chatBecomesInactive() = 0;
  virtual void updateAllToLatest() = 0;
  virtual void updateToLatestForChat(const KWChatObjectID& chat) = 0;
  virtual void updateToLatestReadToMessage(const KWMessageObjectID& id) = 0;
  virtual void removeChatFromChatList(const KWChatObjectID& chat) = 0;
  virtual void unhideChatIfNeeded(const KWChatObjectID& chat) = 0;
  virtual size_t unreadChatCount() const = 0;
};

}  // namespace tolvan
