#pragma once
// The clan chats (type 6), which live outside the messenger store in the
// clan subsystem above the chat engine: what the chat manager hands on to
// them, what the chats list and the conversation read of them, and what the
// sharing and the badges ask of them. The session's clan
// chat manager implements it and the clans' module provides it on the hub.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Forward.h"
#include "protocol/body/KWMessageElement.h"
#include "rx/Signal.h"
#include "rx/Unit.h"
#include "store/KWChatObjectID.h"
#include "store/KWMessageObjectID.h"

namespace tolvan {

class KWClanChatVM;
class KWMessageVM;
struct KWGameShareItem;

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
  // A game share sent to a clan chat: one value once it is sent.
  virtual rx::Signal<rx::Unit> shareGameItem(const KWGameShareItem& item, const KWChatObjectID& chat) = 0;
  // Each clan message as it arrives (they stay out of the messenger store).
  virtual rx::Signal<std::shared_ptr<KWMessageVM>> didReceiveNewClanMessage() const = 0;
  // The session's clan chats, each change of their list and each chat whose
  // newest message changed.
  virtual std::vector<std::shared_ptr<KWClanChatVM>> clanChatArr() const = 0;
  // The clan's chat, made when none is kept for it yet.
  virtual std::shared_ptr<KWClanChatVM> getOrCreateClanChatVMForChatID(const KWChatObjectID& chat) = 0;
  virtual rx::Signal<rx::Unit> didUpdateChatList() const = 0;
  virtual rx::Signal<KWChatObjectID> didUpdateLatestMessage() const = 0;
  virtual void sendImage(std::shared_ptr<platform::ui::Image> image, const KWChatObjectID& chat) = 0;
};

}  // namespace tolvan
