/*
 * Connects the clan screens and the chat screens to the session managers of one hub.
 * `installClanScreenServices` registers three port objects that hold the hub weakly and look it up
 * when called, and `kwClanScreenServices` fills a set of callbacks that work the same way. The
 * settings port passes those callbacks to the options screen, while the lists port gives every new
 * list a message source with its managers already picked. Once the hub or a manager has gone, the
 * lookups made here answer with null, an empty value or a silent signal, except the page fetch,
 * which fails with an error.
 */
#include "clans/module/KWClanScreenProvider.h"

#include "chat/KWChatVM.h"
#include "chat/KWClanChatVM.h"
#include "chat/KWMessageVM.h"
#include "chat/screens/KWChatGroupInfo.h"
#include "chat/screens/KWChatNavigation.h"
#include "chat/screens/KWClanMessageLists.h"
#include "clans/KWClanChatManager.h"
#include "clans/KWClanManager.h"
#include "clans/screens/KWChatClanSettingsViewController.h"
#include "clans/screens/KWClanMessageDatasource.h"
#include "clans/screens/KWClanMessageSource.h"
#include "clans/screens/KWClanScreenServices.h"
#include "clans/screens/KWMessageClanMemberViewController.h"
#include "hub/KWClientStream.h"
#include "hub/KWHubPort.h"
#include "platform/foundation/WeakSelf.h"
#include "store/KWClanVM.h"
#include "store/KWStoredOrUpdatedUserIDs.h"
#include "store/KWUserManager.h"
#include "store/MoxCoreDataStack.h"
#include "util/KWErrorUtility.h"

namespace tolvan {
namespace {

// One clan chat's list against the session in force when it is made. It
// holds the clan chats and the store weakly: a screen still on a stack while
// its hub shuts down must not keep them past the hub they read in their
// destructors.
class HubClanMessageSource final : public KWClanMessageSource {
 public:
  // Both handles are taken once and never renewed. If the clan chat manager goes, this source
  // keeps answering with its fallbacks, even when the hub has a new manager by then; a new list
  // needs a new source.
  explicit HubClanMessageSource(KWClientStream& hub)
      : clans_(hub.manager<KWClanChatManager>()), stack_(hub.moxStorage()) {}

  // With the manager gone the batch is empty, so the datasource goes on to request a page, and the
  // loss then shows as the error of `fetchWithStartID`.
  MessageList fetchFirstBatchFromMemory(const KWChatObjectID& chat) override {
    auto clans = clans_.lock();
    return clans ? clans->fetchFirstBatchFromMemory(chat) : MessageList{};
  }
  void saveFirstBatch(const MessageList& messages, const KWChatObjectID& chat) override {
    if (auto clans = clans_.lock()) clans->saveFirstBatch(messages, chat);
  }
  // A null answer leaves the datasource without a clan chat, and its gap check then does nothing.
  std::shared_ptr<KWClanChatVM> clanChatVMForChatID(const KWChatObjectID& chat) override {
    auto clans = clans_.lock();
    return clans ? clans->getOrCreateClanChatVMForChatID(chat) : nullptr;
  }
  // `never()` neither sends nor ends, so a list that subscribes after the manager has gone just
  // stays quiet. The other change signals of the clan chats below fall back in the same way.
  rx::Signal<MessagePtr> didReceiveNewClanMessage() override {
    auto clans = clans_.lock();
    return clans ? clans->didReceiveNewClanMessage() : rx::Signal<MessagePtr>::never();
  }
  rx::Signal<std::vector<KWMessageObjectID>> didDeleteMessages() override {
    auto clans = clans_.lock();
    return clans ? clans->didDeleteMessages() : rx::Signal<std::vector<KWMessageObjectID>>::never();
  }
  rx::Signal<KWClanMessageSendStatusBuilder> didUpdateMessageStatus() override {
    auto clans = clans_.lock();
    return clans ? clans->didUpdateMessageStatus() : rx::Signal<KWClanMessageSendStatusBuilder>::never();
  }
  rx::Signal<rx::Unit> didUpdateChatList() override {
    auto clans = clans_.lock();
    return clans ? clans->didUpdateChatList() : rx::Signal<rx::Unit>::never();
  }
  rx::Signal<std::vector<uint64_t>> didUpdateUsers() override {
    return kwStoredOrUpdatedUserIDs(stack_.lock());
  }
  rx::Signal<MessageList> fetchWithStartID(uint64_t startID, std::optional<platform::WallTime> startDate,
                                           std::optional<platform::WallTime> endDate, uint64_t endID,
                                           const KWChatObjectID& chat) override {
    auto clans = clans_.lock();
    // This must be an error and not `never()`: the datasource keeps its single page slot taken
    // until the request answers, fails or completes, so a silent signal would block later requests
    // for older history.
    if (!clans) return rx::Signal<MessageList>::error(KWErrorUtility::wrongSessionError());
    return clans->fetchWithStartID(startID, startDate, endDate, endID, chat);
  }

 private:
  std::weak_ptr<KWClanChatManager> clans_;
  std::weak_ptr<MoxCoreDataStack> stack_;
};

// The clan chats' lists of the hub, each bound to the session in force
// when the screen makes it; none once the hub has gone.
class HubClanMessageLists final : public KWClanMessageLists {
 public:
  explicit HubClanMessageLists(std::weak_ptr<KWClientStream> hub) : hub_(std::move(hub)) {}
  std::shared_ptr<KWNonSystemMessageDatasource> makeClanDatasource(
      const KWScreenContext& context, std::shared_ptr<KWChatVM> chat,
      const std::shared_ptr<platform::ui::TableView>& tableView, std::weak_ptr<KWMessageProtocol> delegate,
      std::weak_ptr<KWMessageBaseDatasourceDelegate> listDelegate,
      std::weak_ptr<KWOverrideNextResponderProtocol> responder) const override {
    // The strong reference has to last through the call, because the source's constructor takes
    // the hub by plain reference. The source keeps only the managers, not the hub.
    auto hub = hub_.lock();
    if (!hub) return nullptr;
    return KWClanMessageDatasource::create(
        std::move(chat), tableView, std::move(delegate), std::move(listDelegate),
        std::make_shared<HubClanMessageSource>(*hub), context, std::move(responder));
  }

 private:
  std::weak_ptr<KWClientStream> hub_;
};

// What the chat screens show of a clan: the session's clan list.
class HubChatClanInfo final : public KWChatClanInfo {
 public:
  explicit HubChatClanInfo(std::weak_ptr<KWClientStream> hub) : hub_(std::move(hub)) {}
  // An empty optional means either that the clan is not listed or that there is no clan manager;
  // the caller cannot tell the two apart.
  std::optional<KWChatGroupInfo> clan(uint64_t clanID) override {
    auto clans = kwHubManager<KWClanManager>(hub_);
    auto vm = clans ? clans->clanForClanID(clanID) : nullptr;
    if (!vm) return std::nullopt;
    // The two names come from different getters: `displayName` is the clan's own name, or an empty
    // string when it has none, while `shownName` is what the clan's `displayName()` gives.
    return KWChatGroupInfo{.displayName = vm->clanName().value_or(""),
                           .shownName = vm->displayName(),
                           .memberCount = vm->clanMemberCount()};
  }
  // The signal comes from the manager present at the time of the call. A caller that got `never()`
  // has to ask again to hear from a manager that appears later.
  rx::Signal<rx::Unit> updatedClans() override {
    auto clans = kwHubManager<KWClanManager>(hub_);
    return clans ? clans->didUpdateClanList() : rx::Signal<rx::Unit>::never();
  }

 private:
  std::weak_ptr<KWClientStream> hub_;
};

// A clan chat's options screen, over the hub's session managers of the moment.
class HubClanChatSettingsScreens final : public KWClanChatSettingsScreens {
 public:
  explicit HubClanChatSettingsScreens(std::weak_ptr<KWClientStream> hub) : hub_(std::move(hub)) {}
  std::shared_ptr<platform::ui::ViewController> clanChatSettingsScreen(
      const std::shared_ptr<KWChatVM>& chat) override {
    // The options screen uses the chat's ID as a clan ID, so a chat of another type must stop
    // here, or its ID would be looked up among the clans.
    if (!chat || chat->chatID().chatType() != KWChatVM::kTypeClan) return nullptr;
    return KWChatClanSettingsViewController::initWithClanChat(chat, kwClanScreenServices(hub_));
  }

 private:
  std::weak_ptr<KWClientStream> hub_;
};

}  // namespace

// The callbacks capture the weak handle by value, so the returned set can outlive the hub. All
// five have to be filled, since the options screen checks for each of them in debug builds.
KWClanScreenServices kwClanScreenServices(std::weak_ptr<KWClientStream> weak) {
  KWClanScreenServices s;
  s.clanForClanID = [weak](uint64_t id) -> std::shared_ptr<KWClanVM> {
    auto h = weak.lock();
    return h && h->manager<KWClanManager>() ? h->manager<KWClanManager>()->clanForClanID(id) : nullptr;
  };
  s.didUpdateClanList = [weak]() -> rx::Signal<rx::Unit> {
    auto h = weak.lock();
    return h && h->manager<KWClanManager>() ? h->manager<KWClanManager>()->didUpdateClanList()
                                            : rx::Signal<rx::Unit>::never();
  };
  s.userVMsForUserIDs = [weak](const KWClanScreenServices::IDs& ids) -> KWClanScreenServices::Users {
    auto h = weak.lock();
    return h && h->manager<KWUserManager>() ? h->manager<KWUserManager>()->userVMsForUserIDs(ids)
                                            : KWClanScreenServices::Users{};
  };
  s.notifUser = [weak] {
    auto h = weak.lock();
    return h && h->moxStorage() ? h->moxStorage()->observer().notifUser()
                                : rx::Signal<KWIDChangeSet>::never();
  };
  // Unlike the other callbacks, this one does not lock the hub itself; it passes the weak handle
  // on to the new screen's context.
  s.makeClanMemberList =
      [weak](const std::shared_ptr<KWClanVM>& clan) -> std::shared_ptr<platform::ui::ViewController> {
    return KWMessageClanMemberViewController::initWithClan(KWScreenContext::of(weak), clan);
  };
  return s;
}

void installClanScreenServices(KWClientStream& hub) {
  // The port objects are handed to the hub's own ports, so a strong hub pointer inside them would
  // form a cycle and keep the hub alive.
  std::weak_ptr<KWClientStream> weak = platform::weakSelf(&hub);
  hub.ports().provide<KWClanMessageLists>(std::make_shared<HubClanMessageLists>(weak));
  hub.ports().provide<KWChatClanInfo>(std::make_shared<HubChatClanInfo>(weak));
  hub.ports().provide<KWClanChatSettingsScreens>(std::make_shared<HubClanChatSettingsScreens>(weak));
}

}  // namespace tolvan
