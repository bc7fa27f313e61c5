/*
 * Finds, creates and updates message rows in the context it is given. A message is identified
 * within its chat by its message id, or by its sequence id while the message id is still 0, and
 * the predicates here encode that rule. Batches of ids pass through tryFetchByIDs, which works
 * chat by chat. Plain lookups treat a failed fetch as no rows, whereas get-or-create checks for
 * the failure so that it does not insert duplicates.
 */
#include "store/MoxMessage.h"

#include <algorithm>
#include <map>
#include <unordered_set>

#include "store/MoxChat.h"
#include "store/MoxFetching.h"
#include "store/MoxMessageRequest.h"

namespace tolvan {

using platform::store::FetchRequest;
using platform::store::key;
using platform::store::ObjectContext;
using platform::store::Predicate;
using platform::store::Value;

KWChatObjectID MoxMessage::chatObjectID() const {
  return KWChatObjectID(static_cast<uint64_t>(chatIDValue()), static_cast<uint32_t>(chatTypeValue()));
}

// The casts keep the bit pattern, undoing the signed casts made when get-or-create stores the ids.
KWMessageObjectID MoxMessage::messageObjectID() const {
  return KWMessageObjectID(chatObjectID(), static_cast<uint64_t>(messageIDValue()),
                           static_cast<uint64_t>(seqIDValue()));
}

// Built on first use and then shared by reference. fetchMessageArrBeforeMessage filters by this
// list, so a type missing here does not appear in its result.
const std::vector<int32_t>& MoxMessage::supportedMessageTypes() {
  static const std::vector<int32_t> types = {0, 1, 10, 11, 12, 13, 30};
  return types;
}

// With a nonzero message id the sequence id is ignored: an id with message 500 and sequence 7
// matches message 500 whatever its sequence. With message id 0 the sequence id decides, and
// requiring messageID 0 in the row keeps out an accepted message that has the same sequence id.
Predicate MoxMessage::predicateForMessageID(const KWMessageObjectID& id) {
  auto chat = key("chatID") == id.chatID().chatID() && key("chatType") == id.chatID().chatType();
  if (id.messageID() != 0) return key("messageID") == id.messageID() && chat;
  return key("messageID") == 0 && chat && key("seqID") == id.seqID();
}

// Means the same as the OR of predicateForMessageID over the ids, grouped so
// that SQLite can use the (chat, messageID) and (chat, seqID) indexes and the
// expression stays shallow however many ids a batch holds.
Predicate MoxMessage::predicateForMessageIDs(const std::vector<KWMessageObjectID>& ids) {
  struct PerChat {
    std::vector<Value> messageIDs, seqIDs;
  };
  std::map<std::pair<uint64_t, uint32_t>, PerChat> byChat;
  for (const auto& id : ids) {
    auto& per = byChat[{id.chatID().chatID(), id.chatID().chatType()}];
    if (id.messageID() != 0) {
      per.messageIDs.emplace_back(id.messageID());
    } else {
      per.seqIDs.emplace_back(id.seqID());
    }
  }
  std::vector<Predicate> parts;
  // For one chat, the message ids 500 and 501 and a pending message with sequence 7 give two
  // parts: messageID in (500, 501), and messageID 0 with seqID in (7). An empty list adds no part.
  for (auto& [chat, per] : byChat) {
    auto inChat = key("chatID") == chat.first && key("chatType") == chat.second;
    if (!per.messageIDs.empty()) parts.push_back(inChat && key("messageID").in(std::move(per.messageIDs)));
    if (!per.seqIDs.empty())
      parts.push_back(inChat && key("messageID") == 0 && key("seqID").in(std::move(per.seqIDs)));
  }
  return Predicate::orAll(parts);
}

namespace {

// A chat's ids in slices whose fetch binds few enough values for SQLite
// (each id binds at most its chat's two values and itself).
constexpr size_t kMessageIDsPerFetch = mox::kMaxValuesPerFetch / 3;

}  // namespace

// One fetch per chat: its statement's text depends only on how long the
// chat's id lists are (padded to powers of two), so the connection's
// statement cache serves nearly every chat of a batch. A fetch of many
// chats at once was a new text each time, and planning it cost more than
// all its lookups.
std::optional<std::vector<platform::store::ObjectPtr>> MoxMessage::tryFetchByIDs(
    const std::vector<KWMessageObjectID>& ids, ObjectContext& context) {
  // Grouping by chat gives up the input order, so callers must match the rows by their ids, not by
  // position.
  std::map<std::pair<uint64_t, uint32_t>, std::vector<KWMessageObjectID>> byChat;
  for (const auto& id : ids) byChat[{id.chatID().chatID(), id.chatID().chatType()}].push_back(id);
  std::vector<platform::store::ObjectPtr> out;
  std::vector<KWMessageObjectID> slice;
  for (const auto& [chat, chatIDs] : byChat) {
    // 8192 / 3 allows 2730 ids in a slice, at most 8190 bound values when each id counts for
    // three. 3000 ids of one chat make slices of 2730 and 270. A slice is never empty, since a
    // chat enters the map only together with an id.
    for (size_t at = 0; at < chatIDs.size(); at += kMessageIDsPerFetch) {
      const size_t end = std::min(chatIDs.size(), at + kMessageIDsPerFetch);
      slice.assign(chatIDs.begin() + std::ptrdiff_t(at), chatIDs.begin() + std::ptrdiff_t(end));
      auto fetched = mox::tryFetch(context, FetchRequest(kEntityName).where(predicateForMessageIDs(slice)));
      // Rows from earlier slices are dropped as well, because get-or-create would take the ids of
      // the failed slice for unstored ones.
      if (!fetched) return std::nullopt;
      out.insert(out.end(), fetched->begin(), fetched->end());
    }
  }
  return out;
}

std::vector<MoxMessage> MoxMessage::fetchByIDs(const std::vector<KWMessageObjectID>& ids,
                                               ObjectContext& context) {
  auto found = tryFetchByIDs(ids, context);
  return found ? mox::wrapAll<MoxMessage>(*found) : std::vector<MoxMessage>{};
}

MoxMessage MoxMessage::fetchMessageWithMessageID(const KWMessageObjectID& id, ObjectContext& context) {
  return MoxMessage(mox::fetchFirst(context, FetchRequest(kEntityName).where(predicateForMessageID(id))));
}

MoxMessage MoxMessage::fetchMessageWithChatID(const KWChatObjectID& chat, uint64_t seqID,
                                              ObjectContext& context) {
  return MoxMessage(mox::fetchFirst(
      context, FetchRequest(kEntityName)
                   .where(key("chatID") == chat.chatID() && key("chatType") == chat.chatType() &&
                          key("seqID") == seqID && key("messageID") == 0)));
}

std::vector<MoxMessage> MoxMessage::fetchMessageArrWithMessageIDArr(const std::vector<KWMessageObjectID>& ids,
                                                                    ObjectContext& context) {
  return fetchByIDs(ids, context);
}

std::vector<KWMessageObjectID> MoxMessage::missingMessageObjects(const std::vector<KWMessageObjectID>& ids,
                                                                 ObjectContext& context) {
  std::unordered_set<KWMessageObjectID> stored;
  // A failed fetch leaves this set empty, and then every id of the input is reported as missing.
  for (auto& m : fetchByIDs(ids, context)) stored.insert(m.messageObjectID());
  std::vector<KWMessageObjectID> missing;
  for (const auto& id : ids) {
    if (!stored.contains(id)) missing.push_back(id);
  }
  return missing;
}

std::unordered_map<uint64_t, std::vector<MoxMessage>> MoxMessage::fetchFailedOrPendingMessageArrWithSeqIDArr(
    const std::vector<uint64_t>& seqIDs, ObjectContext& context) {
  std::unordered_map<uint64_t, std::vector<MoxMessage>> map;
  if (seqIDs.empty()) return map;
  // The two states by name rather than "not normal": an equality walks the
  // status index to the few unsent messages, where "!= 0" read every
  // message of every chat for each incoming notify.
  const auto unsent = key("status") == kStatusSending || key("status") == kStatusFailed;
  // The chat is not part of this condition. Unsent messages in different chats can have the same
  // sequence id, which is why each map entry holds a list.
  for (auto& o : mox::fetchIn(context, kEntityName, "seqID", mox::idValues(seqIDs), unsent)) {
    MoxMessage m(o);
    map[static_cast<uint64_t>(m.seqIDValue())].push_back(m);
  }
  return map;
}

std::unordered_map<KWMessageObjectID, MoxMessage> MoxMessage::getOrCreateMessageMapWithMessageIDArr(
    const std::vector<KWMessageObjectID>& ids, const std::unordered_map<KWChatObjectID, MoxChat>& chatMap,
    ObjectContext& context) {
  std::unordered_map<KWMessageObjectID, MoxMessage> map;
  if (ids.empty()) return map;
  auto found = tryFetchByIDs(ids, context);
  // A failed fetch returns an empty map before anything is inserted, so callers cannot count on an
  // entry for each id.
  if (!found) return map;
  for (auto& o : *found) {
    MoxMessage m(o);
    map.emplace(m.messageObjectID(), m);
  }
  for (const auto& id : ids) {
    // The map also holds the messages inserted by this loop, so an id repeated in the input gets
    // one new row. Ids whose chat is not in the chat map are skipped and have no entry in the
    // result.
    if (map.contains(id) || !chatMap.contains(id.chatID())) continue;
    MoxMessage m(context.insertNewObject(kEntityName));
    // When the context gives no object the loop stops, and the map returns with what it holds so
    // far.
    if (!m) break;
    // Only the identity is filled in: message id, chat and sequence id. The remaining values of a
    // new message are left to the caller.
    m.setMessageIDValue(static_cast<int64_t>(id.messageID()));
    m.setChatIDValue(static_cast<int64_t>(id.chatID().chatID()));
    m.setChatTypeValue(static_cast<int32_t>(id.chatID().chatType()));
    m.setSeqIDValue(static_cast<int64_t>(id.seqID()));
    map.emplace(id, m);
  }
  return map;
}

size_t MoxMessage::sendingStatusCountContext(ObjectContext& context) {
  return mox::countObjects(context, FetchRequest(kEntityName).where(key("status") == kStatusSending));
}

void MoxMessage::updateSendingAsFailedContext(ObjectContext& context) {
  for (auto& o :
       mox::fetchObjects(context, FetchRequest(kEntityName).where(key("status") == kStatusSending))) {
    MoxMessage(o).setStatusValue(kStatusFailed);
  }
}

std::vector<uint64_t> MoxMessage::fetchNewestMessageIDs(const KWChatObjectID& chat, size_t limit,
                                                        ObjectContext& context) {
  FetchRequest request(kEntityName);
  // Requiring an id above 0 leaves out pending messages, whose message id is still 0.
  request
      .where(key("chatID") == chat.chatID() && key("chatType") == chat.chatType() &&
             key("messageID") > int64_t(0))
      .sortedBy("messageID", false);
  request.fetchLimit = limit;
  std::vector<uint64_t> ids;
  for (auto& m : mox::wrapAll<MoxMessage>(mox::fetchObjects(context, request)))
    ids.push_back(static_cast<uint64_t>(m.messageIDValue()));
  return ids;
}

std::vector<MoxMessage> MoxMessage::fetchMessageArrBeforeMessage(const MoxMessage& anchor,
                                                                 uint64_t fetchLimit,
                                                                 ObjectContext& context) {
  // An empty anchor must return here, because the next line reads through its object.
  if (!anchor) return {};
  auto anchorTime = anchor.object()->value("createTime");
  auto messageID = anchor.messageIDValue();
  std::vector<Value> types(supportedMessageTypes().begin(), supportedMessageTypes().end());
  // Messages with the anchor's own createTime are kept by <=, so the anchor has to be excluded by
  // its pair of sequence and message id. The flag is tested as a bit: 3 counts as removed, 2 does
  // not.
  auto where = key("chatID") == anchor.chatIDValue() && key("chatType") == anchor.chatTypeValue() &&
               key("createTime") <= anchorTime && (key("flag") & kFlagRemoved) == 0 &&
               !(key("seqID") == anchor.seqIDValue() && key("messageID") == messageID) &&
               key("messageType").in(std::move(types));
  // For an anchor with message id 500 this drops 501 and above whatever their createTime, and
  // keeps 499 as well as pending messages with id 0. A pending anchor has no id to compare, so
  // only time limits its result.
  if (messageID != 0) where = where && !(key("messageID") != 0 && key("messageID") > messageID);
  FetchRequest request(kEntityName);
  // At equal createTime the higher message id comes first, which puts pending messages, with id 0,
  // after accepted ones; the sequence id then orders the pending ones among themselves.
  request.where(where).sortedBy("createTime", false).sortedBy("messageID", false).sortedBy("seqID", false);
  request.fetchLimit = fetchLimit;
  return mox::wrapAll<MoxMessage>(mox::fetchObjects(context, request));
}

// Reads through object() without a check, as setMessageRequest does, so the message must not be an
// empty wrapper.
MoxMessageRequest MoxMessage::messageRequest() const {
  return MoxMessageRequest(object()->toOne("messageRequest"));
}

bool MoxMessage::setMessageRequest(const MoxMessageRequest& request) {
  return object()->setToOne("messageRequest", request.object());
}

}  // namespace tolvan
