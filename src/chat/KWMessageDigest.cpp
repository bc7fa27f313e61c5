// The message digest: message infos of the protocol become stored messages of
// their chats, one stored message per message. The server's copy of a message
// this device still holds as sending or failed replaces that copy; of several
// messages about one request only the newest is kept; a stored message is
// overwritten in place.
#include <unordered_set>

#include "chat/KWChatManager.h"
#include "chat/KWChatStoreSteps.h"
#include "chat/KWMessageInfoCodec.h"
#include "chat/KWMessageVM.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/WeakSelf.h"
#include "protocol/MoxDataMessageInfo.h"
#include "protocol/MoxDataMessageRange.h"
#include "protocol/MoxDataMessageSessionInfo.h"
#include "protocol/MoxDataRequestInfo.h"
#include "store/MoxConstantObj.h"
#include "store/MoxMessageRequest.h"
#include "store/MoxUser.h"
#include "util/KWFileManager.h"
#include "util/KWLog.h"

namespace tolvan {
namespace {

using platform::store::ObjectContext;
using platform::store::ObjectID;
using MessageList = KWChatManager::MessageList;
using InfoPtr = KWChatManager::InfoPtr;

// Messages of this type are grouped by the request id in their body before they are stored; other
// types are keyed by chat and message ids alone.
constexpr uint32_t kMessageTypeRequest = 12;

platform::WallTime timeOf(uint32_t secondsSince1970) {
  return platform::WallTime(std::chrono::seconds(secondsSince1970));
}

// Fields the info lacks count as 0, so an info without ids still gets a key.
KWMessageObjectID keyOf(const MoxDataMessageInfo& info) {
  return KWMessageObjectID(KWChatManager::chatIDFromMoxDataMessageInfo(info), info.messageId().value_or(0),
                           info.uniqueId().value_or(0));
}

// Points every mark of the chat that named `from` at `to`.
void repointChat(MoxChat& chat, const MoxMessage& from, const MoxMessage& to) {
  // Compared by store object and not by message id, as a local message and its server copy are
  // separate objects.
  auto same = [&](const MoxMessage& m) { return m && m.object() == from.object(); };
  if (same(chat.latestMessage())) chat.setLatestMessage(to);
  if (same(chat.lastReadMessage())) chat.setLastReadMessage(to);
  if (same(chat.lastVerifiedReadMessage())) chat.setLastVerifiedReadMessage(to);
  if (same(chat.latestVerifiedMessage())) chat.setLatestVerifiedMessage(to);
}

using SkippedList = std::vector<std::pair<KWChatObjectID, KWMessageIDRange>>;
using ChatMap = std::unordered_map<KWChatObjectID, MoxChat>;

// Most skipped messages asked for per chat and batch: a jump beyond it
// leaves its older part to the chat screen's paging.
constexpr size_t kMaxSkippedPerChat = 1000;

// What the store work hands to the main context. Messages travel as object ids because objects
// belong to the context that made them; the finishing step looks them up again.
struct DigestOutcome {
  std::vector<ObjectID> stored;
  std::vector<uint64_t> users;
  std::vector<KWMessageObjectID> deleted;
  SkippedList skipped;
};

// Each chat's newest verified server id before a batch.
std::unordered_map<KWChatObjectID, uint64_t> verifiedMarks(const ChatMap& chats) {
  std::unordered_map<KWChatObjectID, uint64_t> marks;
  for (const auto& [id, chat] : chats) {
    auto verified = chat ? chat.latestVerifiedMessage() : MoxMessage();
    // A chat without a verified message gets mark 0, and a negative id is raised to 0 before it
    // becomes unsigned.
    marks[id] = verified ? static_cast<uint64_t>(std::max<int64_t>(0, verified.messageIDValue())) : 0;
  }
  return marks;
}

// The ids above each chat's old mark that the batch did not bring and the
// store does not hold, as ranges of at most `perRange` ids.
SkippedList skippedMessages(const std::unordered_map<KWChatObjectID, uint64_t>& marks,
                            const std::unordered_map<KWChatObjectID, std::vector<uint64_t>>& arrived,
                            uint64_t perRange, ObjectContext& priv) {
  // With mark 10 and ids 12 and 14 arriving, 11 and 13 are candidates. If the store already holds
  // 11, only 13 is left to ask for.
  std::vector<KWMessageObjectID> candidates;
  for (const auto& [chatID, ids] : arrived) {
    auto mark = marks.find(chatID);
    // A chat that could not be loaded has no mark, so no gap can be measured for it.
    if (mark == marks.end()) continue;
    for (uint64_t id : kwSkippedIDs(mark->second, ids, kMaxSkippedPerChat))
      candidates.emplace_back(chatID, id, 0);
  }
  SkippedList out;
  if (candidates.empty()) return out;
  std::unordered_map<KWChatObjectID, std::vector<uint64_t>> missing;
  for (const auto& id : MoxMessage::missingMessageObjects(candidates, priv))
    missing[id.chatID()].push_back(id.messageID());
  for (auto& [chatID, ids] : missing)
    for (const auto& range : kwRangesOfIDs(std::move(ids), perRange)) out.emplace_back(chatID, range);
  return out;
}

struct ReplaceOutcome {
  std::vector<ObjectID> replaced;
  SkippedList skipped;
};

}  // namespace

KWChatObjectID KWChatManager::chatIDFromMoxDataMessageInfo(const MoxDataMessageInfo& info) {
  return KWChatObjectID(info.sessionId().value_or(0), info.sessionType().value_or(0));
}

KWChatObjectID KWChatManager::chatIDFromMoxDataMessageSessionInfo(const MoxDataMessageSessionInfo& info) {
  return KWChatObjectID(info.sessionId().value_or(0), info.sessionType().value_or(0));
}

// Moves two separate marks. The verified one follows the highest server id, the latest one the
// create time with the id as tie-breaker. If the latest message has time 100 and id 5, one with
// time 100 and id 7 replaces it, while one with time 90 and id 8 can only raise the verified mark.
void KWChatManager::checkAndSetLatestMessage(MoxMessage& message, MoxChat& chat) {
  if (!message || !chat) return;
  const int64_t id = message.messageIDValue();
  auto verified = chat.latestVerifiedMessage();
  // A message with id 0 has no server id yet and never becomes the verified mark.
  if (id != 0 && id > (verified ? verified.messageIDValue() : 0)) chat.setLatestVerifiedMessage(message);
  auto latest = chat.latestMessage();
  const auto created = message.createTimeValue();
  bool becomes = false;
  if (!latest) {
    becomes = true;
  } else {
    const auto latestTime = latest.createTimeValue();
    // A message with a time beats a latest message without one. If neither has a time, the second
    // test compares ids.
    if (created && (!latestTime || *created > *latestTime))
      becomes = true;
    else if (created == latestTime && id > latest.messageIDValue())
      becomes = true;
  }
  if (!becomes) return;
  chat.setLatestMessage(message);
  auto time = chat.latestMessageTimeValue();
  // The chat's time only moves forward, so it may stay later than the create time of its latest
  // message.
  if (created && (!time || *time < *created)) chat.setLatestMessageTimeValue(created);
}

// Splits a batch in two: echoes of messages still held as pending or failed go to
// updateMoxMessageMap, the rest to digestMoxDataMessageInfoArr. The signal's value is the second
// group only, so a caller does not take an echo for a new message.
rx::Signal<MessageList> KWChatManager::digestPreMoxDataMessageInfoArr(InfoList infos) {
  using S = rx::Signal<MessageList>;
  std::erase(infos, nullptr);
  if (infos.empty()) return S::just({});
  auto weak = platform::weakSelf(this);
  // The lookup runs at subscription, so it sees the pending messages of that moment. If the
  // manager or its storage is gone, the signal completes without a value.
  return S::defer([weak, infos]() -> S {
    auto me = weak.lock();
    auto stack = me ? me->stream().moxStorage() : nullptr;
    if (!stack) return S::empty();
    std::vector<uint64_t> seqIDs;
    for (const auto& info : infos) seqIDs.push_back(info->uniqueId().value_or(0));
    InfoList fresh;
    std::unordered_map<KWMessageObjectID, ObjectID> locals;
    std::unordered_map<KWMessageObjectID, InfoPtr> matched;
    auto& main = *stack->mainContext();
    // Waits for the block, which fills the lists and maps above by reference; they must be
    // complete before the split is decided below.
    main.performAndWait([&] {
      auto pending = MoxMessage::fetchFailedOrPendingMessageArrWithSeqIDArr(seqIDs, main);
      for (const auto& info : infos) {
        auto found = pending.find(info->uniqueId().value_or(0));
        bool isEcho = false;
        if (found != pending.end()) {
          for (const auto& local : found->second) {
            // The echo of our own message: same chat, type, sender and body bytes.
            if (static_cast<uint64_t>(local.chatIDValue()) != info->sessionId().value_or(0) ||
                static_cast<uint32_t>(local.chatTypeValue()) != info->sessionType().value_or(0) ||
                static_cast<uint32_t>(local.messageTypeValue()) != info->messageType().value_or(0) ||
                static_cast<uint64_t>(local.fromUserIDValue()) != info->fromUid().value_or(0))
              continue;
            // The unique id only finds candidates. The body has to match byte for byte as well,
            // with a missing body equal to an empty one, or another message with the same id would
            // replace the local one.
            auto sent = kwMessageInfo(local);
            const auto body = info->message().value_or(std::vector<uint8_t>());
            if (!sent || sent->message().value_or(std::vector<uint8_t>()) != body) continue;
            const auto key = keyOf(*info);
            locals[key] = local.object()->objectID();
            matched[key] = info;
            isEcho = true;
            break;
          }
        }
        if (!isEcho) fresh.push_back(info);
      }
    });
    // Without an echo nothing is replaced, so the plain digest is enough.
    if (matched.empty()) return me->digestMoxDataMessageInfoArr(fresh);
    // The zip needs a value from both sides. If every info was an echo, the digest of the empty
    // list still gives an empty list, so the pair comes through.
    return rx::zip(me->digestMoxDataMessageInfoArr(fresh), me->updateMoxMessageMap(locals, matched))
        .take(1)
        .map([weak](const std::tuple<MessageList, MessageList>& both) {
          const auto& [stored, replaced] = both;
          auto me = weak.lock();
          // Replaced messages are announced as updates of messages already on screen; the map then
          // passes on just the stored ones.
          if (me && !replaced.empty())
            me->didUpdateMessages_.sendNext(
                KWMessageUpdateInfo(me->messageVMArrWithMoxMessageArr(replaced), false));
          return stored;
        });
  });
}

// Stores a batch in one step on the private context: collect the infos, load chats and request
// records, decide which message carries each request, write the messages, then look for gaps. The
// main context gets the stored messages back and starts the follow-up work.
rx::Signal<MessageList> KWChatManager::digestMoxDataMessageInfoArr(InfoList infos) {
  using S = rx::Signal<MessageList>;
  std::erase(infos, nullptr);
  if (infos.empty()) return S::just({});
  // Read here and copied into the work, which runs on the store's context and must not reach into
  // the manager.
  const uint64_t me = stream().currentUserID();
  std::shared_ptr<const KWMessageBodyCodec> codec = codec_;
  const auto perRange = static_cast<uint64_t>(messageQueryPerRangeLimit());
  auto weak = platform::weakSelf(this);
  auto work = [infos, me, codec, perRange](MoxCoreDataStack&, ObjectContext& priv) {
    DigestOutcome out;
    std::unordered_map<KWChatObjectID, std::vector<uint64_t>> arrived;
    std::vector<KWMessageObjectID> order;
    std::unordered_map<KWMessageObjectID, InfoPtr> held;
    std::vector<uint64_t> requestOrder;
    std::unordered_map<uint64_t, InfoPtr> requests;
    std::vector<KWChatObjectID> chatsToLoad;
    std::vector<uint64_t> senders;
    // A key seen twice keeps its first place in the order but takes the later info, so one message
    // is written for it.
    auto hold = [&](const KWMessageObjectID& key, const InfoPtr& info) {
      if (!held.contains(key)) order.push_back(key);
      held[key] = info;
    };
    for (const auto& info : infos) {
      const auto chatID = chatIDFromMoxDataMessageInfo(*info);
      // Noted before requests are reduced to their newest message; the ids of the ones left out
      // still count as arrived and are not fetched again as gaps.
      arrived[chatID].push_back(info->messageId().value_or(0));
      if (info->messageType().value_or(0) == kMessageTypeRequest) {
        MoxDataRequestInfo request;
        if (info->message()) request.parseFromData(*info->message());
        const uint64_t requestID = request.requestId().value_or(0);
        auto existing = requests.find(requestID);
        if (existing == requests.end()) {
          requestOrder.push_back(requestID);
          requests[requestID] = info;
        } else if (existing->second->messageId().value_or(0) <= info->messageId().value_or(0)) {
          existing->second = info;
        }
      } else {
        hold(keyOf(*info), info);
      }
      // In a chat with a buddy the chat id is also that user's id, so the user is refreshed even
      // if the message came from this side.
      if (chatID.chatType() == MoxChat::kTypeBuddy && chatID.chatID() != me)
        out.users.push_back(chatID.chatID());
      chatsToLoad.push_back(chatID);
      if (info->fromUid()) senders.push_back(*info->fromUid());
    }
    auto records = MoxMessageRequest::fetchMessageRequestMap(requestOrder, priv);
    auto chats = MoxChat::getOrCreateChatMapWithChatObjectIDArr(chatsToLoad, priv);
    // Must be read before the writes below: checkAndSetLatestMessage raises the verified message,
    // and a mark read afterwards would hide the gap under the new messages.
    const auto marks = verifiedMarks(chats);
    (void)MoxUser::getOrCreateUserArr(senders, priv);
    std::unordered_map<KWMessageObjectID, uint64_t> recordsToCreate;
    std::unordered_map<KWMessageObjectID, MoxMessageRequest> recordsToMove;
    for (uint64_t requestID : requestOrder) {
      const auto& info = requests[requestID];
      const auto key = keyOf(*info);
      auto record = records.find(requestID);
      if (record != records.end()) {
        auto previous = record->second.message();
        const auto previousID = static_cast<uint64_t>(previous ? previous.messageIDValue() : 0);
        // If the record's message has id 30, an info with id 25 or 30 is dropped here and writes
        // no message. A record without a message counts as 0.
        if (previousID >= info->messageId().value_or(0)) continue;  // an older copy of the request
        hold(key, info);
        recordsToMove[key] = record->second;
      } else {
        hold(key, info);
        recordsToCreate[key] = requestID;
      }
    }
    // Request messages were held last, so they follow the other messages in this order and in the
    // result.
    auto messages = MoxMessage::getOrCreateMessageMapWithMessageIDArr(order, chats, priv);
    for (const auto& key : order) {
      const auto& info = held[key];
      auto message = messages.find(key);
      auto chat = chats.find(key.chatID());
      // An entry whose message or chat could not be made is passed over; the others are still
      // stored.
      if (message == messages.end() || chat == chats.end()) continue;
      MoxMessage& m = message->second;
      MoxChat& c = chat->second;
      m.setFromUserIDValue(static_cast<int64_t>(info->fromUid().value_or(0)));
      m.setMessageTypeValue(static_cast<int32_t>(info->messageType().value_or(0)));
      m.setFlagValue(static_cast<int32_t>(info->flag().value_or(0)));
      m.setCreateTimeValue(timeOf(info->createTime().value_or(0)));
      m.setSeqIDValue(static_cast<int64_t>(info->uniqueId().value_or(0)));
      m.setStatusValue(MoxMessage::kStatusNormal);
      // A new message brings a hidden chat back into view.
      if (c.statusValue() == MoxChat::kStatusHidden) c.setStatusValue(MoxChat::kStatusShown);
      if (auto create = recordsToCreate.find(key); create != recordsToCreate.end()) {
        MoxMessageRequest record(priv.insertNewObject(MoxMessageRequest::kEntityName));
        // If the record cannot be inserted, the message is still stored, without one.
        if (record) {
          record.setRequestIDValue(static_cast<int64_t>(create->second));
          m.setMessageRequest(record);
        }
      }
      if (auto move = recordsToMove.find(key); move != recordsToMove.end()) {
        // Read before the record is handed to the new message, after which it may no longer lead
        // to the old one.
        auto previous = move->second.message();
        m.setMessageRequest(move->second);
        // When the record already belongs to this message there is nothing to replace, and
        // deleting would remove the message being written.
        if (previous && previous.object() != m.object()) {
          // The chat's marks have to leave the old message before it is deleted, or they would
          // point at nothing.
          repointChat(c, previous, m);
          out.deleted.push_back(previous.messageObjectID());
          priv.deleteObject(previous.object());
        }
      }
      // Filling in the content also yields the ids of users it involves; they join the list
      // refreshed at the end.
      for (auto id : kwUpdateMessageContentWithMoxDataMessageInfo(m, *info, *codec, me))
        out.users.push_back(id);
      if (m.fromUserIDValue() != 0 && static_cast<uint64_t>(m.fromUserIDValue()) != me)
        out.users.push_back(static_cast<uint64_t>(m.fromUserIDValue()));
      out.stored.push_back(m.object()->objectID());
      // Comes after the fields are set, since it compares the message's id and create time.
      checkAndSetLatestMessage(m, c);
    }
    // Runs after the writes but with the marks from before them, so messages just stored count as
    // held and the gap below them still shows.
    out.skipped = skippedMessages(marks, arrived, perRange, priv);
    return out;
  };
  // The stored messages are looked up first and returned even if the manager is gone; refreshing
  // users, announcing deletions and fetching gaps need it alive.
  auto finish = [weak](ObjectContext& main, DigestOutcome& out) {
    auto stored = kwObjectsWithIDs<MoxMessage>(main, out.stored);
    if (auto self = weak.lock()) {
      self->refreshUsers(out.users);
      if (!out.deleted.empty()) self->deletedMessage(out.deleted);
      self->fetchSkippedMessages(out.skipped);
    }
    return stored;
  };
  return kwStoreStep<DigestOutcome, MessageList>(stream().moxStorage(), work, finish);
}

// Replaces each local message by a newly inserted one built from the server's info, and deletes
// the local one. Both maps share their keys: one names the local object, the other the info that
// confirms it.
rx::Signal<MessageList> KWChatManager::updateMoxMessageMap(
    std::unordered_map<KWMessageObjectID, ObjectID> locals,
    std::unordered_map<KWMessageObjectID, InfoPtr> infos) {
  const uint64_t me = stream().currentUserID();
  std::shared_ptr<const KWMessageBodyCodec> codec = codec_;
  const auto perRange = static_cast<uint64_t>(messageQueryPerRangeLimit());
  auto weak = platform::weakSelf(this);
  auto work = [locals, infos, me, codec, perRange](MoxCoreDataStack&, ObjectContext& priv) {
    ReplaceOutcome out;
    std::vector<KWChatObjectID> chatIDs;
    std::unordered_map<KWChatObjectID, std::vector<uint64_t>> arrived;
    for (const auto& [key, id] : locals) {
      chatIDs.push_back(key.chatID());
      arrived[key.chatID()].push_back(key.messageID());
    }
    // Chats are fetched and not created here: a local message whose chat is gone is left as it is.
    auto chats = MoxChat::fetchChatArrMap(chatIDs, priv);
    const auto marks = verifiedMarks(chats);
    for (const auto& [key, localID] : locals) {
      auto info = infos.find(key);
      auto chat = chats.find(key.chatID());
      auto object = priv.existingObjectWithID(localID);
      // The local message was found in an earlier step and may have been deleted since, so it is
      // looked up again and skipped if missing.
      if (info == infos.end() || chat == chats.end() || !object.ok() || !*object) continue;
      MoxMessage local(*object);
      MoxMessage confirmed(priv.insertNewObject(MoxMessage::kEntityName));
      if (!confirmed) continue;
      const auto& i = *info->second;
      confirmed.setMessageIDValue(static_cast<int64_t>(i.messageId().value_or(0)));
      confirmed.setMessageTypeValue(static_cast<int32_t>(i.messageType().value_or(0)));
      confirmed.setFlagValue(static_cast<int32_t>(i.flag().value_or(0)));
      confirmed.setCreateTimeValue(timeOf(i.createTime().value_or(0)));
      confirmed.setSeqIDValue(static_cast<int64_t>(i.uniqueId().value_or(0)));
      confirmed.setChatIDValue(local.chatIDValue());
      confirmed.setChatTypeValue(local.chatTypeValue());
      confirmed.setFromUserIDValue(local.fromUserIDValue());
      confirmed.setStatusValue(MoxMessage::kStatusNormal);
      (void)kwUpdateMessageContentWithMoxDataMessageInfo(confirmed, i, *codec, me);
      MoxChat& c = chat->second;
      if (c.statusValue() == MoxChat::kStatusHidden) c.setStatusValue(MoxChat::kStatusShown);
      // Marks move to the confirmed message first, then its server id may raise the verified mark.
      // The local message is deleted last, when the chat no longer refers to it.
      repointChat(c, local, confirmed);
      checkAndSetLatestMessage(confirmed, c);
      priv.deleteObject(local.object());
      out.replaced.push_back(confirmed.object()->objectID());
    }
    out.skipped = skippedMessages(marks, arrived, perRange, priv);
    return out;
  };
  // Gaps are looked for here too, as an echo can carry an id well above the chat's old mark.
  auto finish = [weak](ObjectContext& main, ReplaceOutcome& out) {
    if (auto self = weak.lock()) self->fetchSkippedMessages(out.skipped);
    return kwObjectsWithIDs<MoxMessage>(main, out.replaced);
  };
  return kwStoreStep<ReplaceOutcome, MessageList>(stream().moxStorage(), work, finish);
}

// At least 1, so a range holds at least one id; without a file manager there is no stored limit to
// read and 1 is used.
int64_t KWChatManager::messageQueryPerRangeLimit() const {
  const auto& files = stream().managerFile();
  const int64_t limit =
      files ? MoxConstantObj::sharedInstance(files->rootPath())->messageQueryPerRangeLimit() : 1;
  return std::max<int64_t>(1, limit);
}

// Asks the server for the gaps found by either store step, one request range for each range of
// ids, with both ends named.
void KWChatManager::fetchSkippedMessages(
    const std::vector<std::pair<KWChatObjectID, KWMessageIDRange>>& skipped) {
  if (skipped.empty()) return;
  RangeList ranges;
  for (const auto& [chatID, range] : skipped) {
    auto r = std::make_shared<MoxDataMessageRange>();
    r->setSessionType(chatID.chatType());
    r->setSessionId(chatID.chatID());
    r->setStartMessageId(range.start);
    r->setEndMessageId(range.end);
    ranges.push_back(std::move(r));
  }
  KWLog::KWLogInfoSelf(KWLogSource::instance("KWChatManager", this), "fetchSkippedMessages", 2,
                       "skipped messages: %d ranges", ranges.size());
  auto weak = platform::weakSelf(this);
  // Nobody waits for this request, so keep holds it. What it stores is announced as newly received
  // messages, and an empty result is not announced.
  keep(requestMessageList(std::move(ranges)).map([weak](const MessageList& stored) {
    auto me = weak.lock();
    if (me && !stored.empty()) me->didReceiveNewMessages_.sendNext(me->messageVMArrWithMoxMessageArr(stored));
    return rx::Unit();
  }));
}

}  // namespace tolvan
