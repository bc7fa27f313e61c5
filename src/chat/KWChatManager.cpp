// The chat manager's life cycle and chat state: the signals, the active chat,
// the red dot, read marks, hiding, typing, drafts, blocking and muting.
#include "chat/KWChatManager.h"

#include "chat/KWChatLists.h"
#include "chat/KWClanChatForwarding.h"

#include <algorithm>

#include "chat/KWChatStoreSteps.h"
#include "chat/KWChatVMCache.h"
#include "chat/KWMessageVM.h"
#include "chat/KWMessageVMCache.h"
#include "hub/KWClientStream.h"
#include "net/MoxTCPClientChat.h"
#include "platform/foundation/DebugChecks.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WeakSelf.h"
#include "store/KWStoreObserver.h"

namespace tolvan {
namespace {

using platform::store::ObjectContext;
using Nil = KWChatManager::Nil;

// One unit, then completion: the answer when nothing needs doing, so a caller that chains on it
// goes on as after a real step.
Nil nilValue() {
  return Nil::just(rx::Unit());
}

int64_t idOf(const MoxMessage& m) {
  return m ? m.messageIDValue() : 0;
}

}  // namespace

KWChatManager::KWChatManager(KWClientStream& stream)
    : KWManager(stream, "KWChatManager"),
      codec_(std::make_shared<KWMessageBodyCodec>()),
      messageVMs_(std::make_unique<KWMessageVMCache>(stream.currentUserID())),
      chatVMs_(std::make_unique<KWChatVMCache>(stream.currentUserID())) {}

// Each subscription below ends with the session lifetime and holds the manager weakly, so a late
// signal does nothing once the manager is gone.
void KWChatManager::start() {
  registerForNotify();
  registerForSyncs();
  auto weak = platform::weakSelf(this);
  stream().didSetupUserSession().subscribe(sessionLifetime(), [weak](const rx::Unit&) {
    auto me = weak.lock();
    if (!me) return;
    me->updateSendingMessagesAsFail();
    me->updateGlobalChatRedDot();
  });
  didDeleteChat_.signal().subscribe(sessionLifetime(), [weak](const std::vector<KWChatObjectID>&) {
    if (auto me = weak.lock()) me->updateGlobalChatRedDot();
  });
  // Received and own messages both come through here.
  didReceiveNewMessages_.signal().subscribe(sessionLifetime(), [weak](const MessageVMList& messages) {
    auto me = weak.lock();
    if (!me || !me->hooks_.chatsDidReceiveMessages) return;
    std::vector<KWChatObjectID> chats;
    // Lists each chat once, in the order first seen: messages from chats A, B, A give A, B. Null
    // view models are skipped.
    for (const auto& vm : messages) {
      if (!vm) continue;
      const auto& chat = vm->messageID().chatID();
      if (std::find(chats.begin(), chats.end(), chat) == chats.end()) chats.push_back(chat);
    }
    if (!chats.empty()) me->hooks_.chatsDidReceiveMessages(chats);
  });
  if (auto stack = stream().moxStorage()) {
    // Cached view models follow their records.
    stack->observer().notifMessage().subscribe(sessionLifetime(), [weak](const KWMessageChangeSet& changes) {
      auto me = weak.lock();
      // Inserted and deleted messages are not passed on here; deletions reach the cache through
      // deletedMessage().
      auto updated = changes.find(KWStoreChangeKind::Updated);
      if (!me || updated == changes.end()) return;
      std::vector<MoxMessage> messages;
      for (const auto& [id, object] : updated->second) messages.emplace_back(object);
      me->messageVMs_->processMessageChanges(messages);
    });
    stack->observer().notifChat().subscribe(sessionLifetime(), [weak](const KWChatChangeSet& changes) {
      auto me = weak.lock();
      if (!me) return;
      // Chats of each change kind go to the cache, and before the dot is considered, so the early
      // returns below cannot skip this.
      for (const auto& [kind, chats] : changes) {
        std::vector<MoxChat> records;
        for (const auto& [id, object] : chats) records.emplace_back(object);
        me->chatVMs_->processChatChanges(records);
      }
      // A new chat forces a recount even if the same change set also updates the open chat;
      // returning here avoids counting twice.
      if (changes.contains(KWStoreChangeKind::Inserted)) {
        me->updateGlobalChatRedDot();
        return;
      }
      auto updated = changes.find(KWStoreChangeKind::Updated);
      // A change of the open chat alone (its read mark moving while it shows) leaves the dot.
      const auto& active = me->activeChatID_;
      // With chat 5 open, an update of {5} stops here, while {5, 9} has two entries and recounts.
      // A change set without an Updated entry, such as deletions alone, recounts too.
      if (active && updated != changes.end() && updated->second.size() <= 1 &&
          (updated->second.empty() || updated->second.begin()->first == *active))
        return;
      me->updateGlobalChatRedDot();
    });
  }
}

// Once the lifetime has ended, each subject completes, so listeners learn that no more values will
// come. The members are still alive while this body runs.
KWChatManager::~KWChatManager() {
  sessionLifetime().end();  // its subscriptions reach into the members below
  didUpdateTypingStatus_.sendCompleted();
  didReceiveNewMessages_.sendCompleted();
  didUpdateMessages_.sendCompleted();
  didDeleteMessages_.sendCompleted();
  didDeleteChat_.sendCompleted();
  didUpdateChatFlag_.sendCompleted();
}

KWChatManager::KWChatManager(KWClientStream& stream, Hooks hooks) : KWChatManager(stream) {
  TOLVAN_DEBUG_CHECK(hooks.clanUnreadChatCount && hooks.setChatRedDot,
                     "the chat manager's red-dot hooks are bound");
  setHooks(std::move(hooks));
}

void KWChatManager::setHooks(Hooks hooks) {
  TOLVAN_ASSERT_MAIN();
  // Each half means: if the old hook was bound, the new one must be too. A manager made without
  // hooks passes, since its old ones are empty.
  TOLVAN_DEBUG_CHECK((!hooks_.clanUnreadChatCount || hooks.clanUnreadChatCount) &&
                         (!hooks_.setChatRedDot || hooks.setChatRedDot),
                     "the chat manager's red-dot hooks stay bound");
  // Built before `hooks` is moved from, as it reads the services there. The pointer is replaced
  // and the shared codec left alone, so a store step that holds the old one finishes with the
  // services it started with.
  codec_ = std::make_shared<KWMessageBodyCodec>(hooks.codecServices);
  hooks_ = std::move(hooks);
}

KWChatManager::MessageVMPtr KWChatManager::messageVMWithMoxMessage(const MoxMessage& message) {
  return messageVMs_->messageVMWithMoxMessage(message);
}

KWChatManager::MessageVMList KWChatManager::messageVMArrWithMoxMessageArr(const MessageList& messages) {
  return messageVMs_->messageVMArrWithMoxMessageArr(messages);
}

// Callers choose their path by the result: null means this manager handles the chat itself. With
// no hook bound, even a clan chat takes that path.
std::shared_ptr<KWClanChatForwarding> KWChatManager::clanChats(std::optional<KWChatObjectID> chat) const {
  if (chat && chat->chatType() != KWChatTypeClan) return nullptr;
  return hooks_.clanChats ? hooks_.clanChats() : nullptr;
}

// --- active chat and red dot -------------------------------------------------------------

void KWChatManager::chatBecomesActive(const KWChatObjectID& id) {
  if (auto clans = clanChats(id)) {
    // Recorded for clan chats as well, so activeChatID() and the chat observer in start() know the
    // open chat of either kind.
    activeChatID_ = id;
    clans->chatBecomesActive(id);
    return;
  }
  TOLVAN_ASSERT_MAIN();
  activeChatID_ = id;
  updateGlobalChatRedDot();
}

void KWChatManager::chatBecomesInactive() {
  // Without an id to judge by, a bound clan manager is told whichever kind of chat was open.
  if (auto clans = clanChats()) clans->chatBecomesInactive();
  TOLVAN_ASSERT_MAIN();
  activeChatID_.reset();
}

// Adds the clan chats' count to that of the stored chats and passes on whether the sum is above
// zero: 2 and 0 set the dot, 0 and 0 clear it. The time handed over is that of the count, not of a
// message.
void KWChatManager::updateGlobalChatRedDot() {
  if (!hooks_.setChatRedDot) return;  // nobody shows it: no need to count
  size_t total = hooks_.clanUnreadChatCount ? hooks_.clanUnreadChatCount() : 0;
  if (auto stack = stream().moxStorage()) {
    auto& main = *stack->mainContext();
    // Waits for the block, so `total` can be captured by reference and is complete when the hook
    // gets it.
    main.performAndWait([&] { total += MoxChat::unreadChatCountContext(main); });
  }
  hooks_.setChatRedDot(total > 0, platform::clock().now());
}

// --- read marks -------------------------------------------------------------------------------

Nil KWChatManager::updateToLatestForChat(const KWChatObjectID& id) {
  if (auto clans = clanChats(id)) {
    clans->updateToLatestForChat(id);
    updateGlobalChatRedDot();
    return nilValue();
  }
  TOLVAN_ASSERT_MAIN();
  auto stack = stream().moxStorage();
  if (!stack) return nilValue();
  auto& main = *stack->mainContext();
  std::optional<KWMessageObjectID> latestID;
  bool local = false, server = false;
  // The local and the verified read mark can differ, so each is compared with the newest verified
  // message. With latest 120, local 120 and verified 100, `server` alone becomes true and no local
  // write is queued.
  main.performAndWait([&] {
    auto chat = MoxChat::fetchChat(id, main);
    if (!chat) return;
    auto latest = chat.latestVerifiedMessage();
    if (!latest) return;
    latestID = latest.messageObjectID();
    // The null test adds to the comparison: for a latest id of 0, a missing mark also counts as 0,
    // and 0 < 0 is false.
    local = idOf(chat.lastReadMessage()) < latest.messageIDValue() || !chat.lastReadMessage();
    server =
        idOf(chat.lastVerifiedReadMessage()) < latest.messageIDValue() || !chat.lastVerifiedReadMessage();
  });
  if (!latestID) return nilValue();
  auto weak = platform::weakSelf(this);
  std::vector<Nil> steps;
  if (local) {
    steps.push_back(kwStoreStep<bool, rx::Unit>(
        stack,
        [id](MoxCoreDataStack&, ObjectContext& priv) {
          // Runs later on the private context, so the chat is fetched again by id and its newest
          // message read afresh; what the main context showed may be out of date.
          auto chat = MoxChat::fetchChat(id, priv);
          auto latest = chat ? chat.latestVerifiedMessage() : MoxMessage();
          if (!latest) return false;
          auto read = chat.lastReadMessage();
          // The mark does not move back: with a mark at 125 and the newest verified message at
          // 120, nothing is written.
          if (read && read.messageIDValue() > latest.messageIDValue()) return false;
          chat.setLastReadMessage(latest);
          return true;
        },
        [weak](ObjectContext&, bool&) {
          if (auto me = weak.lock()) me->updateGlobalChatRedDot();
          return rx::Unit();
        }));
  }
  if (server) {
    // A failed request becomes an ordinary value. Otherwise its error would pass through
    // combineLatest, and the caller would see a failure although the local mark may be stored.
    steps.push_back(requestUpdateReadMessage(*latestID)
                        .doNext([weak](const rx::Unit&) {
                          if (auto me = weak.lock()) me->updateGlobalChatRedDot();
                        })
                        .catchError([](const platform::Error&) { return nilValue(); }));
  }
  if (steps.empty()) return nilValue();
  return rx::combineLatest(steps).take(1).map([](const std::vector<rx::Unit>&) { return rx::Unit(); });
}

Nil KWChatManager::updateAllToLatest() {
  // Unlike updateToLatestForChat(), this does not return after telling the clan chats: the
  // manager's own chats follow.
  if (auto clans = clanChats()) clans->updateAllToLatest();
  TOLVAN_ASSERT_MAIN();
  auto stack = stream().moxStorage();
  if (!stack) return nilValue();
  auto& main = *stack->mainContext();
  std::vector<KWMessageObjectID> forServer;
  std::vector<KWChatObjectID> forLocal;
  main.performAndWait([&] {
    for (auto& [id, chat] : MoxChat::allChatMapContext(main)) {
      if (!kwIsInChatList(chat)) continue;
      auto latest = chat.latestVerifiedMessage();
      if (!latest) continue;
      auto verifiedRead = chat.lastVerifiedReadMessage();
      // The two marks fill separate lists. With latest 50, verified mark 40 and local mark 50, the
      // chat goes to the server list alone.
      if (!verifiedRead || verifiedRead.messageIDValue() < latest.messageIDValue())
        forServer.push_back(latest.messageObjectID());
      auto read = chat.lastReadMessage();
      if (!read || read.messageIDValue() < latest.messageIDValue()) forLocal.push_back(id);
    }
  });
  auto weak = platform::weakSelf(this);
  std::vector<Nil> steps;
  if (!forServer.empty())
    steps.push_back(
        requestUpdateReadMessageArr(forServer).catchError([](const platform::Error&) { return nilValue(); }));
  if (!forLocal.empty()) {
    steps.push_back(kwStoreStep<bool, rx::Unit>(
        stack,
        [forLocal](MoxCoreDataStack&, ObjectContext& priv) {
          for (auto& [id, chat] : MoxChat::fetchChatArrMap(forLocal, priv)) {
            auto latest = chat.latestVerifiedMessage();
            if (!latest) continue;
            auto read = chat.lastReadMessage();
            // Compared again, since the mark may have moved on after the first look: latest 50
            // with a mark at 60 leaves 60 in place.
            if (!read || latest.messageIDValue() >= read.messageIDValue()) chat.setLastReadMessage(latest);
          }
          return true;
        },
        [weak](ObjectContext&, bool&) {
          if (auto me = weak.lock()) me->updateGlobalChatRedDot();
          return rx::Unit();
        }));
  }
  // Gives combineLatest a value to work with, so the recount below runs and the caller gets its
  // unit even when no chat was behind.
  if (steps.empty()) steps.push_back(nilValue());
  return rx::combineLatest(steps).take(1).map([weak](const std::vector<rx::Unit>&) {
    if (auto me = weak.lock()) me->updateGlobalChatRedDot();
    return rx::Unit();
  });
}

// Moves the stored read marks up to one given message and sends no request. registerForSyncs()
// uses it after storing messages from a send sync.
Nil KWChatManager::updateToLatestReadToMessage(std::optional<KWMessageObjectID> id) {
  if (auto clans = id ? clanChats(id->chatID()) : nullptr) {
    clans->updateToLatestReadToMessage(*id);
    updateGlobalChatRedDot();
    return nilValue();
  }
  if (!id) return nilValue();
  auto stack = stream().moxStorage();
  if (!stack) return nilValue();
  auto& main = *stack->mainContext();
  bool needed = false;
  main.performAndWait([&] {
    auto chat = MoxChat::fetchChat(id->chatID(), main);
    auto message = MoxMessage::fetchMessageWithMessageID(*id, main);
    if (!chat || !message) return;
    auto read = chat.lastReadMessage();
    // The local mark alone decides whether a write is queued; the step below then compares each
    // mark for itself.
    needed = !read || read.messageIDValue() < message.messageIDValue();
  });
  if (!needed) return nilValue();
  auto weak = platform::weakSelf(this);
  const KWMessageObjectID target = *id;
  return kwStoreStep<bool, rx::Unit>(
      stack,
      [target](MoxCoreDataStack&, ObjectContext& priv) {
        auto chat = MoxChat::fetchChat(target.chatID(), priv);
        auto message = MoxMessage::fetchMessageWithMessageID(target, priv);
        if (!chat || !message) return false;
        auto read = chat.lastReadMessage();
        if (!read || message.messageIDValue() >= read.messageIDValue()) chat.setLastReadMessage(message);
        auto verified = chat.lastVerifiedReadMessage();
        // For message 80 with the local mark at 75 and the verified one at 90, the local mark
        // becomes 80 and the verified one stays.
        if (!verified || message.messageIDValue() >= verified.messageIDValue())
          chat.setLastVerifiedReadMessage(message);
        return true;
      },
      [weak](ObjectContext&, bool&) {
        if (auto me = weak.lock()) me->updateGlobalChatRedDot();
        return rx::Unit();
      });
}

void KWChatManager::updateUnreadIfNeeded() {
  auto stack = stream().moxStorage();
  if (!stack) return;
  auto& main = *stack->mainContext();
  std::vector<KWMessageObjectID> ids;
  main.performAndWait([&] { ids = MoxChat::needsUpdateLastestReadMessageArrContext(main); });
  if (ids.empty()) return;
  // Subscribing through keep() is what sends these deferred requests; a failure is dropped
  // silently.
  keep(requestUpdateReadMessageArr(std::move(ids)));
}

// --- hiding ---------------------------------------------------------------------------------------

Nil KWChatManager::removeChatFromChatList(const KWChatObjectID& id) {
  if (auto clans = clanChats(id)) {
    clans->removeChatFromChatList(id);
    return nilValue();
  }
  TOLVAN_ASSERT_MAIN();
  return kwStoreStep<bool, rx::Unit>(
      stream().moxStorage(),
      [id](MoxCoreDataStack&, ObjectContext& priv) {
        // Hiding changes the status alone: the record stays, and unhideChatIfNeeded() can show it
        // again. A chat that is not stored is passed over without an error.
        if (auto chat = MoxChat::fetchChat(id, priv)) chat.setStatusValue(MoxChat::kStatusHidden);
        return true;
      },
      [](ObjectContext&, bool&) { return rx::Unit(); });
}

void KWChatManager::unhideChatIfNeeded(const KWChatObjectID& id) {
  if (auto clans = clanChats(id)) {
    clans->unhideChatIfNeeded(id);
    return;
  }
  auto stack = stream().moxStorage();
  if (!stack) return;
  auto& main = *stack->mainContext();
  bool hidden = false;
  // Looking on the main context first spares a store write for a chat that is already shown.
  main.performAndWait([&] {
    auto chat = MoxChat::fetchChat(id, main);
    hidden = chat && chat.statusValue() == MoxChat::kStatusHidden;
  });
  if (!hidden) return;
  keep(kwStoreStep<bool, rx::Unit>(
      stack,
      [id](MoxCoreDataStack&, ObjectContext& priv) {
        if (auto chat = MoxChat::fetchChat(id, priv)) chat.setStatusValue(MoxChat::kStatusShown);
        return true;
      },
      [](ObjectContext&, bool&) { return rx::Unit(); }));
}

// --- typing, drafts, flags ---------------------------------------------------------------------

void KWChatManager::typing(bool typing, const KWChatObjectID& chat) {
  TOLVAN_ASSERT_MAIN();
  requestMessageTypingStatus(typing, chat.chatType(), chat.chatID());
}

std::optional<KWChatManager::Draft> KWChatManager::draftForNonSystemChatID(const KWChatObjectID& id) const {
  auto it = savedChatDrafts_.find(id);
  if (it == savedChatDrafts_.end()) return std::nullopt;
  // A copy, so a later saveDraft() does not change what the caller holds.
  return it->second;
}

void KWChatManager::saveDraft(const std::optional<Draft>& draft, const std::optional<KWChatObjectID>& id) {
  TOLVAN_ASSERT_MAIN();
  if (!id) return;
  // No draft and an empty one are treated alike, so an entry in the map holds at least one run.
  if (!draft || draft->empty()) {
    savedChatDrafts_.erase(*id);
    return;
  }
  savedChatDrafts_[*id] = *draft;
}

bool KWChatManager::isChatBlocked(const KWChatObjectID& id) {
  auto stack = stream().moxStorage();
  if (!stack) return false;
  auto& main = *stack->mainContext();
  bool blocked = false;
  main.performAndWait([&] {
    auto chat = MoxChat::fetchChat(id, main);
    // A chat that is not stored counts as not blocked, as does every chat when there is no store.
    blocked = chat && chat.isBlocked();
  });
  return blocked;
}

bool KWChatManager::isChatMuted(const KWChatObjectID& id) {
  auto stack = stream().moxStorage();
  if (!stack) return false;
  auto& main = *stack->mainContext();
  bool muted = false;
  main.performAndWait([&] {
    auto chat = MoxChat::fetchChat(id, main);
    muted = chat && chat.isMuted();
  });
  return muted;
}

Nil KWChatManager::chatBlock(const KWChatObjectID& id, bool block) {
  TOLVAN_ASSERT_MAIN();
  // Asking for the state the store already shows sends nothing. Otherwise the flag is not set here
  // but left to the handling of the reply, so isChatBlocked() may give the old state until then.
  if (block == isChatBlocked(id)) return nilValue();
  return requestUpdateFlagForSession(id, block ? kSessionActionBlock : kSessionActionUnblock);
}

Nil KWChatManager::chatMute(const KWChatObjectID& id, bool mute) {
  TOLVAN_ASSERT_MAIN();
  if (mute == isChatMuted(id)) return nilValue();
  return requestUpdateFlagForSession(id, mute ? kSessionActionMute : kSessionActionUnmute);
}

void KWChatManager::keep(const rx::Signal<rx::Unit>& signal) {
  const uint64_t key = ++keptKey_;
  auto weak = platform::weakSelf(this);
  // Queuing the erase also covers a signal that ends while subscribe() is still running: done()
  // then comes before emplace(), and an erase made at once would find no entry and leave the later
  // one behind.
  auto done = [weak, key] {
    // Later: the subscription may not end itself while it runs.
    platform::dispatchMain([weak, key] {
      if (auto me = weak.lock()) me->kept_.erase(key);
    });
  };
  kept_.emplace(key,
                signal.subscribe([](const rx::Unit&) {}, [done](const platform::Error&) { done(); }, done));
}

void KWChatManager::deletedChat(const std::vector<KWChatObjectID>& ids) {
  // The cache is told before the listeners, so one that asks for a view model meets a cache that
  // knows of the deletion. The signal also makes start()'s subscription recount the dot.
  chatVMs_->processDeletedChats(ids);
  didDeleteChat_.sendNext(ids);
}

void KWChatManager::deletedMessage(const std::vector<KWMessageObjectID>& ids) {
  messageVMs_->processDeletedMessage(ids);
  didDeleteMessages_.sendNext(ids);
}

}  // namespace tolvan
