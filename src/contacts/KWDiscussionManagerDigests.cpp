// What the messenger says about discussions, written into the user's store:
// the replies to this device's requests, the same requests replayed from the
// user's other connections, and the discussion notify. Each digest writes on
// the store's private queue and publishes removals and member changes on the
// main loop after the save, so listeners read the new state.
//
// Every packet must name its discussion: one without an id is dropped rather
// than applied to discussion 0.
#include <algorithm>
#include <unordered_set>

#include "contacts/KWDiscussionManager.h"
#include "hub/KWClientStream.h"
#include "hub/KWPorts.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/store/ObjectContext.h"
#include "ports/KWChats.h"
#include "protocol/MoxDataDiscussionCreateReply.h"
#include "protocol/MoxDataDiscussionCreateRequest.h"
#include "protocol/MoxDataDiscussionInfo.h"
#include "protocol/MoxDataDiscussionInfoModifyReply.h"
#include "protocol/MoxDataDiscussionInfoNotifyRequest.h"
#include "protocol/MoxDataDiscussionInviteRequest.h"
#include "protocol/MoxDataDiscussionKickRequest.h"
#include "protocol/MoxDataDiscussionLeaveRequest.h"
#include "protocol/MoxDiscussionPacketUtility.h"
#include "store/KWStoreWrite.h"
#include "store/MoxChat.h"
#include "store/MoxCoreDataStack.h"
#include "store/MoxDiscussionMember.h"
#include "store/MoxStoreRows.h"

namespace tolvan {

namespace {

using Nil = KWDiscussionManager::Nil;

bool contains(const std::vector<uint64_t>& ids, uint64_t id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void applyInfo(MoxDiscussion& discussion, const MoxDataDiscussionInfo* info,
               platform::store::ObjectContext& context) {
  // The packet utility writes through this row, so the discussion and the context must belong
  // together; each caller here passes the private context from inside a write.
  MoxStoreDiscussionRow row(discussion, context);
  MoxDiscussionPacketUtility::updateMoxDiscussion(&row, info);
}

// Digests write in the private context, but callers get an object of the main one, so it is
// fetched again by id. The result is empty when the stack is gone or the discussion is not stored.
MoxDiscussion mainDiscussion(const std::shared_ptr<MoxCoreDataStack>& stack, uint64_t discussionID) {
  if (!stack) return {};
  auto& main = *stack->mainContext();
  MoxDiscussion found;
  // performAndWait returns only after the block has run, which is what allows capturing the local
  // by reference.
  main.performAndWait([&] { found = MoxDiscussion::fetchDiscussion(discussionID, main); });
  return found;
}

}  // namespace

std::optional<KWChatObjectID> KWDiscussionManager::removeDiscussionAndAssociate(
    MoxDiscussion discussion, platform::store::ObjectContext& context) {
  if (!discussion) return std::nullopt;
  // Read before the deletes, as the id is still needed for the member and chat lookups once the
  // discussion object may no longer be asked.
  const uint64_t id = discussion.discussionID();
  // Members go before the discussion itself: their ids are looked up through the discussion's id,
  // and rows left behind would name a discussion that no longer exists.
  discussion.deleteMembers(MoxDiscussion::memberIDArrForDiscussion(id, context), context);
  context.deleteObject(discussion.object());
  const KWChatObjectID chatID(id, MoxChat::kTypeDiscussion);
  if (auto chat = MoxChat::fetchChat(chatID, context)) {
    context.deleteObject(chat.object());
    // An id is returned only if a chat row was really deleted, so callers tell the chats port
    // about existing chats alone.
    return chatID;
  }
  return std::nullopt;
}

Nil KWDiscussionManager::deleteDiscussionAndAssociate(uint64_t discussionID) {
  auto weak = platform::weakSelf(this);
  return kwStoreWrite<std::optional<KWChatObjectID>>(
             stream().moxStorage(),
             [discussionID](MoxCoreDataStack& stack) -> std::optional<KWChatObjectID> {
               auto& priv = *stack.privateContext();
               if (auto discussion = MoxDiscussion::fetchDiscussion(discussionID, priv))
                 return removeDiscussionAndAssociate(discussion, priv);
               // A chat can outlive a discussion that was never stored.
               const KWChatObjectID chatID(discussionID, MoxChat::kTypeDiscussion);
               if (auto chat = MoxChat::fetchChat(chatID, priv)) {
                 priv.deleteObject(chat.object());
                 return chatID;
               }
               return std::nullopt;
             })
      .map([weak, discussionID](const std::optional<KWChatObjectID>& chat) {
        if (auto self = weak.lock()) {
          // Published even when neither a discussion nor a chat was found, so a view model still
          // cached under this id is dropped in any case.
          self->deletedDiscussion({discussionID});
          if (chat && self->stream().ports().find<KWChats>())
            self->stream().ports().find<KWChats>()->deletedChat({*chat});
        }
        // The value is sent even if the manager has gone meanwhile: the write is done, and only
        // the publishing is skipped.
        return rx::Unit();
      });
}

rx::Signal<MoxDiscussion> KWDiscussionManager::digestCreate(
    std::shared_ptr<MoxDataDiscussionCreateReply> reply,
    std::shared_ptr<MoxDataDiscussionCreateRequest> request) {
  auto info = reply ? reply->discussion() : nullptr;
  // A create without a usable id or without its request delivers an empty discussion, not an
  // error; callers that need a real one must test for it.
  if (!info || !info->discussionId() || *info->discussionId() == 0 || !request)
    return rx::Signal<MoxDiscussion>::just(MoxDiscussion());
  const uint64_t id = *info->discussionId();
  const uint64_t userID = stream().currentUserID();
  // Held weakly, so a digest still waiting in the chain does not keep the user's store alive after
  // the session.
  std::weak_ptr<MoxCoreDataStack> weakStack = stream().moxStorage();
  return kwStoreWrite(weakStack,
                      [id, info, request, userID](MoxCoreDataStack& stack) {
                        auto& priv = *stack.privateContext();
                        auto discussion = MoxDiscussion::getOrCreateDiscussion(id, priv);
                        if (!discussion) return;
                        // Set before applyInfo, so whatever the reply's info writes comes last and
                        // wins over the requested name.
                        discussion.setNameValue(request->name().value_or(""));
                        applyInfo(discussion, info.get(), priv);
                        auto members = request->uids();
                        // The request leaves out its creator, so the user is added to a copy of
                        // the list: uids 5 and 9 sent by user 7 are stored as 5, 9 and 7.
                        members.push_back(userID);
                        discussion.setMemberArr(members, priv);
                        // The creator owns it, whoever the reply names.
                        discussion.setOwner(userID, priv);
                      })
      .map([weakStack, id](const rx::Unit&) { return mainDiscussion(weakStack.lock(), id); });
}

Nil KWDiscussionManager::digestInfoModify(std::shared_ptr<MoxDataDiscussionInfoModifyReply> reply) {
  auto info = reply ? reply->discussion() : nullptr;
  if (!info || !info->discussionId() || *info->discussionId() == 0) return Nil::just(rx::Unit());
  return kwStoreWrite(stream().moxStorage(), [info](MoxCoreDataStack& stack) {
    auto& priv = *stack.privateContext();
    // Creates the discussion when it is missing, as another connection may have changed one that
    // this store does not have yet.
    auto discussion = MoxDiscussion::getOrCreateDiscussion(*info->discussionId(), priv);
    if (discussion) applyInfo(discussion, info.get(), priv);
  });
}

Nil KWDiscussionManager::digestInvite(std::shared_ptr<MoxDataDiscussionInviteRequest> request) {
  if (!request || request->discussionId().value_or(0) == 0) return Nil::just(rx::Unit());
  const uint64_t id = *request->discussionId();
  auto invitees = request->inviteeUids();
  auto weak = platform::weakSelf(this);
  return kwStoreWrite(stream().moxStorage(),
                      [id, invitees](MoxCoreDataStack& stack) {
                        auto& priv = *stack.privateContext();
                        // An invitation can name a discussion not stored here, so it is created,
                        // and it then holds only the members named so far. Its list version is
                        // still 0, which makes checkAndUpdateDiscussions fetch the full list.
                        if (auto discussion = MoxDiscussion::getOrCreateDiscussion(id, priv))
                          discussion.addMemberArr(invitees, priv);
                      })
      .doNext([weak, id](const rx::Unit&) {
        // Runs after the write has succeeded; a failed write publishes nothing.
        if (auto self = weak.lock()) self->updatedDiscussionMembership({id});
      });
}

Nil KWDiscussionManager::digestLeave(std::shared_ptr<MoxDataDiscussionLeaveRequest> request) {
  if (!request || request->discussionId().value_or(0) == 0) return Nil::just(rx::Unit());
  // The user has left, so nothing of the discussion is kept. The request alone is enough, which
  // lets the reply to this device and a replay share this path.
  return deleteDiscussionAndAssociate(*request->discussionId());
}

Nil KWDiscussionManager::digestKick(std::shared_ptr<MoxDataDiscussionKickRequest> request) {
  if (!request || request->discussionId().value_or(0) == 0) return Nil::just(rx::Unit());
  const uint64_t id = *request->discussionId();
  auto kicked = request->kickUids();
  // When the user is among the kicked, the whole discussion goes. The other kicked ids need no
  // handling then, because their rows are deleted with it.
  if (contains(kicked, stream().currentUserID())) return deleteDiscussionAndAssociate(id);
  auto weak = platform::weakSelf(this);
  return kwStoreWrite(stream().moxStorage(),
                      [id, kicked](MoxCoreDataStack& stack) {
                        auto& priv = *stack.privateContext();
                        // Fetched, not created: a discussion that is not stored has no members to
                        // delete, and a kick must not bring it into being.
                        if (auto discussion = MoxDiscussion::fetchDiscussion(id, priv))
                          discussion.deleteMembers(kicked, priv);
                      })
      .doNext([weak, id](const rx::Unit&) {
        if (auto self = weak.lock()) self->updatedDiscussionMembership({id});
      });
}

Nil KWDiscussionManager::digestNotify(std::shared_ptr<MoxDataDiscussionInfoNotifyRequest> notify) {
  if (!notify || notify->discussionId().value_or(0) == 0) return Nil::just(rx::Unit());
  const uint64_t id = *notify->discussionId();
  // The flag says disbanded; a notify carrying it as false is a plain one.
  if (notify->isDisband().value_or(false)) return deleteDiscussionAndAssociate(id);
  // Tested before the write below, which would otherwise create or keep a discussion the user is
  // no longer in.
  if (contains(notify->deletedUids(), stream().currentUserID())) return deleteDiscussionAndAssociate(id);
  auto weak = platform::weakSelf(this);
  return kwStoreWrite<bool>(
             stream().moxStorage(),
             [id, notify](MoxCoreDataStack& stack) {
               auto& priv = *stack.privateContext();
               auto discussion = MoxDiscussion::getOrCreateDiscussion(id, priv);
               if (!discussion) return false;
               // A notify without a list version stores 0, which checkAndUpdateDiscussions reads
               // as "never applied", so the member list is fetched again at the next check.
               discussion.setListVersionValue(static_cast<int32_t>(notify->memberListVersion().value_or(0)));
               bool changed = false;
               const auto& added = notify->theNewUids();
               const auto& removed = notify->deletedUids();
               if (!added.empty() || !removed.empty()) {
                 auto all = added;
                 all.insert(all.end(), removed.begin(), removed.end());
                 // One fetch covers both lists; the map tells which of the named users already
                 // have a member row.
                 auto rows = MoxDiscussionMember::fetchDiscussionMemberMap(all, id, priv);
                 std::vector<uint64_t> toAdd;
                 // Drops ids repeated within the notify. With rows for 3 and 8, added 5, 5, 8 and
                 // removed 3, 9 give 5 to add and 3 to delete: 8 is already a member and 9 never
                 // was one.
                 std::unordered_set<uint64_t> seen;
                 for (auto uid : added)
                   if (!rows.count(uid) && seen.insert(uid).second) toAdd.push_back(uid);
                 std::vector<uint64_t> toDelete;
                 for (auto uid : removed)
                   if (rows.count(uid) && !contains(toAdd, uid)) toDelete.push_back(uid);
                 discussion.deleteMembers(toDelete, priv);
                 discussion.addMemberArr(toAdd, priv);
                 // Only real differences count. A notify that repeats what is stored leaves this
                 // false, and no membership change is published.
                 changed = !toAdd.empty() || !toDelete.empty();
               }
               if (auto info = notify->discussion()) applyInfo(discussion, info.get(), priv);
               return changed;
             })
      .flattenMap([weak, id](const bool& changed) -> Nil {
        auto self = weak.lock();
        if (!self) return Nil::just(rx::Unit());
        if (changed) self->updatedDiscussionMembership({id});
        // The chats are refreshed after every stored notify, not just after member changes, since
        // the info may have changed as well. Their signal becomes the digest's result, so the
        // digest ends when that refresh does.
        auto chats = self->stream().ports().find<KWChats>();
        return chats ? chats->updateAllSessionInfo() : Nil::just(rx::Unit());
      });
}

void KWDiscussionManager::deletedDiscussion(const IDs& discussionIDs) {
  // The cache is cleared before the event goes out, so a listener that asks for a view model does
  // not get the removed discussion's old one.
  processDeletedDiscussion(discussionIDs);
  didDeleteDiscussion_.sendNext(discussionIDs);
}

void KWDiscussionManager::updatedDiscussionMembership(const IDs& discussionIDs) {
  // Cached view models re-read their members first, so listeners of the event below already find
  // the new membership in them.
  processUpdatedDiscussionMembership(discussionIDs);
  didUpdateDiscussionMembership_.sendNext(discussionIDs);
}

}  // namespace tolvan
