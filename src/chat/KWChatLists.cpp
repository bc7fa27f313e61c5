/*
 * Runs chat and message queries on the main context and hands the records to the two caches, which
 * give back view models. The list queries share one filter, which `kwIsInChatList` repeats for a
 * single record. The naming of new discussions is separate and touches no store.
 */
#include "chat/KWChatLists.h"

#include "chat/KWChatVMCache.h"
#include "chat/KWMessageVM.h"
#include "chat/KWMessageVMCache.h"
#include "platform/store/ObjectContext.h"
#include "store/MoxChat.h"
#include "store/MoxFetching.h"
#include "store/MoxMessage.h"

namespace tolvan {

using platform::store::FetchRequest;
using platform::store::key;

FetchRequest chatListSortedByTimeFetchRequest() {
  // The mask test is zero only when none of the blocked bits is set; `false` sorts in descending
  // order.
  return FetchRequest(MoxChat::kEntityName)
      .where((key("flag") & MoxChat::kBlockedFlags) == 0 && key("latestMessage").hasValue() &&
             key("status") == MoxChat::kStatusShown)
      .sortedBy("latestMessageTime", false);
}

// Keep this in step with the request above, or a list updated record by record will drift from a
// fetched one. The null check comes first so that no field of an empty record is read.
bool kwIsInChatList(const MoxChat& chat) {
  return chat && !chat.isBlocked() && chat.statusValue() == MoxChat::kStatusShown &&
         bool(chat.latestMessage());
}

std::vector<std::shared_ptr<KWChatVM>> KWChatLists::fetchList(const FetchRequest& request) {
  auto found = mox::tryFetch(main_, request);
  if (!found) return {};
  std::vector<MoxChat> chats;
  chats.reserve(found->size());
  for (auto& o : *found) chats.emplace_back(o);
  return chats_.chatVMArrWithMoxChatArr(chats);
}

std::vector<std::shared_ptr<KWChatVM>> KWChatLists::chatListSortedByTime() {
  return fetchList(chatListSortedByTimeFetchRequest());
}

std::vector<std::shared_ptr<KWChatVM>> KWChatLists::nonSystemChatListSortedByTime() {
  FetchRequest request = chatListSortedByTimeFetchRequest();
  // Joins the old predicate to the new condition, so the shown, unblocked and has-a-message rules
  // still apply.
  request.where(request.predicate && key("chatType") != MoxChat::kTypeSystem);
  return fetchList(request);
}

std::vector<uint64_t> KWChatLists::blockedUserChatIDArr() {
  // Any blocked bit is enough. Status and latest message are not tested, so a blocked chat counts
  // even when the chat list would not show it.
  auto found = mox::tryFetch(main_, FetchRequest(MoxChat::kEntityName)
                                        .where((key("flag") & MoxChat::kBlockedFlags) > 0 &&
                                               key("chatType") == MoxChat::kTypeBuddy));
  std::vector<uint64_t> out;
  if (!found) return out;
  for (auto& o : *found) out.push_back(MoxChat(o).chatObjectID().chatID());
  return out;
}

std::shared_ptr<KWChatVM> KWChatLists::chatVMForChatID(const KWChatObjectID& id) {
  return chats_.chatVMWithMoxChat(MoxChat::fetchChat(id, main_));
}

std::shared_ptr<KWChatVM> KWChatLists::systemChat(uint64_t currentUserID) {
  // The system chat is stored under the current user's own id.
  return chatVMForChatID(KWChatObjectID(currentUserID, MoxChat::kTypeSystem));
}

std::shared_ptr<KWMessageVM> KWChatLists::messageVMForMessageID(const KWMessageObjectID& id) {
  return messages_.messageVMWithMoxMessage(MoxMessage::fetchMessageWithMessageID(id, main_));
}

std::vector<std::shared_ptr<KWMessageVM>> KWChatLists::messageVMArrForMessageIDArr(
    const std::vector<KWMessageObjectID>& ids) {
  if (ids.empty()) return {};
  return messages_.messageVMArrWithMoxMessageArr(MoxMessage::fetchMessageArrWithMessageIDArr(ids, main_));
}

// For example, with limit 10, prefix "G:" and a 12-byte creator name, 14 bytes are too many and
// the name restarts as "G:". "ann" makes it "G:ann", and ", bob" brings it to exactly 10 bytes,
// which still fits.
std::string kwDiscussionName(const std::string& prefix, const std::string& creatorName,
                             const std::vector<std::string>& memberNames, size_t limit) {
  std::string name = prefix + creatorName;
  bool restarted = false;
  if (name.size() > limit) {
    name = prefix;
    restarted = true;
  }
  bool added = false;
  for (const auto& member : memberNames) {
    // Tests `added`, not the loop position: if the first member is skipped after a restart, the
    // next one still follows the prefix without a comma.
    const std::string separator = (restarted && !added) ? "" : ", ";
    // Goes on instead of stopping, so a shorter name later in the list can still fit. Names are
    // added whole or not at all, which never splits a UTF-8 character.
    if (name.size() + member.size() + separator.size() > limit) continue;
    name += separator;
    name += member;
    added = true;
  }
  return name;
}

}  // namespace tolvan
