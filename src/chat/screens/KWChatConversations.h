#pragma once
// What a conversation (the conversation screen, the system chat, the
// picture viewer) asks of the chat engine: sending, resending and removing
// messages, typing reports, drafts, the active chat and its read mark,
// request answers, the chat's pictures, and the engine's typing, deleted
// and updated chats. A port the chat feature's module implements over its
// hub's chat manager, history pager and image sender (a clan chat's picture
// goes to the clan chats), which it holds weakly: nothing once the hub has
// gone (a request answers the wrong-session error or completes).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/foundation/Disposable.h"
#include "platform/ui/Forward.h"
#include "protocol/body/KWMessageElement.h"
#include "rx/Signal.h"
#include "rx/Unit.h"
#include "store/KWChatObjectID.h"

namespace tolvan {

class KWMessageElementVM;
class KWMessageVM;
class MoxChat;

// A typing report of somebody in a chat.
struct KWChatTypingStatus {
  uint32_t sessionType = 0;
  uint64_t sessionID = 0;
  uint64_t fromUserID = 0;
  bool typing = false;
};

class KWChatConversations {
 public:
  using Draft = std::vector<KWRichTextRun>;
  virtual ~KWChatConversations() = default;

  virtual void sendMessageElement(const KWMessageElement& element, const KWChatObjectID& chat) = 0;
  virtual void sendImage(std::shared_ptr<platform::ui::Image> image, const KWChatObjectID& chat) = 0;
  virtual void resendMessage(const std::shared_ptr<KWMessageVM>& message) = 0;
  virtual void removeMessage(const std::shared_ptr<KWMessageVM>& message) = 0;
  virtual void typing(bool typing, const KWChatObjectID& chat) = 0;
  virtual std::optional<Draft> draftForChat(const KWChatObjectID& chat) = 0;
  // An empty draft removes the chat's draft.
  virtual void saveDraft(const Draft& draft, const KWChatObjectID& chat) = 0;
  virtual void chatBecomesActive(const KWChatObjectID& chat) = 0;
  virtual void chatBecomesInactive() = 0;
  virtual rx::Signal<rx::Unit> updateToLatestForChat(const KWChatObjectID& chat) = 0;
  virtual rx::Signal<rx::Unit> processMessageRequest(const std::shared_ptr<KWMessageElementVM>& element,
                                                     bool accepted) = 0;
  // The chat's picture elements, oldest first.
  virtual std::vector<std::shared_ptr<KWMessageElementVM>> imageMessagesForChat(
      const KWChatObjectID& chat) = 0;
  virtual rx::Signal<KWChatTypingStatus> typingStatus() = 0;
  virtual rx::Signal<std::vector<KWChatObjectID>> deletedChats() = 0;
  // Calls back with the stored chats each save updated, until the
  // subscription ends.
  virtual platform::Subscription observeUpdatedChats(
      std::function<void(const std::vector<MoxChat>&)> apply) = 0;
};

}  // namespace tolvan
