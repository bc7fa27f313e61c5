#pragma once
// What the system chat screen and the chat picker reach beyond the chat
// engine's records: the chat manager's active chat, read marks, request
// answers and sending; the store's chat, user and discussion changes; the
// clan chats; the in-app web page. The app's assembly
// installs them; a missing hook does nothing (a request answers with an
// error, a list is empty).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/foundation/Disposable.h"
#include "rx/Signal.h"
#include "rx/Unit.h"
#include "store/KWChatObjectID.h"

namespace platform {
class URL;
}

namespace tolvan {

class KWChatVM;
class KWMessageElementVM;
struct KWMessageElement;
class MoxChat;

// A discussion or clan as the picker shows and searches it.
struct KWChatSelectGroup {
  uint64_t id = 0;
  std::string name;
};

struct KWChatScreenServices {
  using Nil = rx::Signal<rx::Unit>;
  using ChatSignal = rx::Signal<std::shared_ptr<KWChatVM>>;

  // --- the chat manager -------------------------------------------------------------
  std::function<void(const KWChatObjectID&)> chatBecomesActive;
  std::function<void()> chatBecomesInactive;
  std::function<Nil(const KWChatObjectID&)> updateToLatestForChat;
  std::function<Nil(const std::shared_ptr<KWMessageElementVM>&, bool accepted)> processMessageRequest;
  std::function<void(const KWMessageElement&, const KWChatObjectID&)> sendMessageElement;
  // The system chat of the signed-in user (null before one is stored).
  std::function<std::shared_ptr<KWChatVM>()> systemChat;
  // Shown buddy and discussion chats, and the clan chats, each newest first.
  std::function<std::vector<std::shared_ptr<KWChatVM>>()> nonSystemChats;
  std::function<std::vector<std::shared_ptr<KWChatVM>>()> clanChats;
  std::function<ChatSignal(const std::set<uint64_t>& userIDs)> getOrCreateChatVMWithUserIDSet;
  std::function<ChatSignal(const KWChatObjectID&)> getOrCreateChatWithChatID;

  // --- records the picker shows -----------------------------------------------------
  std::function<std::optional<KWChatSelectGroup>(uint64_t discussionID)> discussion;
  std::function<std::optional<KWChatSelectGroup>(uint64_t clanID)> clan;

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

  // --- the web page ------------------------------------------------------------------
  std::function<Nil(const platform::URL&)> openWebPageFromChat;

  static const KWChatScreenServices& current();
  static void install(KWChatScreenServices services);
};

}  // namespace tolvan
