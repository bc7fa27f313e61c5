#include "chat/module/KWMessageListProvider.h"

#include <memory>

#include "chat/KWChatLists.h"
#include "chat/KWChatManager.h"
#include "chat/KWChatVM.h"
#include "chat/KWImageMessageSender.h"
#include "chat/KWMessageElementTexts.h"
#include "chat/KWMessageHistoryPager.h"
#include "chat/module/KWChatCodecServices.h"
#include "chat/module/KWHubMessageTexts.h"
#include "chat/screens/KWGameShareServices.h"
#include "chat/screens/KWMessageListServices.h"
#include "chat/screens/KWMessageListSource.h"
#include "contacts/KWBuddyManager.h"
#include "hub/KWClientStream.h"
#include "media/KWImageManager.h"
#include "media/model/KWMediaShare.h"
#include "net/KWLoginManager.h"
#include "platform/foundation/RunLoop.h"
#include "ports/KWClanList.h"
#include "store/KWClanVM.h"
#include "store/KWStoreObserver.h"
#include "store/KWStoredOrUpdatedUserIDs.h"
#include "store/KWUserManager.h"
#include "store/KWUserVM.h"
#include "store/MoxChat.h"
#include "store/MoxCoreDataStack.h"
#include "util/PhraseLookup.h"

namespace tolvan {
namespace {

// The list's rows also name clans.
class HubListTexts final : public KWHubMessageTexts {
 public:
  using KWHubMessageTexts::KWHubMessageTexts;
  std::optional<std::string> clanName(uint64_t clanID) const override {
    auto hub = hub_.lock();
    auto clans = hub ? hub->ports().find<KWClanList>() : nullptr;
    auto clan = clans ? clans->clanForClanID(clanID) : nullptr;
    if (!clan) return std::nullopt;
    return clan->displayName();
  }
};

// One chat's list against the session in force when it is made: a screen
// never outlives its session (its stack goes with the root on a change of user).
class HubMessageListSource final : public KWMessageListSource {
 public:
  explicit HubMessageListSource(std::weak_ptr<KWClientStream> hub) : hub_(std::move(hub)) {
    if (auto h = hub_.lock()) {
      chat_ = h->manager<KWChatManager>();
      pager_ = h->messageHistoryPager();
      stack_ = h->moxStorage();
      buddies_ = h->manager<KWBuddyManager>();
    }
  }

  rx::Signal<MessageVMList> didReceiveNewMessages() override {
    return chat_ ? chat_->didReceiveNewMessages() : rx::Signal<MessageVMList>::never();
  }
  rx::Signal<KWMessageUpdateInfo> didUpdateMessages() override {
    return chat_ ? chat_->didUpdateMessages() : rx::Signal<KWMessageUpdateInfo>::never();
  }
  rx::Signal<std::vector<KWMessageObjectID>> didDeleteMessages() override {
    return chat_ ? chat_->didDeleteMessages() : rx::Signal<std::vector<KWMessageObjectID>>::never();
  }
  rx::Signal<std::vector<uint64_t>> didUpdateUsers() override { return kwStoredOrUpdatedUserIDs(stack_); }
  rx::Signal<rx::Unit> didUpdateBuddyList() override {
    return buddies_ ? buddies_->didUpdateBuddyList() : rx::Signal<rx::Unit>::never();
  }
  MessageVMPtr latestMessageVM(KWChatVM& chat) override {
    if (!chat_ || !stack_) return nullptr;
    auto& main = *stack_->mainContext();
    // A screen's chat can be older than the store's: one opened by a link
    // before the login's sync stored the chat never hears of that insert.
    // Started from such a snapshot, the list would begin empty with the
    // arrival's news already gone, so it starts from the stored chat.
    main.performAndWait([&] {
      if (auto stored = MoxChat::fetchChat(chat.chatID(), main)) chat.updateWithChat(stored);
    });
    KWChatLists lists(main, chat_->chatVMCache(), chat_->messageVMCache());
    return chat.latestMessageVM(lists);
  }
  KWChatFetchResult fetchSortedBeforeOffsetMessage(const MessageVMPtr& offset, uint64_t limit) override {
    if (!pager_) return KWChatFetchResult({}, std::nullopt);
    return pager_->fetchSortedBeforeOffsetMessage(offset, limit);
  }
  rx::Signal<uint64_t> fetchToCoreDataBeforeOffsetMessage(const MessageVMPtr& offset,
                                                          uint64_t limit) override {
    if (!pager_) return rx::Signal<uint64_t>::just(0);
    return pager_->fetchToCoreDataBeforeOffsetMessage(offset, limit);
  }
  std::optional<rx::Signal<rx::Unit>> onTCPLogin() override {
    auto hub = hub_.lock();
    auto login = hub ? hub->manager<KWLoginManager>() : nullptr;
    if (!login) return std::nullopt;
    return login->onTCPLogin();
  }

 private:
  std::weak_ptr<KWClientStream> hub_;
  std::shared_ptr<KWChatManager> chat_;
  std::shared_ptr<KWMessageHistoryPager> pager_;
  std::shared_ptr<MoxCoreDataStack> stack_;
  std::shared_ptr<KWBuddyManager> buddies_;
};

}  // namespace

void installMessageListServices(KWClientStream& hub) {
  std::weak_ptr<KWClientStream> weak = hub.shared_from_this();
  KWMessageListServices s;
  s.textContext = std::make_shared<HubListTexts>(weak);
  // The game rows' names: the sharing feature's, installed before this one.
  if (hub.ports().has<KWGameShareServices>()) s.gameShare = hub.ports().get<KWGameShareServices>();
  s.userVMForUserID = [weak](uint64_t id) -> std::shared_ptr<KWUserVM> {
    auto self = weak.lock();
    return self && self->manager<KWUserManager>() ? self->manager<KWUserManager>()->userVMForUserID(id)
                                                  : nullptr;
  };
  s.observeUpdatedMessages =
      [weak](std::function<void(const std::vector<KWMessageObjectID>&)> apply) -> platform::Subscription {
    auto self = weak.lock();
    if (!self || !self->moxStorage()) return {};
    return self->moxStorage()->observer().notifMessage().subscribe(
        [apply](const KWMessageChangeSet& changes) {
          std::vector<KWMessageObjectID> ids;
          if (auto it = changes.find(KWStoreChangeKind::Updated); it != changes.end()) {
            for (const auto& [id, object] : it->second) ids.push_back(id);
          }
          if (!ids.empty()) apply(ids);
        });
  };
  s.cachedImageOfType = [weak](int type, const std::string& url) -> std::shared_ptr<platform::ui::Image> {
    auto self = weak.lock();
    if (!self || !self->imageMessageSender() || !self->imageMessageSender()->media() || url.empty())
      return nullptr;
    return self->imageMessageSender()->media()->cachedImageOfType(static_cast<KWImageCacheType>(type), url);
  };
  // Pictures by address through the session's image manager; answered on a
  // later turn even when cached, as the rows expect.
  s.loadImage = [weak](const std::string& url,
                       std::function<void(std::shared_ptr<platform::ui::Image>)> done) {
    auto self = weak.lock();
    auto later = [done = std::move(done)](std::shared_ptr<platform::ui::Image> image) {
      platform::dispatchMain([done, image] { done(image); });
    };
    if (!self || !self->manager<KWImageManager>()) return later(nullptr);
    self->manager<KWImageManager>()->imageCompletion(url, later);
  };
  s.emoticonURL = [weak](const std::string& path) -> std::optional<platform::URL> {
    auto self = weak.lock();
    return self ? kwChatEmoticonURL(*self, path) : std::nullopt;
  };
  s.makeSource = [weak]() -> std::shared_ptr<KWMessageListSource> {
    return std::make_shared<HubMessageListSource>(weak);
  };
  hub.ports().provide<KWMessageListServices>(std::make_shared<KWMessageListServices>(std::move(s)));
}

}  // namespace tolvan
