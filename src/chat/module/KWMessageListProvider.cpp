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
#include "chat/screens/KWChatUsers.h"
#include "chat/screens/KWMessageEmoticons.h"
#include "chat/screens/KWMessageListSource.h"
#include "chat/screens/KWMessagePictures.h"
#include "chat/screens/KWMessageUpdates.h"
#include "contacts/KWBuddyManager.h"
#include "hub/KWClientStream.h"
#include "hub/KWHubPort.h"
#include "input/KWEmoticonManager.h"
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
// never outlives its session (its stack goes with the root on a change of
// user). Its managers are held weakly: a late call after the hub has gone
// finds none and answers nothing.
class HubMessageListSource final : public KWMessageListSource {
 public:
  explicit HubMessageListSource(const std::shared_ptr<KWClientStream>& hub) : hub_(hub) {
    chat_ = hub->manager<KWChatManager>();
    pager_ = hub->messageHistoryPager();
    stack_ = hub->moxStorage();
    buddies_ = hub->manager<KWBuddyManager>();
  }

  rx::Signal<MessageVMList> didReceiveNewMessages() override {
    auto chat = chat_.lock();
    return chat ? chat->didReceiveNewMessages() : rx::Signal<MessageVMList>::never();
  }
  rx::Signal<KWMessageUpdateInfo> didUpdateMessages() override {
    auto chat = chat_.lock();
    return chat ? chat->didUpdateMessages() : rx::Signal<KWMessageUpdateInfo>::never();
  }
  rx::Signal<std::vector<KWMessageObjectID>> didDeleteMessages() override {
    auto chat = chat_.lock();
    return chat ? chat->didDeleteMessages() : rx::Signal<std::vector<KWMessageObjectID>>::never();
  }
  rx::Signal<std::vector<uint64_t>> didUpdateUsers() override {
    return kwStoredOrUpdatedUserIDs(stack_.lock());
  }
  rx::Signal<rx::Unit> didUpdateBuddyList() override {
    auto buddies = buddies_.lock();
    return buddies ? buddies->didUpdateBuddyList() : rx::Signal<rx::Unit>::never();
  }
  MessageVMPtr latestMessageVM(KWChatVM& chat) override {
    auto manager = chat_.lock();
    auto stack = stack_.lock();
    if (!manager || !stack) return nullptr;
    auto& main = *stack->mainContext();
    // A screen's chat can be older than the store's: one opened by a link
    // before the login's sync stored the chat never hears of that insert.
    // Started from such a snapshot, the list would begin empty with the
    // arrival's news already gone, so it starts from the stored chat.
    main.performAndWait([&] {
      if (auto stored = MoxChat::fetchChat(chat.chatID(), main)) chat.updateWithChat(stored);
    });
    KWChatLists lists(main, manager->chatVMCache(), manager->messageVMCache());
    return chat.latestMessageVM(lists);
  }
  KWChatFetchResult fetchSortedBeforeOffsetMessage(const MessageVMPtr& offset, uint64_t limit) override {
    auto pager = pager_.lock();
    if (!pager) return KWChatFetchResult({}, std::nullopt);
    return pager->fetchSortedBeforeOffsetMessage(offset, limit);
  }
  rx::Signal<uint64_t> fetchToCoreDataBeforeOffsetMessage(const MessageVMPtr& offset,
                                                          uint64_t limit) override {
    auto pager = pager_.lock();
    if (!pager) return rx::Signal<uint64_t>::just(0);
    return pager->fetchToCoreDataBeforeOffsetMessage(offset, limit);
  }
  std::optional<rx::Signal<rx::Unit>> onTCPLogin() override {
    auto login = kwHubManager<KWLoginManager>(hub_);
    if (!login) return std::nullopt;
    return login->onTCPLogin();
  }

 private:
  std::weak_ptr<KWClientStream> hub_;
  std::weak_ptr<KWChatManager> chat_;
  std::weak_ptr<KWMessageHistoryPager> pager_;
  std::weak_ptr<MoxCoreDataStack> stack_;
  std::weak_ptr<KWBuddyManager> buddies_;
};

class HubMessageListSources final : public KWMessageListSources {
 public:
  explicit HubMessageListSources(std::weak_ptr<KWClientStream> hub) : hub_(std::move(hub)) {}
  std::shared_ptr<KWMessageListSource> makeSource() const override {
    auto hub = hub_.lock();
    return hub ? std::make_shared<HubMessageListSource>(hub) : nullptr;
  }

 private:
  std::weak_ptr<KWClientStream> hub_;
};

// The user manager of the session of the moment.
class HubChatUsers final : public KWChatUsers {
 public:
  explicit HubChatUsers(std::weak_ptr<KWClientStream> hub) : hub_(std::move(hub)) {}
  std::shared_ptr<KWUserVM> userVMForUserID(uint64_t userID) const override {
    auto users = kwHubManager<KWUserManager>(hub_);
    return users && userID != 0 ? users->userVMForUserID(userID) : nullptr;
  }

 private:
  std::weak_ptr<KWClientStream> hub_;
};

// The session's media share (the picture cache of its image sender) and
// image manager (one download per address, kept across restarts).
class HubMessagePictures final : public KWMessagePictures {
 public:
  explicit HubMessagePictures(std::weak_ptr<KWClientStream> hub) : hub_(std::move(hub)) {}
  std::shared_ptr<platform::ui::Image> cachedImageOfType(int cacheType,
                                                         const std::string& url) const override {
    auto hub = hub_.lock();
    const auto& sender = hub ? hub->imageMessageSender() : nullptr;
    if (!sender || !sender->media() || url.empty()) return nullptr;
    return sender->media()->cachedImageOfType(static_cast<KWImageCacheType>(cacheType), url);
  }
  // Answered on a later turn even when cached, as the rows expect.
  void loadImage(const std::string& url, Done done) const override {
    auto later = [done = std::move(done)](std::shared_ptr<platform::ui::Image> image) {
      platform::dispatchMain([done, image] { done(image); });
    };
    auto images = kwHubManager<KWImageManager>(hub_);
    if (!images) return later(nullptr);
    images->imageCompletion(url, later);
  }

 private:
  std::weak_ptr<KWClientStream> hub_;
};

class HubMessageEmoticons final : public KWMessageEmoticons {
 public:
  explicit HubMessageEmoticons(std::weak_ptr<KWClientStream> hub) : hub_(std::move(hub)) {}
  std::optional<platform::URL> emoticonURL(const std::string& path) const override {
    auto hub = hub_.lock();
    return hub ? kwChatEmoticonURL(*hub, path) : std::nullopt;
  }
  std::shared_ptr<KWEmoticonManager> emoticonManager() const override {
    return kwHubManager<KWEmoticonManager>(hub_);
  }

 private:
  std::weak_ptr<KWClientStream> hub_;
};

// The updated ids of each of the store's saves of messages.
class HubMessageUpdates final : public KWMessageUpdates {
 public:
  explicit HubMessageUpdates(std::weak_ptr<KWClientStream> hub) : hub_(std::move(hub)) {}
  platform::Subscription observeUpdatedMessages(Apply apply) const override {
    auto hub = hub_.lock();
    if (!hub || !hub->moxStorage()) return {};
    return hub->moxStorage()->observer().notifMessage().subscribe(
        [apply = std::move(apply)](const KWMessageChangeSet& changes) {
          std::vector<KWMessageObjectID> ids;
          if (auto it = changes.find(KWStoreChangeKind::Updated); it != changes.end()) {
            for (const auto& [id, object] : it->second) ids.push_back(id);
          }
          if (!ids.empty()) apply(ids);
        });
  }

 private:
  std::weak_ptr<KWClientStream> hub_;
};

}  // namespace

void installMessageListPorts(KWClientStream& hub) {
  std::weak_ptr<KWClientStream> weak = hub.shared_from_this();
  auto& ports = hub.ports();
  ports.provide<KWMessageTextContext>(std::make_shared<HubListTexts>(weak));
  ports.provide<KWChatUsers>(std::make_shared<HubChatUsers>(weak));
  ports.provide<KWMessagePictures>(std::make_shared<HubMessagePictures>(weak));
  ports.provide<KWMessageEmoticons>(std::make_shared<HubMessageEmoticons>(weak));
  ports.provide<KWMessageUpdates>(std::make_shared<HubMessageUpdates>(weak));
  ports.provide<KWMessageListSources>(std::make_shared<HubMessageListSources>(weak));
}

}  // namespace tolvan
