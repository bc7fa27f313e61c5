// The message digest: message infos of the protocol become stored messages of
// their chats, one stored message per message. The server's copy of a message
// this device still holds as sending or failed replaces that copy; of several
// messages about one request only the newest is kept; a stored message is
// overwritten in place.
#include <unordered_set>

#include "app/core/KWClientStream.h"
#include "chat/KWChatManager.h"
#include "chat/KWChatStoreSteps.h"
#include "chat/KWMessageInfoCodec.h"
#include "chat/KWMessageVM.h"
#include "protocol/MoxDataMessageInfo.h"
#include "protocol/MoxDataMessageSessionInfo.h"
#include "protocol/MoxDataRequestInfo.h"
#include "store/MoxMessageRequest.h"
#include "store/MoxUser.h"

namespace tolvan {
namespace {

using platform::store::ObjectContext;
using platform::store::ObjectID;
using MessageList = KWChatManager::MessageList;
using InfoPtr = KWChatManager::InfoPtr;

constexpr uint32_t kMessageTypeRequest = 12;

platform::WallTime timeOf(uint32_t secondsSince1970) {
  return platform::WallTime(std::chrono::seconds(secondsSince1970));
}

KWMessageObjectID keyOf(const MoxDataMessageInfo& info) {
  return KWMessageObjectID(KWChatManager::chatIDFromMoxDataMessageInfo(info), info.messageId().value_or(0),
                           info.uniqueId().value_or(0));
}

// Points every mark of the chat that named `from` at `to`.
void repointChat(MoxChat& chat, const MoxMessage& from, const MoxMessage& to) {
  auto same = [&](const MoxMessage& m) { return m && m.object() == from.object(); };
  if (same(chat.latestMessage())) chat.setLatestMessage(to);
  if (same(chat.lastReadMessage())) chat.setLastReadMessage(to);
  if (same(chat.lastVerifiedReadMessage())) chat.setLastVerifiedReadMessage(to);
  if (same(chat.latestVerifiedMessage())) chat.setLatestVerifiedMessage(to);
}

struct DigestOutcome {
  std::vector<ObjectID> stored;
  std::vector<uint64_t> users;
  std::vector<KWMessageObjectID> deleted;
};

}  // namespace

KWChatObjectID KWChatManager::chatIDFromMoxDataMessageInfo(const MoxDataMessageInfo& info) {
  return KWChatObjectID(info.sessionId().value_or(0), info.sessionType().value_or(0));
}

KWChatObjectID KWChatManager::chatIDFromMoxDataMessageSessionInfo(const MoxDataMessageSessionInfo& info) {
  return KWChatObjectID(info.sessionId().value_or(0), info.sessionType().value_or(0));
}

void KWChatManager::checkAndSetLatestMessage(MoxMessage& message, MoxChat& chat) {
  if (!message || !chat) return;
  const int64_t id = message.messageIDValue();
  auto verified = chat.latestVerifiedMessage();
  if (id != 0 && id > (verified ? verified.messageIDValue() : 0)) chat.setLatestVerifiedMessage(message);
  auto latest = chat.latestMessage();
  const auto created = message.createTimeValue();
  bool becomes = false;
  if (!latest) {
    becomes = true;
  } else {
    const auto latestTime = latest.createTimeValue();
    if (created && (!latestTime || *created > *latestTime))
      becomes = true;
    else if (created == latestTime && id > latest.messageIDValue())
      becomes = true;
  }
  if (!becomes) return;
  chat.setLatestMessage(message);
  auto time = chat.latestMessageTimeValue();
  if (created && (!time || *time < *created)) chat.setLatestMessageTimeValue(created);
}

rx::Signal<MessageList> KWChatManager::digestPreMoxDataMessageInfoArr(InfoList infos) {
  using S = rx::Signal<MessageList>;
  std::erase(infos, nullptr);
  if (infos.empty()) return S::just({});
  auto weak = weakSelf(this);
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
    if (matched.empty()) return me->digestMoxDataMessageInfoArr(fresh);
    return rx::zip(me->digestMoxDataMessageInfoArr(fresh), me->updateMoxMessageMap(locals, matched))
        .take(1)
        .map([weak](const std::tuple<MessageList, MessageList>& both) {
          const auto& [stored, replaced] = both;
          auto me = weak.lock();
          if (me && !replaced.empty())
            me->didUpdateMessages_.sendNext(
                KWMessageUpdateInfo(me->messageVMArrWithMoxMessageArr(replaced), false));
          return stored;
        });
  });
}

rx::Signal<MessageList> KWChatManager::digestMoxDataMessageInfoArr(InfoList infos) {
  using S = rx::Signal<MessageList>;
  std::erase(infos, nullptr);
  if (infos.empty()) return S::just({});
  const uint64_t me = stream().currentUserID();
  std::shared_ptr<const KWMessageBodyCodec> codec = codec_;
  auto weak = weakSelf(this);
  auto work = [infos, me, codec](MoxCoreDataStack&, ObjectContext& priv) {
    DigestOutcome out;
    std::vector<KWMessageObjectID> order;
    std::unordered_map<KWMessageObjectID, InfoPtr> held;
    std::vector<uint64_t> requestOrder;
    std::unordered_map<uint64_t, InfoPtr> requests;
    std::vector<KWChatObjectID> chatsToLoad;
    std::vector<uint64_t> senders;
    auto hold = [&](const KWMessageObjectID& key, const InfoPtr& info) {
      if (!held.contains(key)) order.push_back(key);
      held[key] = info;
    };
    for (const auto& info : infos) {
      const auto chatID = chatIDFromMoxDataMessageInfo(*info);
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
      if (chatID.chatType() == MoxChat::kTypeBuddy && chatID.chatID() != me)
        out.users.push_back(chatID.chatID());
      chatsToLoad.push_back(chatID);
      if (info->fromUid()) senders.push_back(*info->fromUid());
    }
    auto records = MoxMessageRequest::fetchMessageRequestMap(requestOrder, priv);
    auto chats = MoxChat::getOrCreateChatMapWithChatObjectIDArr(chatsToLoad, priv);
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
        if (previousID >= info->messageId().value_or(0)) continue;  // an older copy of the request
        hold(key, info);
        recordsToMove[key] = record->second;
      } else {
        hold(key, info);
        recordsToCreate[key] = requestID;
      }
    }
    auto messages = MoxMessage::getOrCreateMessageMapWithMessageIDArr(order, chats, priv);
    for (const auto& key : order) {
      const auto& info = held[key];
      auto message = messages.find(key);
      auto chat = chats.find(key.chatID());
      if (message == messages.end() || chat == chats.end()) continue;
      MoxMessage& m = message->second;
      MoxChat& c = chat->second;
      m.setFromUserIDValue(static_cast<int64_t>(info->fromUid().value_or(0)));
      m.setMessageTypeValue(static_cast<int32_t>(info->messageType().value_or(0)));
      m.setFlagValue(static_cast<int32_t>(info->flag().value_or(0)));
      m.setCreateTimeValue(timeOf(info->createTime().value_or(0)));
      m.setSeqIDValue(static_cast<int64_t>(info->uniqueId().value_or(0)));
      m.setStatusValue(MoxMessage::kStatusNormal);
      if (c.statusValue() == MoxChat::kStatusHidden) c.setStatusValue(MoxChat::kStatusShown);
      if (auto create = recordsToCreate.find(key); create != recordsToCreate.end()) {
        MoxMessageRequest record(priv.insertNewObject(MoxMessageRequest::kEntityName));
        if (record) {
          record.setRequestIDValue(static_cast<int64_t>(create->second));
          m.setMessageRequest(record);
        }
      }
      if (auto move = recordsToMove.find(key); move != recordsToMove.end()) {
        auto previous = move->second.message();
        m.setMessageRequest(move->second);
        if (previous && previous.object() != m.object()) {
          repointChat(c, previous, m);
          out.deleted.push_back(previous.messageObjectID());
          priv.deleteObject(previous.object());
        }
      }
      for (auto id : kwUpdateMessageContentWithMoxDataMessageInfo(m, *info, *codec, me))
        out.users.push_back(id);
      if (m.fromUserIDValue() != 0 && static_cast<uint64_t>(m.fromUserIDValue()) != me)
        out.users.push_back(static_cast<uint64_t>(m.fromUserIDValue()));
      out.stored.push_back(m.object()->objectID());
      checkAndSetLatestMessage(m, c);
    }
    return out;
  };
  auto finish = [weak](ObjectContext& main, DigestOutcome& out) {
    auto stored = kwObjectsWithIDs<MoxMessage>(main, out.stored);
    if (auto self = weak.lock()) {
      self->refreshUsers(out.users);
      if (!out.deleted.empty()) self->deletedMessage(out.deleted);
    }
    return stored;
  };
  return kwStoreStep<DigestOutcome, MessageList>(stream().moxStorage(), work, finish);
}

rx::Signal<MessageList> KWChatManager::updateMoxMessageMap(
    std::unordered_map<KWMessageObjectID, ObjectID> locals,
    std::unordered_map<KWMessageObjectID, InfoPtr> infos) {
  const uint64_t me = stream().currentUserID();
  std::shared_ptr<const KWMessageBodyCodec> codec = codec_;
  auto work = [locals, infos, me, codec](MoxCoreDataStack&, ObjectContext& priv) {
    std::vector<ObjectID> replaced;
    std::vector<KWChatObjectID> chatIDs;
    for (const auto& [key, id] : locals) chatIDs.push_back(key.chatID());
    auto chats = MoxChat::fetchChatArrMap(chatIDs, priv);
    for (const auto& [key, localID] : locals) {
      auto info = infos.find(key);
      auto chat = chats.find(key.chatID());
      auto object = priv.existingObjectWithID(localID);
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
      repointChat(c, local, confirmed);
      checkAndSetLatestMessage(confirmed, c);
      priv.deleteObject(local.object());
      replaced.push_back(confirmed.object()->objectID());
    }
    return replaced;
  };
  auto finish = [](ObjectContext& main, std::vector<ObjectID>& ids) {
    return kwObjectsWithIDs<MoxMessage>(main, ids);
  };
  return kwStoreStep<std::vector<ObjectID>, MessageList>(stream().moxStorage(), work, finish);
}

}  // namespace tolvan
