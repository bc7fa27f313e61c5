#pragma once
// What the chat screens (the conversation, the system chat, the chat picker)
// ask of the layers around them: the chat engine (send, resend, remove,
// typing, drafts, the active chat and read marks, request answers, the
// chat's pictures, the chat lists), the people they show (discussions,
// clans), the store's changes, the events that end a conversation, and the
// navigation they start (web pages, the forward flow, the image picker). A
// port of the hub (hub/KWPorts.h): the assembly provides it over its hub and
// the screens read it from the context they are made with, so two hubs side
// by side each show their own chats; tests provide their own. A hook the
// provider leaves unset does nothing (a request answers with an error, a
// list is empty).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/foundation/Disposable.h"
#include "platform/ui/Forward.h"
#include "protocol/body/KWMessageElement.h"
#include "rx/Signal.h"
#include "rx/Unit.h"
#include "store/KWChatObjectID.h"

namespace platform {
class URL;
}
namespace tolvan {

class KWChatVM;
class KWEmoticonManager;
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

// What the title and the chat picker show of a discussion or a clan.
struct KWChatGroupInfo {
  std::string displayName;  // empty: no name of its own
  std::string shownName;    // as lists show it: its own name, else one made of its members
  uint64_t memberCount = 0;
  bool isCurrentUserMember = true;
};

struct KWChatScreenServices {
  using Draft = std::vector<KWRichTextRun>;
  using Nil = rx::Signal<rx::Unit>;
  using ChatSignal = rx::Signal<std::shared_ptr<KWChatVM>>;

  // --- the engine ---
  std::function<void(const KWMessageElement&, const KWChatObjectID&)> sendMessageElement;
  std::function<void(std::shared_ptr<platform::ui::Image>, const KWChatObjectID&)> sendImage;
  std::function<void(const std::shared_ptr<KWMessageVM>&)> resendMessage;
  std::function<void(const std::shared_ptr<KWMessageVM>&)> removeMessage;
  std::function<void(bool typing, const KWChatObjectID&)> typing;
  std::function<std::optional<Draft>(const KWChatObjectID&)> draftForChat;
  // An empty draft removes the chat's draft.
  std::function<void(const Draft&, const KWChatObjectID&)> saveDraft;
  std::function<void(const KWChatObjectID&)> chatBecomesActive;
  std::function<void()> chatBecomesInactive;
  std::function<Nil(const KWChatObjectID&)> updateToLatestForChat;
  std::function<Nil(const std::shared_ptr<KWMessageElementVM>&, bool accepted)> processMessageRequest;
  // The system chat of the signed-in user (null before one is stored).
  std::function<std::shared_ptr<KWChatVM>()> systemChat;
  // Shown buddy and discussion chats, and the clan chats, each newest first.
  std::function<std::vector<std::shared_ptr<KWChatVM>>()> nonSystemChats;
  std::function<std::vector<std::shared_ptr<KWChatVM>>()> clanChats;
  std::function<ChatSignal(const std::set<uint64_t>& userIDs)> getOrCreateChatVMWithUserIDSet;
  std::function<ChatSignal(const KWChatObjectID&)> getOrCreateChatWithChatID;
  // The chat's picture elements, oldest first.
  std::function<std::vector<std::shared_ptr<KWMessageElementVM>>(const KWChatObjectID&)> imageMessagesForChat;
  std::function<rx::Signal<KWChatTypingStatus>()> typingStatus;
  std::function<rx::Signal<std::vector<KWChatObjectID>>()> deletedChats;
  // The search manager's recent-activity list.
  std::function<void(const KWChatObjectID&)> addActivityForChat;

  // --- the people ---
  std::function<std::optional<KWChatGroupInfo>(uint64_t discussionID)> discussion;
  std::function<std::optional<KWChatGroupInfo>(uint64_t clanID)> clan;
  // Ids of discussions whose record or membership changed, and of deleted ones.
  std::function<rx::Signal<std::vector<uint64_t>>()> updatedDiscussions;
  std::function<rx::Signal<std::vector<uint64_t>>()> deletedDiscussions;
  // The clan list changed (names, members).
  std::function<rx::Signal<rx::Unit>()> updatedClans;
  std::function<std::shared_ptr<KWEmoticonManager>()> emoticonManager;

  // --- changes (each call back until the subscription ends) ---------------------------
  // Stored chats that were updated.
  std::function<platform::Subscription(std::function<void(const std::vector<MoxChat>&)>)> observeUpdatedChats;
  // Anything that changes the picker's list: chats stored, deleted or
  // reordered, clan chats.
  std::function<platform::Subscription(std::function<void()>)> observeChatList;
  // Users or discussions updated (their ids), discussion members changed.
  std::function<platform::Subscription(std::function<void(const std::vector<uint64_t>&)>)>
      observeUpdatedUsers;
  std::function<platform::Subscription(std::function<void(const std::vector<uint64_t>&)>)>
      observeUpdatedDiscussions;
  // --- navigation ---
  // An http(s) address in the in-app web page.
  std::function<void(const std::string& url)> openWebPage;
  // A notification's link from the system chat: only an http(s) page opens.
  std::function<Nil(const platform::URL&)> openWebPageFromChat;
  // One of the app's own links, as if it came from outside.
  std::function<void(const std::string& url)> openDeepLink;
  // Opens the chosen chat and asks there to confirm sending the element.
  std::function<void(const std::shared_ptr<KWChatVM>&, const KWMessageElement&)> openChatWithForwardedElement;
  // Up to `limit` pictures picked by the user, each handed over as it arrives.
  std::function<void(uint32_t limit, std::function<void(std::shared_ptr<platform::ui::Image>)>)> pickImages;
  // The photo library's save; the callback says whether it worked.
  std::function<void(std::shared_ptr<platform::ui::Image>, std::function<void(bool)>)> saveImageToPhotos;
  // The options screen of the chat's type, given the chat (null for a type
  // without one).
  std::function<std::shared_ptr<platform::ui::ViewController>(const std::shared_ptr<KWChatVM>&)>
      chatSettingsScreen;
};

}  // namespace tolvan
