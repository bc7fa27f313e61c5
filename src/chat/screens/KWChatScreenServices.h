#pragma once
// What the conversation screen asks of the layers around it: the chat
// engine (send, resend, remove, typing, drafts, the active chat and read
// marks, the chat's pictures), the people it shows (discussions, clans), the
// events that end a conversation, and the navigation it starts (web pages,
// the forward flow, the image picker). The app's assembly installs them over
// the hub; tests install their own. A missing hook does nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chat/KWMessageElement.h"
#include "rx/Signal.h"
#include "rx/Unit.h"
#include "store/KWChatObjectID.h"

namespace platform::ui {
class Image;
class ViewController;
}  // namespace platform::ui

namespace tolvan {

class KWChatVM;
class KWEmoticonManager;
class KWMessageElementVM;
class KWMessageVM;

// A typing report of somebody in a chat.
struct KWChatTypingStatus {
  uint32_t sessionType = 0;
  uint64_t sessionID = 0;
  uint64_t fromUserID = 0;
  bool typing = false;
};

// What the title shows of a discussion or a clan.
struct KWChatGroupInfo {
  std::string displayName;  // empty: no name of its own
  uint64_t memberCount = 0;
  bool isCurrentUserMember = true;
};

struct KWChatScreenServices {
  using Draft = std::vector<KWRichTextRun>;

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
  std::function<void(const KWChatObjectID&)> updateToLatestForChat;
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
  std::function<std::shared_ptr<KWEmoticonManager>()> emoticonManager;

  // --- navigation ---
  // An http(s) address in the in-app web page.
  std::function<void(const std::string& url)> openWebPage;
  // One of the app's own links, as if it came from outside.
  std::function<void(const std::string& url)> openDeepLink;
  // Opens the chosen chat and asks there to confirm sending the element.
  std::function<void(const std::shared_ptr<KWChatVM>&, const KWMessageElement&)> openChatWithForwardedElement;
  // Up to `limit` pictures picked by the user, each handed over as it arrives.
  std::function<void(uint32_t limit, std::function<void(std::shared_ptr<platform::ui::Image>)>)> pickImages;
  // The photo library's save; the callback says whether it worked.
  std::function<void(std::shared_ptr<platform::ui::Image>, std::function<void(bool)>)> saveImageToPhotos;

  static const KWChatScreenServices& current();
  static void install(KWChatScreenServices services);
};

}  // namespace tolvan
