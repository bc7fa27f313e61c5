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
#include "chat/screens/KWChatScreenServices.h"
#include "chat/screens/chats/KWChatListServices.h"
#include "contacts/KWDiscussionManager.h"
#include "hub/KWClientStream.h"
#include "hub/KWHubPort.h"
#include "input/KWEmoticonManager.h"
#include "media/assets/KWCameraImageSelectOpts.h"
#include "media/model/KWImageOrAsset.h"
#include "media/screens/KWMediaRoutes.h"
#include "net/KWLoginManager.h"
#include "platform/foundation/URL.h"
#include "platform/photos/PhotoAlbum.h"
#include "platform/ui/Image.h"
#include "ports/KWChatRoutes.h"
#include "ports/KWClanList.h"
#include "ports/KWNativeLinks.h"
#include "ports/KWWebRoutes.h"
#include "protocol/MoxDataMessageTypeStatusNotify.h"
#include "shell/KWUIManager.h"
#include "store/KWClanVM.h"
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
  while (index < items.size()) {
    auto full = items[index].fullResolutionImage();
    if (!full) {
      ++index;
      continue;
    }
    auto next = [items, index, onImage] { kwDeliverPicturesInOrder(items, index + 1, onImage); };
    full->start({.value =
                     [onImage](const std::shared_ptr<platform::ui::Image>& image) {
                       if (image) onImage(image);
                     },
                 .failed = [next](const platform::Error&) { next(); },
                 .completed = next,
                 .interrupted = next})
        .detach();
    return;
  }
}

std::vector<uint64_t> updatedIDs(const KWIDChangeSet& changes) {
  std::vector<uint64_t> ids;
  if (auto it = changes.find(KWStoreChangeKind::Updated); it != changes.end()) {
    for (const auto& [id, object] : it->second) ids.push_back(id);
  }
  return ids;
}

std::unique_ptr<KWChatLists> chatScreenProviderListsOf(KWClientStream& hub) {
  auto chat = hub.manager<KWChatManager>();
  auto stack = hub.moxStorage();
  if (!chat || !stack || !stack->mainContext()) return nullptr;
  return std::make_unique<KWChatLists>(*stack->mainContext(), chat->chatVMCache(), chat->messageVMCache());
}

std::shared_ptr<KWChatManager> chats(const Hub& weak) {
  auto hub = weak.lock();
  return hub ? hub->manager<KWChatManager>() : nullptr;
}

}  // namespace

void installChatScreenServices(KWClientStream& hub) {
  Hub weak = hub.shared_from_this();
  KWChatScreenServices s;
  // The chat manager hands a clan chat's element on to the clan chats itself.
  s.sendMessageElement = [weak](const KWMessageElement& element, const KWChatObjectID& chat) {
    if (auto m = chats(weak)) m->sendMessageElement(element, chat);
  };
  s.sendImage = [weak](std::shared_ptr<platform::ui::Image> image, const KWChatObjectID& c) {
    auto h = weak.lock();
    if (!h) return;
    if (auto clans = h->ports().find<KWClanChatForwarding>(); c.chatType() == KWChatVM::kTypeClan && clans) {
      clans->sendImage(std::move(image), c);
    } else if (h->imageMessageSender()) {
      h->imageMessageSender()->sendImage(std::move(image), c);
    }
  };
  s.resendMessage = [weak](const std::shared_ptr<KWMessageVM>& m) {
    if (auto c = chats(weak)) c->resendMessage(m);
  };
  s.removeMessage = [weak](const std::shared_ptr<KWMessageVM>& m) {
    if (auto c = chats(weak)) c->removeMessage(m);
  };
  s.typing = [weak](bool typing, const KWChatObjectID& c) {
    if (auto m = chats(weak)) m->typing(typing, c);
  };
  s.draftForChat = [weak](const KWChatObjectID& c) -> std::optional<KWChatScreenServices::Draft> {
    auto m = chats(weak);
    return m ? m->draftForNonSystemChatID(c) : std::nullopt;
  };
  s.saveDraft = [weak](const KWChatScreenServices::Draft& d, const KWChatObjectID& c) {
    if (auto m = chats(weak)) m->saveDraft(d, c);
  };
  s.chatBecomesActive = [weak](const KWChatObjectID& c) {
    if (auto m = chats(weak)) m->chatBecomesActive(c);
  };
  s.chatBecomesInactive = [weak] {
    if (auto m = chats(weak)) m->chatBecomesInactive();
  };
  s.updateToLatestForChat = [weak](const KWChatObjectID& id) -> rx::Signal<rx::Unit> {
    auto h = weak.lock();
    if (!h || !h->manager<KWChatManager>()) return rx::Signal<rx::Unit>::empty();
    return h->manager<KWChatManager>()->updateToLatestForChat(id);
  };
  s.imageMessagesForChat = [weak](const KWChatObjectID& c) {
    auto h = weak.lock();
    return h && h->messageHistoryPager() ? h->messageHistoryPager()->fetchImageMessageForChatID(c)
                                         : std::vector<std::shared_ptr<KWMessageElementVM>>{};
  };
  s.typingStatus = [weak]() -> rx::Signal<KWChatTypingStatus> {
    auto m = chats(weak);
    if (!m) return rx::Signal<KWChatTypingStatus>::never();
    return m->didUpdateTypingStatus().map([](const std::shared_ptr<MoxDataMessageTypeStatusNotify>& n) {
      KWChatTypingStatus status;
      if (!n) return status;
      status.sessionType = n->sessionType().value_or(0);
      status.sessionID = n->sessionId().value_or(0);
      status.fromUserID = n->fromUid().value_or(0);
      status.typing = n->typing().value_or(false);
      return status;
    });
  };
  s.deletedChats = [weak]() -> rx::Signal<std::vector<KWChatObjectID>> {
    auto m = chats(weak);
    return m ? m->didDeleteChat() : rx::Signal<std::vector<KWChatObjectID>>::never();
  };
  s.addActivityForChat = [weak](const KWChatObjectID& c) {
    auto h = weak.lock();
    if (h && h->manager<KWSearchManager>()) h->manager<KWSearchManager>()->addActivityForNonSystemChatID(c);
  };
  s.discussion = [weak](uint64_t id) -> std::optional<KWChatGroupInfo> {
    auto h = weak.lock();
    auto vm = h && h->manager<KWDiscussionManager>()
                  ? h->manager<KWDiscussionManager>()->discussionVMWithDiscussionID(id)
                  : nullptr;
    if (!vm) return std::nullopt;
    return KWChatGroupInfo{.displayName = vm->name(),
                           .shownName = vm->displayName(),
                           .memberCount = vm->memberIDArr().size(),
                           .isCurrentUserMember = vm->isCurrentUserMember()};
  };
  s.updatedDiscussions = [weak]() -> rx::Signal<std::vector<uint64_t>> {
    auto h = weak.lock();
    if (!h || !h->manager<KWDiscussionManager>()) return rx::Signal<std::vector<uint64_t>>::never();
    return h->manager<KWDiscussionManager>()->didUpdateDiscussionMembership().map(
        [](const auto& ids) { return ids; });
  };
  s.deletedDiscussions = [weak]() -> rx::Signal<std::vector<uint64_t>> {
    auto h = weak.lock();
    if (!h || !h->manager<KWDiscussionManager>()) return rx::Signal<std::vector<uint64_t>>::never();
    return h->manager<KWDiscussionManager>()->didDeleteDiscussion().map([](const auto& ids) { return ids; });
  };
  s.emoticonManager = [weak]() -> std::shared_ptr<KWEmoticonManager> {
    auto h = weak.lock();
    return h ? h->manager<KWEmoticonManager>() : nullptr;
  };
  s.openWebPage = [weak](const std::string& url) {
    auto h = weak.lock();
    if (h && h->manager<KWUIManager>())
      kw_subscribeEmpty(h->manager<KWUIManager>()->navigate(kKWWebChatLinkRoute, {.url = url}));
  };
  s.openDeepLink = [weak](const std::string& url) {
    auto h = weak.lock();
    if (auto links = h ? h->ports().find<KWNativeLinks>() : nullptr) links->handleNativeURL(url);
  };
  s.openChatWithForwardedElement = [weak](const std::shared_ptr<KWChatVM>& chat, const KWMessageElement& e) {
    auto h = weak.lock();
    if (h && h->manager<KWUIManager>())
      kw_subscribeEmpty(
          h->manager<KWUIManager>()->navigate(kKWChatRoute, {.chat = chat, .forwardedElement = e}));
  };
  // The photo library of this desktop build: the saved-photos album.
  // The camera button: the chat's picker (ticked, up to the limit); each
  // chosen picture is read in full and handed over in the order chosen.
  s.pickImages = [weak](uint32_t limit, std::function<void(std::shared_ptr<platform::ui::Image>)> onImage) {
    auto h = weak.lock();
    if (!h || !h->manager<KWUIManager>() || !onImage) return;
    KWCameraImageSelectOpts opts;
    opts.type = 1;
    opts.limit = limit;
    opts.resourceType = 0;
    h->manager<KWUIManager>()
        ->navigate(kKWImagePickerRoute, {.opts = opts})
        .subscribe([weak, onImage](const std::vector<KWImageOrAsset>& items) {
          auto hub = weak.lock();
          const auto& login = hub ? hub->manager<KWLoginManager>() : nullptr;
          // Pictures go up signed with the web session key: fetched first
          // when the session has none yet (without it every upload fails).
          if (items.empty() || !login || login->sessionKey())
            return kwDeliverPicturesInOrder(items, 0, onImage);
          auto deliver = [items, onImage] { kwDeliverPicturesInOrder(items, 0, onImage); };
          login->requestSessionKeyIfNeeded()
              .take(1)
              .subscribe([deliver](const std::string&) { deliver(); },
                         [deliver](const platform::Error&) { deliver(); })
              .detach();
        })
        .detach();
  };
  s.saveImageToPhotos = [](std::shared_ptr<platform::ui::Image> image, std::function<void(bool)> done) {
    platform::photos::PhotoAlbum::savedPhotos().saveImage(
        std::move(image), [done = std::move(done)](const std::optional<platform::Error>& error) {
          if (done) done(!error);
        });
  };
  s.clan = [weak](uint64_t id) -> std::optional<KWChatGroupInfo> {
    auto h = weak.lock();
    auto clans = h ? h->ports().find<KWClanList>() : nullptr;
    auto vm = clans ? clans->clanForClanID(id) : nullptr;
    if (!vm) return std::nullopt;
    return KWChatGroupInfo{.displayName = vm->clanName().value_or(""),
                           .shownName = vm->displayName(),
                           .memberCount = vm->clanMemberCount()};
  };
  s.updatedClans = [weak]() -> rx::Signal<rx::Unit> {
    auto h = weak.lock();
    auto clans = h ? h->ports().find<KWClanList>() : nullptr;
    return clans ? clans->didUpdateClanList() : rx::Signal<rx::Unit>::never();
  };
  s.processMessageRequest = [weak](const std::shared_ptr<KWMessageElementVM>& element,
                                   bool accepted) -> rx::Signal<rx::Unit> {
    auto h = weak.lock();
    if (!h || !h->manager<KWChatManager>())
      return rx::Signal<rx::Unit>::error(KWErrorUtility::wrongSessionError());
    return h->manager<KWChatManager>()->processMessageRequest(element, accepted);
  };
  s.systemChat = [weak]() -> std::shared_ptr<KWChatVM> {
    auto h = weak.lock();
    if (!h) return nullptr;
    auto lists = chatScreenProviderListsOf(*h);
    auto chat = lists ? lists->systemChat(h->currentUserID()) : nullptr;
    // Before its first message the chat is not stored yet; its id is known.
    return chat ? chat : std::make_shared<KWChatVM>(KWChatObjectID(h->currentUserID(), MoxChat::kTypeSystem));
  };
  s.nonSystemChats = [weak]() -> std::vector<std::shared_ptr<KWChatVM>> {
    auto h = weak.lock();
    auto lists = h ? chatScreenProviderListsOf(*h) : nullptr;
    return lists ? lists->nonSystemChatListSortedByTime() : std::vector<std::shared_ptr<KWChatVM>>{};
  };
  s.clanChats = [weak]() -> std::vector<std::shared_ptr<KWChatVM>> {
    auto h = weak.lock();
    auto forwarding = h ? h->ports().find<KWClanChatForwarding>() : nullptr;
    if (!forwarding) return {};
    auto clans = forwarding->clanChatArr();
    return {clans.begin(), clans.end()};
  };
  s.getOrCreateChatWithChatID = [weak](const KWChatObjectID& id) -> KWChatScreenServices::ChatSignal {
    auto h = weak.lock();
    auto lists = h ? chatScreenProviderListsOf(*h) : nullptr;
    auto chat = lists ? lists->chatVMForChatID(id) : nullptr;
    if (!chat) chat = std::make_shared<KWChatVM>(id);
    return KWChatScreenServices::ChatSignal::just(chat);
  };
  s.observeUpdatedChats =
      [weak](std::function<void(const std::vector<MoxChat>&)> apply) -> platform::Subscription {
    auto h = weak.lock();
    if (!h || !h->moxStorage()) return {};
    return h->moxStorage()->observer().notifChat().subscribe([apply](const KWChatChangeSet& changes) {
      auto it = changes.find(KWStoreChangeKind::Updated);
      if (it == changes.end()) return;
      std::vector<MoxChat> chats;
      for (const auto& [id, object] : it->second) chats.emplace_back(object);
      apply(chats);
    });
  };
  s.observeChatList = [weak](std::function<void()> apply) -> platform::Subscription {
    auto h = weak.lock();
    if (!h || !h->moxStorage() || !h->manager<KWChatManager>()) return {};
    auto changes =
        h->moxStorage()->observer().notifChat().map([](const KWChatChangeSet&) { return rx::Unit(); });
    auto deleted = h->manager<KWChatManager>()->didDeleteChat().map(
        [](const std::vector<KWChatObjectID>&) { return rx::Unit(); });
    auto merged = rx::Signal<rx::Unit>::merge({changes, deleted});
    if (auto clans = h->ports().find<KWClanChatForwarding>())
      merged = rx::Signal<rx::Unit>::merge({merged, clans->didUpdateChatList()});
    return merged.subscribe([apply](const rx::Unit&) { apply(); });
  };
  s.observeUpdatedUsers =
      [weak](std::function<void(const std::vector<uint64_t>&)> apply) -> platform::Subscription {
    auto h = weak.lock();
    if (!h || !h->moxStorage()) return {};
    return h->moxStorage()->observer().notifUser().subscribe([apply](const KWIDChangeSet& c) {
      auto ids = updatedIDs(c);
      if (!ids.empty()) apply(ids);
    });
  };
  s.observeUpdatedDiscussions =
      [weak](std::function<void(const std::vector<uint64_t>&)> apply) -> platform::Subscription {
    auto h = weak.lock();
    if (!h || !h->moxStorage()) return {};
    auto stored = h->moxStorage()->observer().notifDiscussion().map(
        [](const KWIDChangeSet& c) { return updatedIDs(c); });
    if (h->manager<KWDiscussionManager>()) {
      auto members = h->manager<KWDiscussionManager>()->didUpdateDiscussionMembership().map(
          [](const auto& ids) { return std::vector<uint64_t>(ids.begin(), ids.end()); });
      stored = rx::Signal<std::vector<uint64_t>>::merge({stored, members});
    }
    return stored.subscribe([apply](const std::vector<uint64_t>& ids) {
      if (!ids.empty()) apply(ids);
    });
  };
  s.openWebPageFromChat = [weak](const platform::URL& url) -> rx::Signal<rx::Unit> {
    auto h = weak.lock();
    if (!h || !h->manager<KWUIManager>()) return rx::Signal<rx::Unit>::empty();
    // A chat link carries the session key where its site asks for one, inside the filter service.
    return h->manager<KWUIManager>()->navigate(kKWWebChatLinkRoute, {.url = url.absoluteString()});
  };
  s.chatSettingsScreen = [weak](const std::shared_ptr<KWChatVM>& chat) {
    return kwChatSettingsScreenForChat(weak, chat);
  };
  s.getOrCreateChatVMWithUserIDSet =
      [weak](const std::set<uint64_t>& ids) -> KWChatScreenServices::ChatSignal {
    const auto create = kwHubPort<KWChatListServices>(weak.lock())->getOrCreateChatVMWithUserIDSet;
    return create ? create(ids)
                  : KWChatScreenServices::ChatSignal::error(KWErrorUtility::wrongSessionError());
  };
  hub.ports().provide<KWChatScreenServices>(std::make_shared<KWChatScreenServices>(std::move(s)));
}

}  // namespace tolvan
