// The outgoing side of the chat manager: a message is stored with status
// sending before its packet leaves, shown at once, and sent; resends,
// removals and the failing of what an earlier run left sending.
#include "chat/KWChatManager.h"
#include "chat/KWChatStoreSteps.h"
#include "chat/KWClanChatForwarding.h"
#include "chat/KWMessageElementArchive.h"
#include "chat/KWMessageElementType.h"
#include "chat/KWMessageElementVM.h"
#include "chat/KWMessageInfoCodec.h"
#include "chat/KWMessageVM.h"
#include "hub/KWClientStream.h"
#include "net/MoxTCPClientChat.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WeakSelf.h"
#include "store/MoxMessageRequest.h"

namespace tolvan {
namespace {

using platform::store::ObjectContext;
using platform::store::ObjectID;

// Bit 60, set in every id made here. Below it lie the seconds from bit 24 up, the counter in bits
// 8 to 22 and a random byte in bits 0 to 7, so the parts stay apart while the seconds fit in 36
// bits.
constexpr uint64_t kSeqIDMark = 0x1000000000000000ULL;
// The largest value that both int16_t and the 15 counter bits hold.
constexpr int16_t kSeqCounterMax = 0x7fff;

}  // namespace

// Builds an id from its arguments and the chat's counter, then advances that counter on the chat,
// so each call changes the row and must run where the chat may be written. With second 1, counter
// 2 and random byte 3 the id is 0x1000000001000203.
uint64_t KWChatManager::seqIDFromChat(MoxChat& chat, platform::WallTime now, uint8_t randomByte) {
  // A counter stored outside 0...32767 (by an older client that let it run
  // negative) starts again at 0.
  int16_t counter = chat.currentSeqValue();
  if (counter < 0) counter = 0;
  // A clock set before the epoch gives negative seconds; they count as 0, since the cast to
  // unsigned would otherwise fill the high bits and swamp the mark.
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
  const uint64_t seqID = kSeqIDMark | (static_cast<uint64_t>(seconds < 0 ? 0 : seconds) << 24) |
                         (static_cast<uint64_t>(counter) << 8) | randomByte;
  // After 32767 the counter returns to 0 instead of overflowing int16_t. Two ids made for one chat
  // within the same second still differ by their counter.
  chat.setCurrentSeqValue(counter >= kSeqCounterMax ? int16_t{0} : static_cast<int16_t>(counter + 1));
  return seqID;
}

uint64_t KWChatManager::seqIDFromChat(MoxChat& chat) {
  const auto random = platform::randomBytes(1);
  // If no random byte could be had, 0 is used and the id rests on the second and the counter
  // alone.
  return seqIDFromChat(chat, platform::clock().now(), random.empty() ? 0 : random.front());
}

// Must run on the context's own queue. It only changes objects in the context; saving is left to
// the caller's store step. An empty message comes back when the chat or the row could not be made,
// so callers test it before filling it.
MoxMessage KWChatManager::createSendMessageForChat(const KWChatObjectID& chatID, uint64_t currentUserID,
                                                   ObjectContext& context) {
  auto chat = MoxChat::getOrCreateChat(chatID, context);
  if (!chat) return MoxMessage();
  MoxMessage message(context.insertNewObject(MoxMessage::kEntityName));
  if (!message) return message;
  const auto now = platform::clock().now();
  message.setStatusValue(MoxMessage::kStatusSending);
  message.setChatIDValue(static_cast<int64_t>(chatID.chatID()));
  message.setChatTypeValue(static_cast<int32_t>(chatID.chatType()));
  message.setFromUserIDValue(static_cast<int64_t>(currentUserID));
  message.setCreateTimeValue(now);
  // No message id is known before the server accepts the message; until then the row is told apart
  // by its sequence id.
  message.setMessageIDValue(0);
  // Writing into a hidden chat brings the chat back.
  if (chat.statusValue() == MoxChat::kStatusHidden) chat.setStatusValue(MoxChat::kStatusShown);
  auto latest = chat.latestMessage();
  const auto latestTime = latest ? latest.createTimeValue() : std::nullopt;
  // A latest message dated after now, for instance 12:05 when this clock says 12:00, keeps its
  // place. One with an equal time, or with no time at all, is replaced.
  if (!latestTime || !(*latestTime > now)) {
    chat.setLatestMessage(message);
    auto time = chat.latestMessageTimeValue();
    // The chat's time only moves forward here, as it may already be later than the latest
    // message's own time.
    if (!time || *time < now) chat.setLatestMessageTimeValue(now);
  }
  message.setSeqIDValue(static_cast<int64_t>(seqIDFromChat(chat)));
  return message;
}

// Stores a new message, lets fill set its content, then announces and sends it. The fill function
// runs later on the store's private queue, not in the caller, so it must own what it captures and
// must not touch main-thread state.
void KWChatManager::storeAndSend(const KWChatObjectID& chatID, std::function<void(MoxMessage&)> fill) {
  // The steps below finish later and may outlive the manager, so they hold it weakly and check it
  // before each use.
  auto weak = platform::weakSelf(this);
  const uint64_t userID = stream().currentUserID();
  // What the message shows, taken on the writer before the save: a failed
  // save rolls the message back, and it is then shown failed, not lost.
  auto unsaved = std::make_shared<std::shared_ptr<KWMessageVM>>();
  keep(
      kwStoreStep<std::optional<ObjectID>, MoxMessage>(
          stream().moxStorage(),
          [userID, chatID, fill, unsaved](MoxCoreDataStack&, ObjectContext& priv) -> std::optional<ObjectID> {
            auto message = createSendMessageForChat(chatID, userID, priv);
            // No id means nothing to show: the main-context step turns it into an empty message
            // and the map step then ends without announcing or sending.
            if (!message) return std::nullopt;
            fill(message);
            *unsaved = std::make_shared<KWMessageVM>(message);
            // The id is passed on, not the object, because a stored object belongs to its own
            // context and the next step reads on the main one.
            return message.object()->objectID();
          },
          [](ObjectContext& main, std::optional<ObjectID>& id) {
            if (!id) return MoxMessage();
            auto found = kwObjectsWithIDs<MoxMessage>(main, {*id});
            return found.empty() ? MoxMessage() : found.front();
          })
          .map([weak](const MoxMessage& message) {
            auto me = weak.lock();
            if (!me || !message) return rx::Unit();
            // Announced before the request starts, so the row is already listed when the outcome
            // changes its status.
            me->didReceiveNewMessages_.sendNext({me->messageVMWithMoxMessage(message)});
            // Its own error path marks the message failed.
            me->keep(me->requestSendMessage(message).mapToUnit());
            return rx::Unit();
          })
          .doError([weak, unsaved](const platform::Error& error) {
            auto me = weak.lock();
            // Cancelled: the user is gone, and so are the screens that would show it.
            if (!me || !*unsaved || error.isCancelled()) return;
            (*unsaved)->markUnsavedAsFailed();
            me->didReceiveNewMessages_.sendNext({*unsaved});
          }));
}

void KWChatManager::sendTextMessage(const std::string& text, const KWChatObjectID& chat) {
  TOLVAN_ASSERT_MAIN();
  // Clan chats are handed over whole, before the empty-text test, so that path gets empty text
  // too.
  if (auto clans = clanChats(chat)) {
    clans->sendTextMessage(text, chat);
    return;
  }
  if (text.empty()) return;
  std::vector<KWRichTextRun> runs;
  if (codec_ && hooks_.codecServices.splitRuns) runs = hooks_.codecServices.splitRuns(text);
  // Without a codec, a splitter or any resulting runs, the whole text goes out as one plain run,
  // so the element is never empty.
  if (runs.empty()) runs.push_back(KWRichTextRun::plain(text));
  const auto element = KWMessageElement::richText(std::move(runs));
  storeAndSend(chat, [element](MoxMessage& m) { kwSetOutgoingElement(m, element); });
}

void KWChatManager::sendMessageElement(const std::optional<KWMessageElement>& element,
                                       const std::optional<KWChatObjectID>& chat) {
  TOLVAN_ASSERT_MAIN();
  if (element && chat)
    if (auto clans = clanChats(*chat)) {
      clans->sendMessageElement(*element, *chat);
      return;
    }
  if (!element || !chat) return;
  // A true result means the hook has taken the element over, so no row is stored here.
  if (hooks_.sendImageElement && hooks_.sendImageElement(*element, *chat)) return;
  const KWMessageElement e = *element;
  storeAndSend(*chat, [e](MoxMessage& m) {
    m.setMessageValue(kwArchiveElements({e}));
    // An element without a stored type leaves the row's type as it was when inserted.
    if (auto type = kwStoredMessageTypeOf(e)) m.setMessageTypeValue(*type);
  });
}

// Replaces the old row by a fresh copy with status sending and the present time, then sends the
// copy. If the message or its chat is no longer stored, nothing is copied, deleted or sent.
void KWChatManager::resendMessage(const MessageVMPtr& vm) {
  TOLVAN_ASSERT_MAIN();
  if (vm)
    if (auto clans = clanChats(vm->messageID().chatID())) {
      clans->resendMessage(vm);
      return;
    }
  if (!vm) return;
  if (hooks_.resendImageMessage && hooks_.resendImageMessage(vm)) return;
  const KWMessageObjectID oldID = vm->messageID();
  auto weak = platform::weakSelf(this);
  keep(kwStoreStep<std::optional<ObjectID>, MoxMessage>(
           stream().moxStorage(),
           [oldID](MoxCoreDataStack&, ObjectContext& priv) -> std::optional<ObjectID> {
             auto old = MoxMessage::fetchMessageWithMessageID(oldID, priv);
             auto chat = MoxChat::fetchChat(oldID.chatID(), priv);
             if (!old || !chat) return std::nullopt;
             MoxMessage copy(priv.insertNewObject(MoxMessage::kEntityName));
             if (!copy) return std::nullopt;
             const auto now = platform::clock().now();
             copy.setMessageRequest(old.messageRequest());
             copy.setFromUserIDValue(old.fromUserIDValue());
             copy.setDataValue(old.dataValue());
             copy.setFlagValue(old.flagValue());
             copy.setMessageValue(old.messageValue());
             copy.setMessageIDValue(old.messageIDValue());
             copy.setMessageTypeValue(old.messageTypeValue());
             copy.setChatIDValue(chat.chatIDValue());
             copy.setChatTypeValue(chat.chatTypeValue());
             copy.setStatusValue(MoxMessage::kStatusSending);
             copy.setCreateTimeValue(now);
             // The copy keeps the first attempt's sequence id: when that attempt
             // did reach the server (its reply was lost), the server's echo and
             // reply then match this copy instead of showing the message twice.
             copy.setSeqIDValue(old.seqIDValue() != 0 ? old.seqIDValue()
                                                      : static_cast<int64_t>(seqIDFromChat(chat)));
             auto latest = chat.latestMessage();
             if (latest && latest.object() == old.object()) {
               chat.setLatestMessage(copy);
             } else if (!latest || latest.createTimeValue() != copy.createTimeValue()) {
               chat.setLatestMessage(copy);
               auto time = chat.latestMessageTimeValue();
               if (!time || *time < now) chat.setLatestMessageTimeValue(now);
             }
             // Deleted only after its fields are copied and the chat's latest message points
             // elsewhere. Copy and deletion share one save, so a failed save leaves the old row in
             // place.
             priv.deleteObject(old.object());
             return copy.object()->objectID();
           },
           [](ObjectContext& main, std::optional<ObjectID>& id) {
             if (!id) return MoxMessage();
             auto found = kwObjectsWithIDs<MoxMessage>(main, {*id});
             return found.empty() ? MoxMessage() : found.front();
           })
           .map([weak, oldID](const MoxMessage& message) {
             auto me = weak.lock();
             if (!me || !message) return rx::Unit();
             // The old id goes before the copy is announced: both can carry the same sequence id,
             // and the other order could take the new row off the list.
             me->deletedMessage({oldID});
             me->didReceiveNewMessages_.sendNext({me->messageVMWithMoxMessage(message)});
             me->keep(me->requestSendMessage(message).mapToUnit());
             return rx::Unit();
           }));
}

// Deletes the stored row and takes the message off the screen; no request is sent to the server
// from here.
void KWChatManager::removeMessage(const MessageVMPtr& vm) {
  TOLVAN_ASSERT_MAIN();
  if (vm)
    if (auto clans = clanChats(vm->messageID().chatID())) {
      clans->removeMessage(vm);
      return;
    }
  if (!vm) return;
  const KWMessageObjectID id = vm->messageID();
  const uint64_t sender = vm->fromUserID();
  auto weak = platform::weakSelf(this);
  keep(kwStoreStep<bool, rx::Unit>(
           stream().moxStorage(),
           [id, sender](MoxCoreDataStack&, ObjectContext& priv) {
             // A message not yet accepted is named by its sequence id, which
             // another sender may also have used: the sender must match too.
             MoxMessage message;
             if (!id.isVerified()) {
               // Several chats or senders can share a sequence id, so the lookup gives a list,
               // which is narrowed by chat and sender.
               auto pending = MoxMessage::fetchFailedOrPendingMessageArrWithSeqIDArr({id.seqID()}, priv);
               for (auto& m : pending[id.seqID()])
                 if (m.chatObjectID() == id.chatID() && static_cast<uint64_t>(m.fromUserIDValue()) == sender)
                   message = m;
             }
             if (!message) message = MoxMessage::fetchMessageWithMessageID(id, priv);
             // The lookup by message id does not test the sender itself, so its result is checked
             // here before anything is deleted.
             if (message && static_cast<uint64_t>(message.fromUserIDValue()) != sender)
               message = MoxMessage();
             if (message) priv.deleteObject(message.object());
             return static_cast<bool>(message);
           },
           [](ObjectContext&, bool&) { return rx::Unit(); })
           .map([weak, id](const rx::Unit&) {
             // Runs even when no row was found, so a message whose save failed, and which exists
             // only on screen, can be removed as well.
             if (auto me = weak.lock()) me->deletedMessage({id});
             return rx::Unit();
           }));
}

// Sends the answer first and writes it into the stored message only once the request has
// succeeded; a failed request leaves the row unanswered and reaches the caller as an error.
KWChatManager::Nil KWChatManager::processMessageRequest(const std::shared_ptr<KWMessageElementVM>& element,
                                                        bool accepted) {
  TOLVAN_ASSERT_MAIN();
  // The order matters: the type is tested before the request is read below, and the view model
  // before its id is taken.
  if (!element || !element->messageVM() || element->messageElement().type != KWMessageElement::Request)
    return Nil::error(kNilParamError());
  const uint64_t requestID = element->messageElement().request->requestID;
  const uint32_t status = accepted ? kRequestStatusAccept : kRequestStatusReject;
  const KWMessageObjectID messageID = element->messageVM()->messageID();
  auto weak = platform::weakSelf(this);
  return requestProcessMessageRequest(requestID, status, std::nullopt, std::nullopt)
      .flattenMap([weak, requestID, status, messageID](const std::shared_ptr<MoxTCPPacket>&) -> Nil {
        auto me = weak.lock();
        if (!me) return Nil::empty();
        return kwStoreStep<bool, rx::Unit>(
            me->stream().moxStorage(),
            [requestID, status, messageID](MoxCoreDataStack&, ObjectContext& priv) {
              auto message = MoxMessage::fetchMessageWithMessageID(messageID, priv);
              if (!message) return false;
              auto elements = kwUnarchiveElements(message.messageValue());
              for (auto& e : elements) {
                // A message can hold several elements, so the request is matched by its id and the
                // others are kept as they are.
                if (e.type != KWMessageElement::Request || e.request->requestID != requestID) continue;
                e.request->status = status;
                // The elements are stored as one value, so changing one status means archiving the
                // whole list again.
                message.setMessageValue(kwArchiveElements(elements));
                return true;
              }
              return false;
            },
            // The list shows answers from the message's rows: announce the
            // answered message so that its row is made again.
            [weak, messageID](ObjectContext& main, bool& stored) {
              auto me = weak.lock();
              if (!me || !stored) return rx::Unit();
              auto message = MoxMessage::fetchMessageWithMessageID(messageID, main);
              if (!message) return rx::Unit();
              auto vm = me->messageVMWithMoxMessage(message);
              if (vm) {
                // Refreshed from the saved row before the announcement, in case the view model was
                // made before the answer.
                vm->updateWithMessage(message);
                me->didUpdateMessages_.sendNext(KWMessageUpdateInfo({vm}, false));
              }
              return rx::Unit();
            });
      });
}

// Nothing here tells messages of an earlier run from ones just sent, so it must run before the
// first send of this run, or messages still under way would be marked failed too.
void KWChatManager::updateSendingMessagesAsFail() {
  auto stack = stream().moxStorage();
  if (!stack) return;
  size_t sending = 0;
  auto& main = *stack->mainContext();
  // The call waits for the block, so the count captured by reference is set before it is tested.
  // With nothing left sending, no write is started.
  main.performAndWait([&] { sending = MoxMessage::sendingStatusCountContext(main); });
  if (sending == 0) return;
  keep(kwStoreStep<bool, rx::Unit>(
      stack,
      [](MoxCoreDataStack&, ObjectContext& priv) {
        MoxMessage::updateSendingAsFailedContext(priv);
        return true;
      },
      [](ObjectContext&, bool&) { return rx::Unit(); }));
}

}  // namespace tolvan
