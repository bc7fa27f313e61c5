/*
 * Looks up, creates and counts chat rows, each identified by its chatID together with its
 * chatType. Bulk lookups group the ids by type, fetch them in slices and index the rows by the id
 * read back from each one. The get-or-create calls look first and insert only after a fetch that
 * succeeded and found nothing, because a failed fetch says nothing about what is stored. The two
 * mark queries compare message ids across the chat's links inside the store.
 */
#include "store/MoxChat.h"

#include <algorithm>
#include <map>
#include <unordered_set>

#include "store/MoxDiscussion.h"
#include "store/MoxFetching.h"
#include "store/MoxMessage.h"
#include "store/MoxUser.h"

namespace tolvan {

using platform::store::FetchRequest;
using platform::store::key;
using platform::store::ObjectContext;
using platform::store::Predicate;

// The row holds signed numbers and the id unsigned ones. insertChat casts the other way, so a
// chatID above the signed range comes back unchanged: 2^64-1 is stored as -1 and read as 2^64-1.
KWChatObjectID MoxChat::chatObjectID() const {
  return KWChatObjectID(static_cast<uint64_t>(chatIDValue()), static_cast<uint32_t>(chatTypeValue()));
}

const std::vector<uint32_t>& MoxChat::supportedChatType() {
  static const std::vector<uint32_t> types = {kTypeBuddy, kTypeDiscussion, kTypeSystem};
  return types;
}

// Repeats the list in supportedChatType; a new type has to go into both.
bool MoxChat::isSupportedChatType(uint32_t type) {
  return type == kTypeBuddy || type == kTypeDiscussion || type == kTypeSystem;
}

namespace {

// Both columns are needed, since a buddy chat {5, 1} and a discussion chat {5, 3} may share a
// number.
Predicate chatPredicate(const KWChatObjectID& id) {
  return key("chatID") == id.chatID() && key("chatType") == id.chatType();
}

// Per chat type, an "in" over that type's ids.
Predicate chatsPredicate(const std::vector<KWChatObjectID>& ids) {
  // {5,1}, {6,1}, {31,3} become "type 1 and id in (5, 6), or type 3 and id in (31)". Separate
  // lists of types and ids would also match {31,1}.
  std::map<uint32_t, std::vector<platform::store::Value>> byType;
  for (const auto& id : ids) byType[id.chatType()].emplace_back(id.chatID());
  std::vector<Predicate> parts;
  for (auto& [type, chatIDs] : byType)
    parts.push_back(key("chatType") == type && key("chatID").in(std::move(chatIDs)));
  return Predicate::orAll(parts);
}

// The chats of these ids, in slices that bind few enough values for SQLite.
std::optional<std::vector<platform::store::ObjectPtr>> tryFetchChats(const std::vector<KWChatObjectID>& ids,
                                                                     ObjectContext& context) {
  std::vector<platform::store::ObjectPtr> out;
  // An id binds at most two values, its own and its type's, so half the maximum per slice stays
  // within the limit even when every id has a different type.
  constexpr size_t kPerFetch = mox::kMaxValuesPerFetch / 2;
  for (size_t at = 0; at < ids.size(); at += kPerFetch) {
    std::vector<KWChatObjectID> slice(ids.begin() + std::ptrdiff_t(at),
                                      ids.begin() + std::ptrdiff_t(std::min(ids.size(), at + kPerFetch)));
    auto fetched = mox::tryFetch(context, FetchRequest(MoxChat::kEntityName).where(chatsPredicate(slice)));
    // One failed slice discards the earlier ones: a partial list would make stored chats look
    // absent. An empty `ids` is no failure and gives an empty vector.
    if (!fetched) return std::nullopt;
    out.insert(out.end(), fetched->begin(), fetched->end());
  }
  return out;
}

// Should two rows carry the same id, the later one in the list wins.
std::unordered_map<KWChatObjectID, MoxChat> byChatID(const std::vector<platform::store::ObjectPtr>& rows) {
  std::unordered_map<KWChatObjectID, MoxChat> map;
  for (const auto& o : rows) {
    MoxChat chat(o);
    map[chat.chatObjectID()] = chat;
  }
  return map;
}

MoxChat insertChat(const KWChatObjectID& id, ObjectContext& context) {
  MoxChat chat(context.insertNewObject(MoxChat::kEntityName));
  if (!chat) return chat;
  chat.setChatIDValue(static_cast<int64_t>(id.chatID()));
  chat.setChatTypeValue(static_cast<int32_t>(id.chatType()));
  return chat;
}

}  // namespace

MoxChat MoxChat::fetchChat(const KWChatObjectID& id, ObjectContext& context) {
  return MoxChat(mox::fetchFirst(context, FetchRequest(kEntityName).where(chatPredicate(id))));
}

// Ids with no row are simply absent from the map. A failed fetch also gives an empty map, so
// callers cannot tell the two apart here.
std::unordered_map<KWChatObjectID, MoxChat> MoxChat::fetchChatArrMap(const std::vector<KWChatObjectID>& ids,
                                                                     ObjectContext& context) {
  auto found = tryFetchChats(ids, context);
  return found ? byChatID(*found) : std::unordered_map<KWChatObjectID, MoxChat>{};
}

std::unordered_map<KWChatObjectID, MoxChat> MoxChat::allChatMapContext(ObjectContext& context) {
  return byChatID(mox::fetchObjects(context, FetchRequest(kEntityName)));
}

MoxChat MoxChat::getOrCreateChat(const KWChatObjectID& id, ObjectContext& context) {
  if (!isSupportedChatType(id.chatType())) return {};
  // tryFetch keeps a failed fetch apart from an empty one; inserting after a failure could add a
  // second row for the same id.
  auto found = mox::tryFetch(context, FetchRequest(kEntityName).where(chatPredicate(id)).limit(1));
  if (!found) return {};
  if (!found->empty()) return MoxChat(found->front());
  // Checked only when a row would have to be made: a chat already stored is returned without
  // looking for its discussion.
  if (id.chatType() == kTypeDiscussion && !MoxDiscussion::fetchDiscussion(id.chatID(), context)) return {};
  return insertChat(id, context);
}

std::unordered_map<KWChatObjectID, MoxChat> MoxChat::getOrCreateChatMapWithChatObjectIDArr(
    const std::vector<KWChatObjectID>& ids, ObjectContext& context) {
  if (ids.empty()) return {};
  std::vector<uint64_t> buddyIDs, discussionIDs;
  std::unordered_set<uint64_t> seenBuddy, seenDiscussion;
  // insert().second is true only the first time an id is seen, so each list holds an id once, in
  // the order given.
  for (const auto& id : ids) {
    if (id.chatType() == kTypeBuddy && seenBuddy.insert(id.chatID()).second) buddyIDs.push_back(id.chatID());
    if (id.chatType() == kTypeDiscussion && seenDiscussion.insert(id.chatID()).second) {
      discussionIDs.push_back(id.chatID());
    }
  }
  // Covers every buddy id asked for, including those whose chat already exists.
  if (!buddyIDs.empty()) MoxUser::getOrCreateUserArr(buddyIDs, context);
  std::unordered_set<uint64_t> storedDiscussions;
  for (auto& d : MoxDiscussion::fetchDiscussionArr(discussionIDs, context))
    storedDiscussions.insert(d.discussionID());
  auto found = tryFetchChats(ids, context);
  if (!found) return {};
  auto map = byChatID(*found);
  // The map holds at most one entry per distinct id, so equal sizes mean every chat was found.
  // Duplicates in `ids` make the sizes differ; the loop then passes over them, because a chat
  // inserted for the first occurrence is in the map by the second.
  if (map.size() != ids.size()) {
    for (const auto& id : ids) {
      if (!isSupportedChatType(id.chatType()) || map.contains(id)) continue;
      if (id.chatType() == kTypeDiscussion && !storedDiscussions.contains(id.chatID())) continue;
      if (auto chat = insertChat(id, context)) map[id] = chat;
    }
  }
  return map;
}

size_t MoxChat::unreadChatCountContext(ObjectContext& context) {
  auto read = key("lastReadMessage");
  auto verified = key("latestVerifiedMessage");
  // Unread means a verified message with no read mark at all, or one with a higher id than the
  // mark: 20 against 10 counts, 20 against 20 does not. A read mark without a verified message
  // does not count.
  auto unread = (!read.hasValue() && verified.hasValue()) ||
                (read.hasValue() && verified.hasValue() &&
                 key("latestVerifiedMessage.messageID") - key("lastReadMessage.messageID") > 0);
  // kBlockedFlags is 256 + 1, so either bit excludes the chat, while a flag of 512 does not.
  // Status 0 is kStatusShown.
  return mox::countObjects(
      context,
      FetchRequest(kEntityName).where((key("flag") & kBlockedFlags) == 0 && key("status") == 0 && unread));
}

std::vector<KWMessageObjectID> MoxChat::needsUpdateLastestReadMessageArrContext(ObjectContext& context) {
  auto read = key("lastReadMessage");
  auto confirmed = key("lastVerifiedReadMessage");
  // A confirmed mark of 8 behind a read mark of 9 is pending; equal marks are not. Without a read
  // mark there is nothing to send.
  auto pending = (!confirmed.hasValue() && read.hasValue()) ||
                 (confirmed.hasValue() && read.hasValue() &&
                  key("lastVerifiedReadMessage.messageID") < key("lastReadMessage.messageID"));
  std::vector<KWMessageObjectID> out;
  for (auto& o : mox::fetchObjects(context, FetchRequest(kEntityName).where(pending))) {
    // The id comes from the read mark, not the confirmed one, and a chat whose link yields no
    // message is skipped.
    if (auto m = MoxChat(o).lastReadMessage()) out.push_back(m.messageObjectID());
  }
  return out;
}

// This and the link accessors below dereference object(), so the chat must be tested with operator
// bool first.
MoxMessage MoxChat::latestMessage() const {
  return MoxMessage(object()->toOne("latestMessage"));
}
MoxMessage MoxChat::latestVerifiedMessage() const {
  return MoxMessage(object()->toOne("latestVerifiedMessage"));
}
MoxMessage MoxChat::lastReadMessage() const {
  return MoxMessage(object()->toOne("lastReadMessage"));
}
MoxMessage MoxChat::lastVerifiedReadMessage() const {
  return MoxMessage(object()->toOne("lastVerifiedReadMessage"));
}
bool MoxChat::setLatestMessage(const MoxMessage& m) {
  return object()->setToOne("latestMessage", m.object());
}
bool MoxChat::setLatestVerifiedMessage(const MoxMessage& m) {
  return object()->setToOne("latestVerifiedMessage", m.object());
}
bool MoxChat::setLastReadMessage(const MoxMessage& m) {
  return object()->setToOne("lastReadMessage", m.object());
}
bool MoxChat::setLastVerifiedReadMessage(const MoxMessage& m) {
  return object()->setToOne("lastVerifiedReadMessage", m.object());
}

}  // namespace tolvan
