// The chat manager's message requests and its routing of notifies and syncs
// to the digests.
#include <algorithm>

#include "chat/KWChatManager.h"

#include "chat/KWChatStoreSteps.h"
#include "chat/KWMessageGaps.h"
#include "chat/KWMessageInfoCodec.h"
#include "chat/KWMessageVM.h"
#include "hub/KWClientStream.h"
#include "net/MoxNetworkPacket.h"
#include "net/MoxPacketRouter.h"
#include "net/MoxRequest.h"
#include "net/MoxTCPClient.h"
#include "net/MoxTCPClientChat.h"
#include "net/MoxTCPError.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WeakSelf.h"
#include "protocol/MoxDataClientPacketHeader.h"
#include "protocol/MoxDataMessageInfo.h"
#include "protocol/MoxDataMessageListGetReply.h"
#include "protocol/MoxDataMessageNotifyRequest.h"
#include "protocol/MoxDataMessageRange.h"
#include "protocol/MoxDataMessageReadRequest.h"
#include "protocol/MoxDataMessageSendReply.h"
#include "protocol/MoxDataMessageSendRequest.h"
#include "protocol/MoxDataMessageSessionFlagUpdateReply.h"
#include "protocol/MoxDataMessageSessionListGetReply.h"
#include "protocol/MoxDataMessageSessionNotifyRequest.h"
#include "protocol/MoxDataMessageTypeStatusNotify.h"
#include "store/KWUserManager.h"
#include "store/MoxConstantObj.h"
#include "store/MoxUser.h"
#include "util/KWFileManager.h"

namespace tolvan {
namespace {

using Nil = KWChatManager::Nil;
using MessageList = KWChatManager::MessageList;
using PacketPtr = std::shared_ptr<MoxTCPPacket>;

}  // namespace

// Being deferred, this reads the list version at subscription and not at the call, so a signal
// kept for a while still sends the current one.
Nil KWChatManager::requestUpdateAllSessionInfo() {
  auto weak = platform::weakSelf(this);
  return Nil::defer([weak]() -> Nil {
    auto me = weak.lock();
    // With the manager gone the signal completes without a value, so steps chained on a value do
    // not run.
    if (!me) return Nil::empty();
    // 0 is sent when there is no user manager, no current user or no stored version.
    uint32_t version = 0;
    if (auto users = me->stream().manager<KWUserManager>()) {
      auto user = users->currentMoxUser();
      if (user) version = user.chatListVersion().value_or(0);
    }
    return moxRequest<MoxDataMessageSessionListGetReply>(
               *me, [version](MoxTCPClient& c) { return requestMessageSessionList(c, version); })
        .flattenMap([weak](const MoxReply<MoxDataMessageSessionListGetReply>& answer) -> Nil {
          // Locked again because the reply comes later. Capturing the outer `me` instead would
          // keep the manager alive for as long as the request waits.
          auto me = weak.lock();
          if (!me) return Nil::empty();
          return me->syncSessionList(answer.body);
        });
  });
}

rx::Signal<MessageList> KWChatManager::requestMessageListChunk(RangeList chunk) {
  auto weak = platform::weakSelf(this);
  return rx::Signal<MessageList>::defer([weak, chunk]() -> rx::Signal<MessageList> {
    auto me = weak.lock();
    if (!me) return rx::Signal<MessageList>::empty();
    // The leading :: is needed: inside the class, the member requestMessageList() hides the free
    // function that sends the packet.
    return moxRequest<MoxDataMessageListGetReply>(
               *me, [chunk](MoxTCPClient& c) { return ::tolvan::requestMessageList(c, chunk); })
        .flattenMap([weak](const MoxReply<MoxDataMessageListGetReply>& answer) -> rx::Signal<MessageList> {
          auto me = weak.lock();
          if (!me) return rx::Signal<MessageList>::empty();
          // The infos go through the digest, so the caller gets messages as stored and not as they
          // came over the wire.
          return me->digestPreMoxDataMessageInfoArr(answer.body->messages());
        });
  });
}

int64_t KWChatManager::requestListSizeLimit() const {
  const auto& files = stream().managerFile();
  // Without a file folder the limit is 1, which still works but sends one request for each range.
  const int64_t limit = files ? MoxConstantObj::sharedInstance(files->rootPath())->requestListSizeLimit() : 1;
  // The lower bound keeps requestMessageList() going: with a limit of 0 its chunk size would be 0
  // and `start` would not advance.
  return std::max<int64_t>(1, limit);
}

rx::Signal<MessageList> KWChatManager::requestMessageList(RangeList ranges) {
  // Answered here with one empty list, as there would be no chunk for zip to take a value from.
  if (ranges.empty()) return rx::Signal<MessageList>::just({});
  std::vector<rx::Signal<MessageList>> chunks;
  const auto limit = static_cast<size_t>(requestListSizeLimit());
  // With 120 ranges and a limit of 50, the chunks start at 0, 50 and 100 and hold 50, 50 and 20
  // ranges.
  for (size_t start = 0; start < ranges.size();) {
    const size_t size = std::min(limit, ranges.size() - start);
    chunks.push_back(
        requestMessageListChunk(RangeList(ranges.begin() + start, ranges.begin() + start + size)));
    start += size;
  }
  // zip waits for one list from each chunk and hands them over in the order of `chunks`, whichever
  // reply came first. An error in one chunk fails the whole request, so no partial list is
  // returned, though chunks already digested may have been stored.
  return rx::zip(chunks).take(1).map([](const std::vector<MessageList>& parts) {
    MessageList all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
  });
}

rx::Signal<KWChatManager::MessageVMList> KWChatManager::fetchFromServerAfterMessage(const MessageVMPtr& from,
                                                                                    const MessageVMPtr& to) {
  using S = rx::Signal<MessageVMList>;
  // Message ids are compared within one chat, so two messages of different chats have no range
  // between them and give an empty list, as a null end does.
  if (!from || !to || !(from->messageID().chatID() == to->messageID().chatID())) return S::just({});
  // Neighbours leave no gap: for ids 10 and 11 nothing is asked, while 10 and 15 lead to a
  // request.
  auto gap = kwRangeBetween(from->messageID().messageID(), to->messageID().messageID());
  if (!gap) return S::just({});
  auto range = std::make_shared<MoxDataMessageRange>();
  range->setSessionType(from->messageID().chatID().chatType());
  range->setSessionId(from->messageID().chatID().chatID());
  range->setStartMessageId(gap->start);
  range->setEndMessageId(gap->end);
  auto weak = platform::weakSelf(this);
  // The view models are made from the stored messages once the reply is digested. If the manager
  // has gone by then, the caller still gets a value, an empty list.
  return requestMessageList({range}).map([weak](const MessageList& stored) {
    auto me = weak.lock();
    return me ? me->messageVMArrWithMoxMessageArr(stored) : MessageVMList();
  });
}

Nil KWChatManager::requestUpdateReadMessage(std::optional<KWMessageObjectID> id) {
  // No message counts as already done, so the caller gets a value without a request.
  if (!id) return Nil::just(rx::Unit());
  auto weak = platform::weakSelf(this);
  const KWMessageObjectID target = *id;
  return Nil::defer([weak, target]() -> Nil {
    auto me = weak.lock();
    if (!me) return Nil::empty();
    return MoxRequest::send(MoxRequest::of(*me),
                            [target](MoxTCPClient& c) {
                              return requestMessageRead(c, static_cast<int64_t>(target.messageID()),
                                                        static_cast<int64_t>(target.chatID().chatID()),
                                                        static_cast<int32_t>(target.chatID().chatType()));
                            })
        .flattenMap([weak](const MoxReply<MoxProtobufObject>& answer) -> Nil {
          auto me = weak.lock();
          // The marks are taken from the request that was sent; the reply serves as the sign that
          // the server took it. The read sync in registerForSyncs() feeds the same digest, so both
          // ways change the marks alike.
          auto request = answer.sent<MoxDataMessageReadRequest>();
          if (!me || !request) return Nil::empty();
          return me->digestMoxDataMessageReadRequest(request);
        });
  });
}

// Sends one request for each id and gives a single unit when every one has answered. One error
// fails the whole batch: updateAllToLatest() turns that into a plain value, and
// updateUnreadIfNeeded() lets keep() drop it.
Nil KWChatManager::requestUpdateReadMessageArr(std::vector<KWMessageObjectID> ids) {
  if (ids.empty()) return Nil::just(rx::Unit());
  std::vector<Nil> requests;
  for (const auto& id : ids) requests.push_back(requestUpdateReadMessage(id));
  return rx::combineLatest(requests).take(1).map([](const std::vector<rx::Unit>&) { return rx::Unit(); });
}

void KWChatManager::requestMessageTypingStatus(bool typing, uint32_t sessionType, uint64_t sessionID) {
  // Without a connection the status is simply dropped; it is not queued for later.
  if (auto client = stream().moxTCPClient())
    (void)::tolvan::requestMessageTypingStatus(*client, typing, sessionType, sessionID);
}

rx::Signal<PacketPtr> KWChatManager::requestProcessMessageRequest(std::optional<uint64_t> requestID,
                                                                  uint32_t status,
                                                                  std::optional<std::vector<uint8_t>> message,
                                                                  std::optional<std::vector<uint8_t>> data) {
  auto weak = platform::weakSelf(this);
  // Captures by copy, because the optional byte vectors are parameters of this call and the
  // request is built later, at subscription.
  return rx::Signal<PacketPtr>::defer([=]() -> rx::Signal<PacketPtr> {
    auto me = weak.lock();
    if (!me) return rx::Signal<PacketPtr>::empty();
    return MoxRequest::send(MoxRequest::of(*me),
                            [=](MoxTCPClient& c) {
                              return requestMessageRequestProcess(c, requestID, static_cast<uint64_t>(status),
                                                                  message, data);
                            })
        .map([](const MoxReply<MoxProtobufObject>& answer) { return answer.packet; });
  });
}

rx::Signal<MessageList> KWChatManager::requestSendMessage(const MoxMessage& message) {
  using S = rx::Signal<MessageList>;
  if (!message) return S::error(chatErrorOfCode(1));
  // The content is taken from the record now, in the caller's context. The deferred part works
  // with this info and does not touch the record again.
  auto info = kwMessageInfo(message);
  if (!info) return S::error(chatErrorOfCode(1));
  // Kept in place of the record, because markFailed() has to find the message in another context,
  // the writer's private one.
  const ObjectID objectID = message.object()->objectID();
  auto weak = platform::weakSelf(this);
  return S::defer([weak, info, objectID]() -> S {
    auto me = weak.lock();
    if (!me) return S::empty();
    return moxRequest<MoxDataMessageSendReply>(
               *me, [info](MoxTCPClient& c) { return requestMessageSend(c, *info); })
        .flattenMap([weak](const MoxReply<MoxDataMessageSendReply>& answer) -> S {
          auto me = weak.lock();
          auto request = answer.sent<MoxDataMessageSendRequest>();
          if (!me || !request) return S::empty();
          // The digest gets the request along with the reply, so it can tell which message the
          // server's answer belongs to.
          return me->digestMoxDataMessageSendRequest(request, answer.body);
        })
        .doError([weak, objectID](const platform::Error&) {
          // Placed after the digest step, so an error there marks the message as well as one from
          // the request. The error itself still reaches the subscriber.
          if (auto me = weak.lock()) me->markFailed(objectID);
        });
  });
}

void KWChatManager::markFailed(const ObjectID& messageID) {
  // Onto the writer's queue; the subscriber hears the error at once.
  keep(kwStoreWrite(stream().moxStorage(), [messageID](MoxCoreDataStack& stack) {
    auto object = stack.privateContext()->existingObjectWithID(messageID);
    // A message deleted while its request was under way is no longer found, and there is nothing
    // left to mark.
    if (!object.ok() || !*object) return;
    MoxMessage message(*object);
    // A confirmation that got in first has already replaced it.
    if (message.statusValue() == MoxMessage::kStatusSending)
      message.setStatusValue(MoxMessage::kStatusFailed);
  }));
}

Nil KWChatManager::requestUpdateFlagForSession(KWChatObjectID chat, uint32_t action) {
  auto weak = platform::weakSelf(this);
  // The flag is not changed ahead of the reply. The reply's body goes through the digest that the
  // flag sync in registerForSyncs() uses too, so a refused request leaves the stored flags as they
  // were.
  return Nil::defer([weak, chat, action]() -> Nil {
    auto me = weak.lock();
    if (!me) return Nil::empty();
    return moxRequest<MoxDataMessageSessionFlagUpdateReply>(*me,
                                                            [chat, action](MoxTCPClient& c) {
                                                              return requestUpdateFlagForMessageSession(
                                                                  c, static_cast<int64_t>(chat.chatID()),
                                                                  static_cast<int32_t>(chat.chatType()),
                                                                  static_cast<int32_t>(action));
                                                            })
        .flattenMap([weak](const MoxReply<MoxDataMessageSessionFlagUpdateReply>& answer) -> Nil {
          auto me = weak.lock();
          if (!me) return Nil::empty();
          return me->digestMoxDataMessageSessionFlagUpdateReply(answer.body);
        });
  });
}

// --- notifies and syncs ------------------------------------------------------------------------

void KWChatManager::registerForNotify() {
  auto router = stream().moxPacketRouter();
  // Without a router no reader is registered, and this is not tried again later by this method.
  if (!router) return;
  // The readers end with the session, and do nothing once the manager is gone.
  const auto& lifetime = sessionLifetime();
  auto weak = platform::weakSelf(this);
  router->onNotify<MoxDataMessageSessionNotifyRequest>(
      kCmdMessageSessionNotify, lifetime,
      [weak](const std::shared_ptr<MoxDataMessageSessionNotifyRequest>& body) {
        // Nobody waits for the digest's result, so keep() subscribes to it and holds the
        // subscription until it ends.
        if (auto me = weak.lock()) me->keep(me->digestMoxDataMessageSessionInfoArr(body->sessions()));
      });
  router->onNotify<MoxDataMessageTypeStatusNotify>(
      kCmdMessageTypeStatusNotify, lifetime,
      [weak](const std::shared_ptr<MoxDataMessageTypeStatusNotify>& body) {
        // Typing is passed straight to the listeners; nothing is stored or digested.
        if (auto me = weak.lock()) me->didUpdateTypingStatus_.sendNext(body);
      });
  router->onNotify<MoxDataMessageNotifyRequest>(
      kCmdMessageNotify, lifetime, [weak](const std::shared_ptr<MoxDataMessageNotifyRequest>& body) {
        auto me = weak.lock();
        if (!me) return;
        // Pushed messages are stored first and announced from their stored form, so a listener can
        // rely on finding them in the store.
        me->keep(me->digestPreMoxDataMessageInfoArr(body->messages()).map([weak](const MessageList& stored) {
          auto me = weak.lock();
          // An empty result is not announced, which spares the listeners an empty batch.
          if (me && !stored.empty())
            me->didReceiveNewMessages_.sendNext(me->messageVMArrWithMoxMessageArr(stored));
          return rx::Unit();
        }));
      });
}

// These readers take the same digests as the replies to the manager's own requests, so a synced
// action and a local one change the store in the same way.
void KWChatManager::registerForSyncs() {
  auto router = stream().moxPacketRouter();
  if (!router) return;
  // Like the notifies: ending with the session, idle once the manager is gone.
  const auto& lifetime = sessionLifetime();
  auto weak = platform::weakSelf(this);
  router->onSync<MoxDataMessageSendRequest, MoxDataMessageSendReply>(
      kCmdMessageSend, lifetime,
      [weak](const MoxSync<MoxDataMessageSendRequest, MoxDataMessageSendReply>& sync) {
        auto me = weak.lock();
        if (!me) return;
        me->keep(me->digestMoxDataMessageSendRequest(sync.request, sync.reply)
                     .map([weak](const MessageList& stored) {
                       auto me = weak.lock();
                       // Empty when the digest confirmed a local message: that one is already
                       // known and must not be announced as new.
                       if (!me || stored.empty()) return rx::Unit();
                       auto vms = me->messageVMArrWithMoxMessageArr(stored);
                       // Marks the chat as read up to the last stored message: for a batch ending
                       // in message 32, the mark goes to 32. The emptiness test guards back(),
                       // which needs at least one element.
                       if (!vms.empty()) me->keep(me->updateToLatestReadToMessage(vms.back()->messageID()));
                       me->didReceiveNewMessages_.sendNext(vms);
                       return rx::Unit();
                     }));
      });
  router->onSync<MoxDataMessageReadRequest>(
      kCmdMessageRead, lifetime, [weak](const MoxSync<MoxDataMessageReadRequest, MoxSyncNoBody>& sync) {
        if (auto me = weak.lock()) me->keep(me->digestMoxDataMessageReadRequest(sync.request));
      });
  router->onSync<MoxSyncNoBody, MoxDataMessageSessionFlagUpdateReply>(
      kCmdMessageSessionFlagUpdate, lifetime,
      [weak](const MoxSync<MoxSyncNoBody, MoxDataMessageSessionFlagUpdateReply>& sync) {
        if (auto me = weak.lock()) me->keep(me->digestMoxDataMessageSessionFlagUpdateReply(sync.reply));
      });
}

void KWChatManager::refreshUsers(std::vector<uint64_t> userIDs) {
  std::sort(userIDs.begin(), userIDs.end());
  // unique() removes neighbouring duplicates only, hence the sort: 7, 3, 7 becomes 3, 7, 7 and
  // then 3, 7.
  userIDs.erase(std::unique(userIDs.begin(), userIDs.end()), userIDs.end());
  // One refresh per user at a time: the user manager marks a user refreshed
  // only when the reply is in, so a burst of messages would ask again and again.
  // A user refreshed within the user manager's interval would not be asked
  // again: not even handed over, which spares the user manager's lookup.
  const auto now = platform::clock().monotonicNow();
  // Drops a user who is being asked for right now, or whose last successful refresh is younger
  // than the interval. The monotonic clock keeps that age right when the wall clock is changed.
  std::erase_if(userIDs, [&](uint64_t id) {
    if (refreshingUsers_.contains(id)) return true;
    auto done = refreshedAt_.find(id);
    return done != refreshedAt_.end() && now - done->second < KWUserManager::kRefreshInterval;
  });
  auto users = stream().manager<KWUserManager>();
  // Must come before the users are marked as in flight: without a request there would be no done()
  // to release them, and they would be left out from then on.
  if (userIDs.empty() || !users) return;
  refreshingUsers_.insert(userIDs.begin(), userIDs.end());
  const uint64_t key = ++refreshKey_;
  auto weak = platform::weakSelf(this);
  auto done = [weak, key, userIDs](bool refreshed) {
    // Later: the subscription may not end itself while it runs.
    platform::dispatchMain([weak, key, userIDs, refreshed] {
      auto me = weak.lock();
      if (!me) return;
      // Released on failure as well as on success, but the time is noted on success alone. After a
      // failure the next message from the user may therefore ask again at once.
      me->refreshes_.erase(key);
      const auto at = platform::clock().monotonicNow();
      for (auto id : userIDs) {
        me->refreshingUsers_.erase(id);
        if (refreshed) me->refreshedAt_[id] = at;
      }
    });
  };
  // Set by the first value, read at completion: a refresh that completes without a value counts as
  // not refreshed. It is shared because two separate callbacks use it after this method has
  // returned.
  auto refreshed = std::make_shared<bool>(false);
  // Kept by the manager, so a refresh still waiting when it goes ends with it.
  refreshes_.emplace(key, users->updateInfoForUserIDs(KWUserManager::InfoKind::Basic, userIDs)
                              .subscribe([refreshed](const rx::Unit&) { *refreshed = true; },
                                         [done](const platform::Error&) { done(false); },
                                         [done, refreshed] { done(*refreshed); }));
}

}  // namespace tolvan
