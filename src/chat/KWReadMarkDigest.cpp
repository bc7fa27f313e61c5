// Read marks (this device's replies and other devices' syncs) and send
// confirmations: the server's reply to a sent message replaces the local copy
// that still has no server id, or stores the message as new when there is
// none (a message sent from another device).
#include "chat/KWChatManager.h"
#include "chat/KWChatStoreSteps.h"
#include "chat/KWMessageVM.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/WeakSelf.h"
#include "protocol/MoxDataMessageInfo.h"
#include "protocol/MoxDataMessageRange.h"
#include "protocol/MoxDataMessageReadRequest.h"
#include "protocol/MoxDataMessageSendReply.h"
#include "protocol/MoxDataMessageSendRequest.h"

namespace tolvan {
namespace {

using platform::store::ObjectContext;
using platform::store::ObjectID;
using Nil = KWChatManager::Nil;
using MessageList = KWChatManager::MessageList;

}  // namespace

// Moves the chat's read marks up to the message named in the request. A message already in the
// store is marked at once; otherwise it is requested from the server first. A null request still
// emits one value, while a missing store completes without one.
Nil KWChatManager::digestMoxDataMessageReadRequest(std::shared_ptr<MoxDataMessageReadRequest> request) {
  if (!request) return Nil::just(rx::Unit());
  const KWChatObjectID chatID(request->sessionId().value_or(0), request->sessionType().value_or(0));
  const KWMessageObjectID id(chatID, request->messageId().value_or(0), 0);
  auto stack = stream().moxStorage();
  if (!stack) return Nil::empty();
  // The id is copied out instead of the record, which belongs to the main context;
  // digestReadMessage fetches the message again in its own context.
  std::optional<KWMessageObjectID> storedID;
  auto& main = *stack->mainContext();
  main.performAndWait([&] {
    if (auto m = MoxMessage::fetchMessageWithMessageID(id, main)) storedID = m.messageObjectID();
  });
  if (storedID) return digestReadMessage(*storedID);
  // Start and end are the same id, so the range covers one message: for id 42 it runs from 42 to
  // 42.
  auto range = std::make_shared<MoxDataMessageRange>();
  range->setSessionId(chatID.chatID());
  range->setSessionType(chatID.chatType());
  range->setStartMessageId(id.messageID());
  range->setEndMessageId(id.messageID());
  auto weak = platform::weakSelf(this);
  // The returned list is ignored, since digestReadMessage looks in the store itself and changes
  // nothing if the message is still absent.
  return requestMessageList({range}).take(1).flattenMap([weak, id](const MessageList&) -> Nil {
    auto me = weak.lock();
    if (!me) return Nil::empty();
    return me->digestReadMessage(id);
  });
}

// The two marks are compared separately and move only forward; an unset mark counts as 0. With
// last read at 50, verified at 40 and a target of 45, the first stays and the second moves to 45.
Nil KWChatManager::digestReadMessage(KWMessageObjectID id) {
  return kwStoreStep<bool, rx::Unit>(
      stream().moxStorage(),
      [id](MoxCoreDataStack&, ObjectContext& priv) {
        auto message = MoxMessage::fetchMessageWithMessageID(id, priv);
        auto chat = MoxChat::fetchChat(id.chatID(), priv);
        if (!message || !chat) return false;
        const int64_t target = message.messageIDValue();
        auto read = chat.lastReadMessage();
        if ((read ? read.messageIDValue() : 0) < target) chat.setLastReadMessage(message);
        auto verified = chat.lastVerifiedReadMessage();
        if ((verified ? verified.messageIDValue() : 0) < target) chat.setLastVerifiedReadMessage(message);
        return true;
      },
      [](ObjectContext&, bool&) { return rx::Unit(); });
}

// Combines the request's content with the reply's id and time into one message info, then replaces
// the local copy or stores a new message. A missing request or reply gives an empty list.
rx::Signal<MessageList> KWChatManager::digestMoxDataMessageSendRequest(
    std::shared_ptr<MoxDataMessageSendRequest> request, std::shared_ptr<MoxDataMessageSendReply> reply) {
  using S = rx::Signal<MessageList>;
  if (!request || !reply) return S::just({});
  const KWChatObjectID chatID(request->sessionId().value_or(0), request->sessionType().value_or(0));
  auto info = std::make_shared<MoxDataMessageInfo>();
  info->setSessionType(request->sessionType());
  info->setSessionId(request->sessionId());
  info->setMessageType(request->messageType());
  info->setMessage(request->message());
  info->setData(request->data());
  info->setUniqueId(request->uniqueId());
  info->setMessageId(reply->messageId());
  info->setCreateTime(reply->createTime());
  // The request is this user's own message, so the sender is filled in from the session.
  info->setFromUid(stream().currentUserID());
  auto stack = stream().moxStorage();
  if (!stack) return S::empty();
  std::optional<ObjectID> localID;
  auto& main = *stack->mainContext();
  main.performAndWait([&] {
    // Only this user's own copy: a sequence id alone may be another sender's.
    auto local = MoxMessage::fetchMessageWithChatID(chatID, request->uniqueId().value_or(0), main);
    if (local && static_cast<uint64_t>(local.fromUserIDValue()) == stream().currentUserID())
      localID = local.object()->objectID();
  });
  auto weak = platform::weakSelf(this);
  if (localID) {
    // The key joins the server's id with the unique id as sequence id. Both maps use it, tying the
    // local record to its new content.
    const KWMessageObjectID key(chatID, info->messageId().value_or(0), info->uniqueId().value_or(0));
    return updateMoxMessageMap({{key, *localID}}, {{key, info}}).map([weak](const MessageList& replaced) {
      auto me = weak.lock();
      if (me && !replaced.empty()) {
        auto vms = me->messageVMArrWithMoxMessageArr(replaced);
        // Everything up to one's own message has been read.
        me->keep(me->updateToLatestReadToMessage(vms.back()->messageID()));
        me->didUpdateMessages_.sendNext(KWMessageUpdateInfo(vms, true));
      }
      // A replaced message is announced through didUpdateMessages_ and not returned, unlike the
      // branch below, which returns what was newly stored.
      return MessageList();
    });
  }
  // The stored list is passed on only after the read mark step has emitted, so a subscriber
  // receives it with that step done.
  return digestMoxDataMessageInfoArr({info}).take(1).flattenMap([weak](const MessageList& stored) -> S {
    auto me = weak.lock();
    if (!me || stored.empty()) return S::just(stored);
    return me->updateToLatestReadToMessage(stored.back().messageObjectID())
        .take(1)
        .map([stored](const rx::Unit&) { return stored; });
  });
}

}  // namespace tolvan
