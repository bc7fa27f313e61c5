/*
 * These ports sit between the chat screens and the session: a call locks the hub or looks up a
 * manager, and passes the request on or turns the store's data into the screens' types. Without
 * what it needs, a command does nothing, while a query falls back to an empty value, null, a bare
 * chat, or a signal that fails, completes or stays silent. Store observers and manager signals are
 * bound when the call is made, so a caller that subscribed too early has to ask again. The photo
 * album alone needs no hub.
 */
#include "chat/module/KWChatScreenProvider.h"

#include <memory>

#include "chat/KWChatLists.h"
#include "chat/KWChatManager.h"
#include "chat/KWChatVM.h"
#include "chat/KWClanChatForwarding.h"
#include "chat/KWClanChatVM.h"
#include "chat/KWImageMessageSender.h"
#include "chat/KWMessageElementVM.h"
#include "chat/KWMessageHistoryPager.h"
#include "chat/KWSearchManager.h"
#include "chat/module/KWChatListProvider.h"
#include "chat/screens/KWChatConversations.h"
#include "chat/screens/KWChatGroupInfo.h"
#include "chat/screens/KWChatNavigation.h"
#include "chat/screens/KWChatPhotos.h"
#include "chat/screens/KWChatPickerChats.h"
#include "contacts/KWDiscussionManager.h"
#include "hub/KWClientStream.h"
#include "hub/KWHubPort.h"
#include "media/assets/KWCameraImageSelectOpts.h"
#include "media/model/KWImageOrAsset.h"
#include "media/screens/KWMediaRoutes.h"
#include "net/KWLoginManager.h"
#include "platform/foundation/URL.h"
#include "platform/photos/PhotoAlbum.h"
#include "platform/ui/Image.h"
#include "ports/KWChatCreation.h"
#include "ports/KWChatRoutes.h"
#include "ports/KWNativeLinks.h"
#include "ports/KWWebRoutes.h"
#include "protocol/MoxDataMessageTypeStatusNotify.h"
#include "shell/KWUIManager.h"
#include "store/KWDiscussionVM.h"
#include "store/KWStoreObserver.h"
#include "store/MoxChat.h"
#include "store/MoxCoreDataStack.h"
#include "util/KWErrorUtility.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {

namespace {

using Hub = std::weak_ptr<KWClientStream>;

// The pictures of `items` from `index` on, one after the other, so they
// arrive in the order they were chosen whatever each takes to read.
void kwDeliverPicturesInOrder(std::vector<KWImageOrAsset> items, size_t index,
                              std::function<void(std::shared_ptr<platform::ui::Image>)> onImage) {
  // One read is started per call and the rest waits for it to end. With three items of which the
  // second has no full picture: item 0 is started, its end calls back with index 1, the loop steps
  // over 1 and starts item 2.
  while (index < items.size()) {
    auto full = items[index].fullResolutionImage();
    if (!full) {
      ++index;
      continue;
    }
    // The list and the callback are captured by value, because a read may end after this call has
    // returned.
    auto next = [items, index, onImage] { kwDeliverPicturesInOrder(items, index + 1, onImage); };
    // A failed or interrupted read moves on just as a completed one does, so one unreadable
    // picture doesn't hold back those after it.
    full->start({.value =
                     [onImage](const std::shared_ptr<platform::ui::Image>& image) {
                       if (image) onImage(image);
                     },
                 .failed = [next](const platform::Error&) { next(); },
                 .completed = next,
                 .interrupted = next})
        .detach();
    // Leaving here keeps the reads sequential; going on with the loop would start the next one
    // before this one has ended.
    return;
  }
}

// Only the Updated kind is collected. A change set holding just other kinds gives an empty list,
// which the subscribers below drop.
std::vector<uint64_t> updatedIDs(const KWIDChangeSet& changes) {
  std::vector<uint64_t> ids;
  if (auto it = changes.find(KWStoreChangeKind::Updated); it != changes.end()) {
    for (const auto& [id, object] : it->second) ids.push_back(id);
  }
  return ids;
}

// The lists are built anew for each call over the store's main context, and share the chat
// manager's caches of view models. Null means the session has no chat manager, no storage or no
// main context, so the result must be tested. Callers use it within one call, while they hold the
// hub.
std::unique_ptr<KWChatLists> chatScreenProviderListsOf(KWClientStream& hub) {
  auto chat = hub.manager<KWChatManager>();
  auto stack = hub.moxStorage();
  if (!chat || !stack || !stack->mainContext()) return nullptr;
  return std::make_unique<KWChatLists>(*stack->mainContext(), chat->chatVMCache(), chat->messageVMCache());
}

// The engine of a conversation over the session of the moment.
class HubChatConversations final : public KWChatConversations {
 public:
  explicit HubChatConversations(Hub hub) : hub_(std::move(hub)) {}

  // The chat manager hands a clan chat's element on to the clan chats itself.
  void sendMessageElement(const KWMessageElement& element, const KWChatObjectID& chat) override {
    // The pointer held in `m` keeps the manager alive until the call is over, even if the session
    // lets go of it meanwhile.
    if (auto m = chats()) m->sendMessageElement(element, chat);
  }
  void sendImage(std::shared_ptr<platform::ui::Image> image, const KWChatObjectID& c) override {
    // A clan chat's picture goes to the clan chats when they are registered. Any other chat, and a
    // clan chat without them, takes the session's image sender; with neither, the picture is
    // dropped.
    auto h = hub_.lock();
    if (!h) return;
    if (auto clans = h->ports().find<KWClanChatForwarding>(); c.chatType() == KWChatVM::kTypeClan && clans) {
      clans->sendImage(std::move(image), c);
    } else if (h->imageMessageSender()) {
      h->imageMessageSender()->sendImage(std::move(image), c);
    }
  }
  void resendMessage(const std::shared_ptr<KWMessageVM>& message) override {
    if (auto m = chats()) m->resendMessage(message);
  }
  void removeMessage(const std::shared_ptr<KWMessageVM>& message) override {
    if (auto m = chats()) m->removeMessage(message);
  }
  void typing(bool typing, const KWChatObjectID& c) override {
    if (auto m = chats()) m->typing(typing, c);
  }
  std::optional<Draft> draftForChat(const KWChatObjectID& c) override {
    auto m = chats();
    // A missing manager and a chat without a draft look the same to the screen: no draft.
    return m ? m->draftForNonSystemChatID(c) : std::nullopt;
  }
  void saveDraft(const Draft& draft, const KWChatObjectID& c) override {
    if (auto m = chats()) m->saveDraft(draft, c);
  }
  void chatBecomesActive(const KWChatObjectID& c) override {
    if (auto m = chats()) m->chatBecomesActive(c);
  }
  void chatBecomesInactive() override {
    if (auto m = chats()) m->chatBecomesInactive();
  }
  rx::Signal<rx::Unit> updateToLatestForChat(const KWChatObjectID& id) override {
    auto m = chats();
    // The empty signal completes without a value, so a screen waiting for the end of the update
    // isn't left hanging.
    return m ? m->updateToLatestForChat(id) : rx::Signal<rx::Unit>::empty();
  }
  rx::Signal<rx::Unit> processMessageRequest(const std::shared_ptr<KWMessageElementVM>& element,
                                             bool accepted) override {
    auto m = chats();
    // This one fails where the update above completes quietly, so that an answer nobody processed
    // isn't taken for an accepted or declined request.
    if (!m) return rx::Signal<rx::Unit>::error(KWErrorUtility::wrongSessionError());
    return m->processMessageRequest(element, accepted);
  }
  std::vector<std::shared_ptr<KWMessageElementVM>> imageMessagesForChat(const KWChatObjectID& c) override {
    auto h = hub_.lock();
    return h && h->messageHistoryPager() ? h->messageHistoryPager()->fetchImageMessageForChatID(c)
                                         : std::vector<std::shared_ptr<KWMessageElementVM>>{};
  }
  rx::Signal<KWChatTypingStatus> typingStatus() override {
    auto m = chats();
    // A silent signal rather than an empty one: nobody is typing, and nothing has ended. It stays
    // silent even if a chat manager turns up later.
    if (!m) return rx::Signal<KWChatTypingStatus>::never();
    return m->didUpdateTypingStatus().map([](const std::shared_ptr<MoxDataMessageTypeStatusNotify>& n) {
      // Fields missing from the notification read as 0 or false, so one without a typing flag
      // counts as not typing. A null notification gives a status with its defaults.
      KWChatTypingStatus status;
      if (!n) return status;
      status.sessionType = n->sessionType().value_or(0);
      status.sessionID = n->sessionId().value_or(0);
      status.fromUserID = n->fromUid().value_or(0);
      status.typing = n->typing().value_or(false);
      return status;
    });
  }
  rx::Signal<std::vector<KWChatObjectID>> deletedChats() override {
    auto m = chats();
    return m ? m->didDeleteChat() : rx::Signal<std::vector<KWChatObjectID>>::never();
  }
  platform::Subscription observeUpdatedChats(
      std::function<void(const std::vector<MoxChat>&)> apply) override {
    auto h = hub_.lock();
    if (!h || !h->moxStorage()) return {};
    return h->moxStorage()->observer().notifChat().subscribe([apply](const KWChatChangeSet& changes) {
      // Chats under other change kinds are not reported here; deletions reach the screens through
      // `deletedChats()`. Without updated chats `apply` isn't called at all.
      auto it = changes.find(KWStoreChangeKind::Updated);
      if (it == changes.end()) return;
      std::vector<MoxChat> chats;
      for (const auto& [id, object] : it->second) chats.emplace_back(object);
      apply(chats);
    });
  }

 private:
  // The manager is looked up at each use and not stored, so this object never keeps an old
  // session's manager alive. The result can be null, and each caller tests it.
  std::shared_ptr<KWChatManager> chats() const { return kwHubManager<KWChatManager>(hub_); }
  Hub hub_;
};

// The chats the screens open and the picker offers.
class HubChatPickerChats final : public KWChatPickerChats {
 public:
  explicit HubChatPickerChats(Hub hub) : hub_(std::move(hub)) {}

  std::shared_ptr<KWChatVM> systemChat() override {
    auto h = hub_.lock();
    if (!h) return nullptr;
    // The system chat is keyed by the signed-in user's own id: for user 31 it is chat 31 of the
    // system type. Null is returned only when the hub has gone.
    auto lists = chatScreenProviderListsOf(*h);
    auto chat = lists ? lists->systemChat(h->currentUserID()) : nullptr;
    // Before its first message the chat is not stored yet; its id is known.
    return chat ? chat : std::make_shared<KWChatVM>(KWChatObjectID(h->currentUserID(), MoxChat::kTypeSystem));
  }
  std::vector<std::shared_ptr<KWChatVM>> nonSystemChats() override {
    auto h = hub_.lock();
    auto lists = h ? chatScreenProviderListsOf(*h) : nullptr;
    return lists ? lists->nonSystemChatListSortedByTime() : std::vector<std::shared_ptr<KWChatVM>>{};
  }
  std::vector<std::shared_ptr<KWChatVM>> clanChats() override {
    auto h = hub_.lock();
    auto forwarding = h ? h->ports().find<KWClanChatForwarding>() : nullptr;
    if (!forwarding) return {};
    auto clans = forwarding->clanChatArr();
    // Built from a range because a vector of clan chat pointers doesn't convert to a vector of
    // base pointers. The elements still point to the same clan chat objects.
    return {clans.begin(), clans.end()};
  }
  // The one-to-one chat, or a new discussion (the chats' opening port).
  ChatSignal getOrCreateChatVMWithUserIDSet(const std::set<uint64_t>& userIDs) override {
    auto h = hub_.lock();
    auto opener = h ? h->ports().find<KWChatCreation>() : nullptr;
    // Opening a chat by its members may have to create one, so with no opener there is nothing to
    // fall back on and the caller gets an error.
    return opener ? opener->getOrCreateChatVMWithUserIDSet(userIDs)
                  : ChatSignal::error(KWErrorUtility::wrongSessionError());
  }
  ChatSignal getOrCreateChatWithChatID(const KWChatObjectID& id) override {
    auto h = hub_.lock();
    auto lists = h ? chatScreenProviderListsOf(*h) : nullptr;
    // An id the lists don't know gets a bare view model, so this signal always carries a chat and
    // never an error. The bare one is not put in any cache here: asking twice for an unknown id
    // can give two distinct objects.
    auto chat = lists ? lists->chatVMForChatID(id) : nullptr;
    if (!chat) chat = std::make_shared<KWChatVM>(id);
    return ChatSignal::just(chat);
  }
  platform::Subscription observeChatList(std::function<void()> apply) override {
    auto h = hub_.lock();
    if (!h || !h->moxStorage() || !h->manager<KWChatManager>()) return {};
    // The kind of change is ignored: the list is told that something changed, not what, and has to
    // read its chats again.
    auto changes =
        h->moxStorage()->observer().notifChat().map([](const KWChatChangeSet&) { return rx::Unit(); });
    auto deleted = h->manager<KWChatManager>()->didDeleteChat().map(
        [](const std::vector<KWChatObjectID>&) { return rx::Unit(); });
    auto merged = rx::Signal<rx::Unit>::merge({changes, deleted});
    // The clan chats are looked up once, at subscription; they must be registered by then for
    // their changes to be heard.
    if (auto clans = h->ports().find<KWClanChatForwarding>())
      merged = rx::Signal<rx::Unit>::merge({merged, clans->didUpdateChatList()});
    // Nothing is gathered or delayed, so one event seen by two of the sources calls `apply` twice.
    // It has to bear repeated calls.
    return merged.subscribe([apply](const rx::Unit&) { apply(); });
  }
  platform::Subscription observeUpdatedUsers(
      std::function<void(const std::vector<uint64_t>&)> apply) override {
    auto h = hub_.lock();
    if (!h || !h->moxStorage()) return {};
    return h->moxStorage()->observer().notifUser().subscribe([apply](const KWIDChangeSet& c) {
      // A change set with only new or deleted users yields no ids, and `apply` is not called with
      // an empty list.
      auto ids = updatedIDs(c);
      if (!ids.empty()) apply(ids);
    });
  }

 private:
  Hub hub_;
};

// The session's discussion manager and the store's discussion records.
class HubChatDiscussionInfo final : public KWChatDiscussionInfo {
 public:
  explicit HubChatDiscussionInfo(Hub hub) : hub_(std::move(hub)) {}

  std::optional<KWChatGroupInfo> discussion(uint64_t id) override {
    // No manager and an unknown discussion both give no info. The result is a snapshot; later
    // changes come through the signals and the observer below.
    auto d = discussions();
    auto vm = d ? d->discussionVMWithDiscussionID(id) : nullptr;
    if (!vm) return std::nullopt;
    return KWChatGroupInfo{.displayName = vm->name(),
                           .shownName = vm->displayName(),
                           .memberCount = vm->memberIDArr().size(),
                           .isCurrentUserMember = vm->isCurrentUserMember()};
  }
  rx::Signal<std::vector<uint64_t>> updatedDiscussions() override {
    auto d = discussions();
    if (!d) return rx::Signal<std::vector<uint64_t>>::never();
    return d->didUpdateDiscussionMembership().map([](const auto& ids) { return ids; });
  }
  rx::Signal<std::vector<uint64_t>> deletedDiscussions() override {
    auto d = discussions();
    if (!d) return rx::Signal<std::vector<uint64_t>>::never();
    return d->didDeleteDiscussion().map([](const auto& ids) { return ids; });
  }
  platform::Subscription observeUpdatedDiscussions(
      std::function<void(const std::vector<uint64_t>&)> apply) override {
    auto h = hub_.lock();
    if (!h || !h->moxStorage()) return {};
    // This covers more than `updatedDiscussions()`, which carries membership changes alone:
    // changes to the stored records are reported as well.
    auto stored = h->moxStorage()->observer().notifDiscussion().map(
        [](const KWIDChangeSet& c) { return updatedIDs(c); });
    if (auto d = h->manager<KWDiscussionManager>()) {
      auto members = d->didUpdateDiscussionMembership().map(
          [](const auto& ids) { return std::vector<uint64_t>(ids.begin(), ids.end()); });
      // Without a discussion manager the store's updates are still observed. With one, both
      // sources feed the same `apply`, and the test for empty lists below holds for both.
      stored = rx::Signal<std::vector<uint64_t>>::merge({stored, members});
    }
    return stored.subscribe([apply](const std::vector<uint64_t>& ids) {
      if (!ids.empty()) apply(ids);
    });
  }

 private:
  std::shared_ptr<KWDiscussionManager> discussions() const { return kwHubManager<KWDiscussionManager>(hub_); }
  Hub hub_;
};

// The UI manager's routes, the native links and the search's activity list.
class HubChatNavigation final : public KWChatNavigation {
 public:
  explicit HubChatNavigation(Hub hub) : hub_(std::move(hub)) {}

  void openWebPage(const std::string& url) override {
    // The route's answer is subscribed to and ignored: the screen asking has no use for the
    // outcome.
    if (auto ui = kwHubManager<KWUIManager>(hub_))
      kw_subscribeEmpty(ui->navigate(kKWWebChatLinkRoute, {.url = url}));
  }
  rx::Signal<rx::Unit> openWebPageFromChat(const platform::URL& url) override {
    auto ui = kwHubManager<KWUIManager>(hub_);
    // Here the caller gets the signal and subscribes to it. Without a UI manager it completes with
    // no value and no error.
    if (!ui) return rx::Signal<rx::Unit>::empty();
    // A chat link carries the session key where its site asks for one, inside the filter service.
    return ui->navigate(kKWWebChatLinkRoute, {.url = url.absoluteString()});
  }
  void openDeepLink(const std::string& url) override {
    auto h = hub_.lock();
    if (auto links = h ? h->ports().find<KWNativeLinks>() : nullptr) links->handleNativeURL(url);
  }
  void openChatWithForwardedElement(const std::shared_ptr<KWChatVM>& chat,
                                    const KWMessageElement& e) override {
    // The chat itself is passed, not its id, so the conversation opens on the object that was
    // picked, with the element to forward beside it.
    if (auto ui = kwHubManager<KWUIManager>(hub_))
      kw_subscribeEmpty(ui->navigate(kKWChatRoute, {.chat = chat, .forwardedElement = e}));
  }
  // A clan chat's options are the clans' (none without that feature).
  std::shared_ptr<platform::ui::ViewController> chatSettingsScreen(
      const std::shared_ptr<KWChatVM>& chat) override {
    // Clan chats never reach the general options screen, even when no clan screens are registered:
    // the result is then null. A null chat skips this branch and is handed on.
    if (chat && chat->chatID().chatType() == KWChatVM::kTypeClan) {
      auto h = hub_.lock();
      auto clans = h ? h->ports().find<KWClanChatSettingsScreens>() : nullptr;
      return clans ? clans->clanChatSettingsScreen(chat) : nullptr;
    }
    return kwChatSettingsScreenForChat(hub_, chat);
  }
  void addActivityForChat(const KWChatObjectID& c) override {
    if (auto search = kwHubManager<KWSearchManager>(hub_)) search->addActivityForNonSystemChatID(c);
  }

 private:
  Hub hub_;
};

// The photo library of this desktop build: the saved-photos album. The
// camera button: the chat's picker (ticked, up to the limit); each chosen
// picture is read in full and handed over in the order chosen.
class HubChatPicturePicker final : public KWChatPicturePicker {
 public:
  explicit HubChatPicturePicker(Hub hub) : hub_(std::move(hub)) {}

  void pickImages(uint32_t limit,
                  std::function<void(std::shared_ptr<platform::ui::Image>)> onImage) override {
    auto ui = kwHubManager<KWUIManager>(hub_);
    // Without a receiver for the pictures the picker isn't opened.
    if (!ui || !onImage) return;
    KWCameraImageSelectOpts opts;
    opts.type = 1;
    opts.limit = limit;
    opts.resourceType = 0;
    // The handler captures the weak hub and the callback, not `this`, so it can still run after
    // this object has gone.
    ui->navigate(kKWImagePickerRoute, {.opts = opts})
        .subscribe([weak = hub_, onImage](const std::vector<KWImageOrAsset>& items) {
          auto login = kwHubManager<KWLoginManager>(weak);
          // Pictures go up signed with the web session key: fetched first
          // when the session has none yet (without it every upload fails).
          if (items.empty() || !login || login->sessionKey())
            return kwDeliverPicturesInOrder(items, 0, onImage);
          // The chosen items and the callback are copied, since the key request can outlast this
          // handler.
          auto deliver = [items, onImage] { kwDeliverPicturesInOrder(items, 0, onImage); };
          // Only the first key counts: each further value would deliver all the pictures again. A
          // failed request delivers them too, so the user's choice still reaches the chat.
          login->requestSessionKeyIfNeeded()
              .take(1)
              .subscribe([deliver](const std::string&) { deliver(); },
                         [deliver](const platform::Error&) { deliver(); })
              .detach();
        })
        .detach();
  }

 private:
  Hub hub_;
};

class HubChatPhotoAlbum final : public KWChatPhotoAlbum {
 public:
  // `done` hears true when the album reports no error; it may be left empty by a caller who
  // doesn't need the result.
  void saveImageToPhotos(std::shared_ptr<platform::ui::Image> image,
                         std::function<void(bool)> done) override {
    platform::photos::PhotoAlbum::savedPhotos().saveImage(
        std::move(image), [done = std::move(done)](const std::optional<platform::Error>& error) {
          if (done) done(!error);
        });
  }
};

}  // namespace

// The hub must already be owned by a shared pointer, so this can't run from its constructor:
// `shared_from_this` would throw. The ports get a weak pointer because the hub's registry holds
// them, and a strong one would make a cycle that keeps the hub alive.
void installChatScreenPorts(KWClientStream& hub) {
  Hub weak = hub.shared_from_this();
  auto& ports = hub.ports();
  ports.provide<KWChatConversations>(std::make_shared<HubChatConversations>(weak));
  ports.provide<KWChatPickerChats>(std::make_shared<HubChatPickerChats>(weak));
  ports.provide<KWChatDiscussionInfo>(std::make_shared<HubChatDiscussionInfo>(weak));
  ports.provide<KWChatNavigation>(std::make_shared<HubChatNavigation>(weak));
  ports.provide<KWChatPicturePicker>(std::make_shared<HubChatPicturePicker>(weak));
  ports.provide<KWChatPhotoAlbum>(std::make_shared<HubChatPhotoAlbum>());
}

}  // namespace tolvan
