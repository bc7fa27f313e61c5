#pragma once
// The chat lists and lookups of the chat manager: store queries on the main
// context whose records come back as the caches' view models. A failed fetch
// reads as no result.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "chat/KWChatVM.h"
#include "platform/store/FetchRequest.h"
#include "store/KWChatObjectID.h"
#include "store/KWMessageObjectID.h"

namespace platform::store {
class ObjectContext;
}

namespace tolvan {

class KWChatVMCache;
class MoxChat;
class KWMessageVMCache;

// Shown, unblocked chats with a message, newest first (muted ones included).
platform::store::FetchRequest chatListSortedByTimeFetchRequest();
// Whether one stored chat passes that request's filter: the same rule, for a
// list that follows a changed record without reading the list again.
bool kwIsInChatList(const MoxChat& chat);

class KWChatLists : public KWMessageVMSource {
 public:
  KWChatLists(platform::store::ObjectContext& main, KWChatVMCache& chats, KWMessageVMCache& messages)
      : main_(main), chats_(chats), messages_(messages) {}

  std::vector<std::shared_ptr<KWChatVM>> chatListSortedByTime();
  std::vector<std::shared_ptr<KWChatVM>> nonSystemChatListSortedByTime();
  // The buddies' user ids of blocked one-to-one chats.
  std::vector<uint64_t> blockedUserChatIDArr();

  std::shared_ptr<KWChatVM> chatVMForChatID(const KWChatObjectID& id);
  std::shared_ptr<KWChatVM> systemChat(uint64_t currentUserID);
  std::shared_ptr<KWMessageVM> messageVMForMessageID(const KWMessageObjectID& id) override;
  std::vector<std::shared_ptr<KWMessageVM>> messageVMArrForMessageIDArr(
      const std::vector<KWMessageObjectID>& ids);

 private:
  std::vector<std::shared_ptr<KWChatVM>> fetchList(const platform::store::FetchRequest& request);

  platform::store::ObjectContext& main_;
  KWChatVMCache& chats_;
  KWMessageVMCache& messages_;
};

// The name of a new discussion: `prefix` and the creator's name, then the
// members' names joined by ", " while the whole stays within `limit` bytes of
// UTF-8; a member whose name does not fit is skipped. When the creator's part
// alone is too long the name restarts as the prefix and the first member
// follows it directly.
std::string kwDiscussionName(const std::string& prefix, const std::string& creatorName,
                             const std::vector<std::string>& memberNames, size_t limit);

}  // namespace tolvan
