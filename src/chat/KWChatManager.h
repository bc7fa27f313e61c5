#pragma once
// The session's manager of the messenger's chats (one-to-one, discussion and
// system chats): the message requests and the notify and sync handlers, the
// digests that turn what the server says into stored messages and chats,
// read marks, chat flags, drafts, the active chat and the red dot, and the
// sending and resending of the user's own messages. One per user session,
// made by the hub; main loop only. Store writes run on the store's private
// scheduler, save, and continue on the main scheduler, so work queued for a
// user who has since signed out is dropped. Every pending step holds the
// manager weakly.
//
// Its files: KWChatManager.cpp (life cycle, chat state), KWChatManagerRequests
// (requests, notify and sync routing), KWMessageDigest, KWSessionDigest,
// KWReadMarkDigest, KWChatManagerSending. It is the session's chats port
// (ports/KWChats.h) for the features below the chat screens.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "chat/KWChatIdentifiers.h"
#include "chat/KWMessageGaps.h"
#include "hub/KWManager.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Disposable.h"
#include "platform/store/ManagedObject.h"
#include "ports/KWChats.h"
#include "protocol/body/KWMessageBodyCodec.h"
#include "protocol/body/KWMessageElement.h"
#include "rx/Lifetime.h"
#include "rx/Signal.h"
#include "rx/Subject.h"
#include "rx/Unit.h"
#include "store/KWChatObjectID.h"
#include "store/KWMessageObjectID.h"
#include "store/MoxChat.h"
#include "store/MoxMessage.h"

namespace tolvan {

class KWChatVMCache;
class KWClanChatForwarding;
class KWMessageElementVM;
class KWMessageVM;
class KWMessageVMCache;
class MoxCoreDataStack;
class MoxDataMessageInfo;
class MoxDataMessageRange;
class MoxDataMessageReadRequest;
class MoxDataMessageSendReply;
class MoxDataMessageSendRequest;
class MoxDataMessageSessionFlagUpdateReply;
class MoxDataMessageSessionInfo;
class MoxDataMessageSessionListGetReply;
class MoxDataMessageTypeStatusNotify;
class MoxTCPPacket;

class KWChatManager : public KWManager, public KWChats {
 public:
  using Nil = rx::Signal<rx::Unit>;
  using MessageList = std::vector<MoxMessage>;
  using MessageVMPtr = std::shared_ptr<KWMessageVM>;
  using MessageVMList = std::vector<MessageVMPtr>;
  using InfoPtr = std::shared_ptr<MoxDataMessageInfo>;
  using InfoList = std::vector<InfoPtr>;
  using RangeList = std::vector<std::shared_ptr<MoxDataMessageRange>>;
  using SessionList = std::vector<std::shared_ptr<MoxDataMessageSessionInfo>>;
  using ObjectID = platform::store::ObjectID;
  // Rich-text pieces left in a chat's input bar.
  using Draft = std::vector<KWRichTextRun>;

  // What the chat manager needs from the layers above it (clan chats, the red
  // dot, the body codec's services). Empty hooks do nothing.
  struct Hooks {
    std::function<size_t()> clanUnreadChatCount;
    // The session's clan chats: what is asked of a clan chat (type 6) goes there.
    std::function<std::shared_ptr<KWClanChatForwarding>()> clanChats;
    // The chats red dot: set (with the date of the item) or cleared.
    std::function<void(bool set, platform::WallTime at)> setChatRedDot;
    KWBodyCodecServices codecServices;
    // The chats of messages that arrived or were sent, each once per batch
    // (the system search keeps their items fresh through this).
    std::function<void(const std::vector<KWChatObjectID>& chats)> chatsDidReceiveMessages;
    // Image messages (KWImageMessageSender): an element whose image must be
    // uploaded or checked first, and the resend of a failed placeholder.
    // True when taken over.
    std::function<bool(const KWMessageElement&, const KWChatObjectID&)> sendImageElement;
    std::function<bool(const std::shared_ptr<KWMessageVM>&)> resendImageMessage;
  };

  // Without hooks (tests below the assembly): no red dot, no search, plain text runs.
  explicit KWChatManager(KWClientStream& stream);
  // The app's assembly passes its hooks here. The red dot's two
  // (`clanUnreadChatCount`, `setChatRedDot`) are required: without them the
  // chats dot would quietly never show, so debug builds stop at a missing one.
  KWChatManager(KWClientStream& stream, Hooks hooks);
  ~KWChatManager() override;
  // Subscribes to the hub, the store and the packet router (see KWManager::make).
  void start() override;
  // Replaces the hooks; a later binding starts from hooks() and adds its own.
  // Debug builds stop when it drops a required hook that was bound.
  void setHooks(Hooks hooks);
  const Hooks& hooks() const { return hooks_; }

  // --- signals (main thread; complete when the manager goes) ----------------
  rx::Signal<std::shared_ptr<MoxDataMessageTypeStatusNotify>> didUpdateTypingStatus() const {
    return didUpdateTypingStatus_.signal();
  }
  rx::Signal<MessageVMList> didReceiveNewMessages() const { return didReceiveNewMessages_.signal(); }
  rx::Signal<KWMessageUpdateInfo> didUpdateMessages() const { return didUpdateMessages_.signal(); }
  rx::Signal<std::vector<KWMessageObjectID>> didDeleteMessages() const { return didDeleteMessages_.signal(); }
  rx::Signal<std::vector<KWChatObjectID>> didDeleteChat() const { return didDeleteChat_.signal(); }
  rx::Signal<std::vector<KWChatObjectID>> didUpdateChatFlag() const override {
    return didUpdateChatFlag_.signal();
  }

  KWMessageVMCache& messageVMCache() { return *messageVMs_; }
  KWChatVMCache& chatVMCache() { return *chatVMs_; }
  const KWMessageBodyCodec& codec() const { return *codec_; }
  MessageVMPtr messageVMWithMoxMessage(const MoxMessage& message);
  MessageVMList messageVMArrWithMoxMessageArr(const MessageList& messages);

  // --- requests (KWChatManagerRequests.cpp) ---------------------------------
  // Cold signals: nothing is sent before subscription. Replies and errors on
  // the main thread.
  Nil requestUpdateAllSessionInfo();
  // In chunks of the list limit, sent together; one array of the stored
  // messages of all chunks, in chunk order.
  rx::Signal<MessageList> requestMessageList(RangeList ranges);
  Nil requestUpdateReadMessage(std::optional<KWMessageObjectID> id);
  Nil requestUpdateReadMessageArr(std::vector<KWMessageObjectID> ids);
  // Sent at once; no reply is awaited.
  void requestMessageTypingStatus(bool typing, uint32_t sessionType, uint64_t sessionID);
  rx::Signal<std::shared_ptr<MoxTCPPacket>> requestProcessMessageRequest(
      std::optional<uint64_t> requestID, uint32_t status, std::optional<std::vector<uint8_t>> message,
      std::optional<std::vector<uint8_t>> data);
  // Any failure (not connected, an error result, no reply within the
  // router's wait) marks the stored message failed.
  rx::Signal<MessageList> requestSendMessage(const MoxMessage& message);
  Nil requestUpdateFlagForSession(KWChatObjectID chat, uint32_t action);
  // The messages between two of one chat (server ids a < b), from the server;
  // nothing is asked (an empty list) unless b > a + 1.
  rx::Signal<MessageVMList> fetchFromServerAfterMessage(const MessageVMPtr& from, const MessageVMPtr& to);
  // Ranges per message list request: the messenger limits' list size
  // (`MoxConstantObj` of the hub's file folder, 50 by default), read for
  // each list; below 1 counts as 1.
  int64_t requestListSizeLimit() const;

  // --- message digest (KWMessageDigest.cpp) ---------------------------------
  // Infos that echo a local sending or failed message (same chat, type,
  // sender, sequence id and body bytes) replace it and are announced as an
  // update; the rest are stored. Sends the stored (new or overwritten)
  // messages.
  rx::Signal<MessageList> digestPreMoxDataMessageInfoArr(InfoList infos);
  rx::Signal<MessageList> digestMoxDataMessageInfoArr(InfoList infos);
  // Replaces local messages (store object ids) by the infos of the same keys.
  rx::Signal<MessageList> updateMoxMessageMap(std::unordered_map<KWMessageObjectID, ObjectID> locals,
                                              std::unordered_map<KWMessageObjectID, InfoPtr> infos);
  static void checkAndSetLatestMessage(MoxMessage& message, MoxChat& chat);
  static KWChatObjectID chatIDFromMoxDataMessageInfo(const MoxDataMessageInfo& info);
  static KWChatObjectID chatIDFromMoxDataMessageSessionInfo(const MoxDataMessageSessionInfo& info);

  // --- sessions and flags (KWSessionDigest.cpp) -----------------------------
  Nil digestMoxDataMessageSessionInfoArr(SessionList sessions);
  Nil updateUserWithMoxDataMessageSessionListGetReply(
      std::shared_ptr<MoxDataMessageSessionListGetReply> reply);
  Nil digestMoxDataMessageSessionFlagUpdateReply(std::shared_ptr<MoxDataMessageSessionFlagUpdateReply> reply);
  // The reply step of the session list request.
  Nil syncSessionList(std::shared_ptr<MoxDataMessageSessionListGetReply> reply);

  // --- read marks and confirmations (KWReadMarkDigest.cpp) ------------------
  Nil digestMoxDataMessageReadRequest(std::shared_ptr<MoxDataMessageReadRequest> request);
  Nil digestReadMessage(KWMessageObjectID id);
  // Empty when a local message was confirmed; else the newly stored messages.
  rx::Signal<MessageList> digestMoxDataMessageSendRequest(std::shared_ptr<MoxDataMessageSendRequest> request,
                                                          std::shared_ptr<MoxDataMessageSendReply> reply);

  // --- chat state (KWChatManager.cpp) ---------------------------------------
  void chatBecomesActive(const KWChatObjectID& id);
  void chatBecomesInactive();
  const std::optional<KWChatObjectID>& activeChatID() const { return activeChatID_; }
  void updateGlobalChatRedDot();
  Nil updateAllToLatest();
  Nil updateToLatestForChat(const KWChatObjectID& id);
  Nil updateToLatestReadToMessage(std::optional<KWMessageObjectID> id);
  void updateUnreadIfNeeded();
  Nil updateAllSessionInfo() override { return requestUpdateAllSessionInfo(); }
  Nil removeChatFromChatList(const KWChatObjectID& id);
  void unhideChatIfNeeded(const KWChatObjectID& id);
  void typing(bool typing, const KWChatObjectID& chat);
  std::optional<Draft> draftForNonSystemChatID(const KWChatObjectID& id) const;
  // An empty draft removes the entry; no chat is ignored.
  void saveDraft(const std::optional<Draft>& draft, const std::optional<KWChatObjectID>& id);
  bool isChatBlocked(const KWChatObjectID& id);
  bool isChatMuted(const KWChatObjectID& id) override;
  Nil chatBlock(const KWChatObjectID& id, bool block) override;
  Nil chatMute(const KWChatObjectID& id, bool mute);
  void deletedChat(const std::vector<KWChatObjectID>& ids) override;

  void deletedMessage(const std::vector<KWMessageObjectID>& ids);
  // For the senders beside the manager (image messages).
  void announceNewMessages(const MessageVMList& vms) { didReceiveNewMessages_.sendNext(vms); }

  // --- sending (KWChatManagerSending.cpp) -----------------------------------
  void sendTextMessage(const std::string& text, const KWChatObjectID& chat);
  void sendMessageElement(const std::optional<KWMessageElement>& element,
                          const std::optional<KWChatObjectID>& chat);
  // A failed message: deleted and replaced by a copy that is sent again.
  void resendMessage(const MessageVMPtr& message);
  void removeMessage(const MessageVMPtr& message);
  // Answers the request of a request element (accept 3, reject 4); once the
  // server took it, the first request element of the stored message with
  // that request id holds the answer. A failed answer changes nothing.
  Nil processMessageRequest(const std::shared_ptr<KWMessageElementVM>& element, bool accepted);
  // Marks every message left sending as failed.
  void updateSendingMessagesAsFail();
  // A new outgoing message on the private context (null when the chat cannot
  // be stored); the caller saves.
  static MoxMessage createSendMessageForChat(const KWChatObjectID& chat, uint64_t currentUserID,
                                             platform::store::ObjectContext& context);
  // The client sequence id: bit 60, the seconds since 1970 from bit 24, the
  // chat's counter in bits 8-23 (0...32767, then 0 again), a random byte.
  // Advances the chat's counter.
  static uint64_t seqIDFromChat(MoxChat& chat, platform::WallTime now, uint8_t randomByte);
  static uint64_t seqIDFromChat(MoxChat& chat);

 private:
  // The clan chats' manager when `chat` is a clan chat (or, without a chat,
  // whenever one is bound).
  std::shared_ptr<KWClanChatForwarding> clanChats(std::optional<KWChatObjectID> chat = std::nullopt) const;
  void registerForNotify();
  void registerForSyncs();
  rx::Signal<MessageList> requestMessageListChunk(RangeList chunk);
  // Messages a chat's newest verified message jumped over (pushed while the
  // link was down, or a lost push): asked for from the server, stored and
  // announced as new. The one detector of gaps in a chat's new messages:
  // its screen shows what this announces and asks for nothing itself.
  void fetchSkippedMessages(const std::vector<std::pair<KWChatObjectID, KWMessageIDRange>>& skipped);
  int64_t messageQueryPerRangeLimit() const;
  // Stores and sends an outgoing message whose content `fill` sets.
  void storeAndSend(const KWChatObjectID& chat, std::function<void(MoxMessage&)> fill);
  void refreshUsers(std::vector<uint64_t> userIDs);
  // Runs a follow-up whose outcome is of no interest; the manager keeps it,
  // so one still waiting (its store step dropped with a signed-out user)
  // ends with the manager instead of living on.
  void keep(const rx::Signal<rx::Unit>& signal);
  void markFailed(const ObjectID& messageID);

  rx::Subject<std::shared_ptr<MoxDataMessageTypeStatusNotify>> didUpdateTypingStatus_;
  rx::Subject<MessageVMList> didReceiveNewMessages_;
  rx::Subject<KWMessageUpdateInfo> didUpdateMessages_;
  rx::Subject<std::vector<KWMessageObjectID>> didDeleteMessages_;
  rx::Subject<std::vector<KWChatObjectID>> didDeleteChat_;
  rx::Subject<std::vector<KWChatObjectID>> didUpdateChatFlag_;
  std::unordered_map<KWChatObjectID, Draft> savedChatDrafts_;
  std::optional<KWChatObjectID> activeChatID_;
  Hooks hooks_;
  // User refreshes in flight, and the users they ask for.
  std::unordered_map<uint64_t, platform::Subscription> refreshes_;
  std::unordered_set<uint64_t> refreshingUsers_;
  std::unordered_map<uint64_t, platform::MonoTime> refreshedAt_;
  uint64_t refreshKey_ = 0;
  std::unordered_map<uint64_t, platform::Subscription> kept_;
  uint64_t keptKey_ = 0;
  // Shared with store steps on the writer's queue, which may outlive a call.
  std::shared_ptr<const KWMessageBodyCodec> codec_;
  std::unique_ptr<KWMessageVMCache> messageVMs_;
  std::unique_ptr<KWChatVMCache> chatVMs_;
  // Last: the subscriptions end before the rest is gone.
};

}  // namespace tolvan
