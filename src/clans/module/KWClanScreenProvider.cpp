#include "clans/module/KWClanScreenProvider.h"

#include "chat/KWChatVM.h"
#include "chat/KWClanChatVM.h"
#include "chat/KWMessageVM.h"
#include "clans/KWClanChatManager.h"
#include "clans/KWClanManager.h"
#include "clans/screens/KWChatClanSettingsViewController.h"
#include "clans/screens/KWClanMessageDatasource.h"
#include "clans/screens/KWClanMessageSource.h"
#include "clans/screens/KWClanScreenServices.h"
#include "clans/screens/KWMessageClanMemberViewController.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/WeakSelf.h"
#include "store/KWClanVM.h"
#include "store/KWStoredOrUpdatedUserIDs.h"
#include "store/KWUserManager.h"
#include "store/MoxCoreDataStack.h"
#include "util/KWErrorUtility.h"

namespace tolvan {
namespace {

// One clan chat's list against the session in force when it is made: a
// screen never outlives its session (its stack goes with the root on a
// change of user).
class HubClanMessageSource final : public KWClanMessageSource {
 public:
  explicit HubClanMessageSource(KWClientStream& hub)
      : clans_(hub.manager<KWClanChatManager>()), stack_(hub.moxStorage()) {}

  MessageList fetchFirstBatchFromMemory(const KWChatObjectID& chat) override {
    return clans_ ? clans_->fetchFirstBatchFromMemory(chat) : MessageList{};
  }
  void saveFirstBatch(const MessageList& messages, const KWChatObjectID& chat) override {
    if (clans_) clans_->saveFirstBatch(messages, chat);
  }
  std::shared_ptr<KWClanChatVM> clanChatVMForChatID(const KWChatObjectID& chat) override {
    return clans_ ? clans_->getOrCreateClanChatVMForChatID(chat) : nullptr;
  }
  rx::Signal<MessagePtr> didReceiveNewClanMessage() override {
    return clans_ ? clans_->didReceiveNewClanMessage() : rx::Signal<MessagePtr>::never();
  }
  rx::Signal<std::vector<KWMessageObjectID>> didDeleteMessages() override {
    return clans_ ? clans_->didDeleteMessages() : rx::Signal<std::vector<KWMessageObjectID>>::never();
  }
  rx::Signal<KWClanMessageSendStatusBuilder> didUpdateMessageStatus() override {
    return clans_ ? clans_->didUpdateMessageStatus() : rx::Signal<KWClanMessageSendStatusBuilder>::never();
  }
  rx::Signal<rx::Unit> didUpdateChatList() override {
    return clans_ ? clans_->didUpdateChatList() : rx::Signal<rx::Unit>::never();
  }
  rx::Signal<std::vector<uint64_t>> didUpdateUsers() override { return kwStoredOrUpdatedUserIDs(stack_); }
  rx::Signal<MessageList> fetchWithStartID(uint64_t startID, std::optional<platform::WallTime> startDate,
                                           std::optional<platform::WallTime> endDate, uint64_t endID,
                                           const KWChatObjectID& chat) override {
    if (!clans_) return rx::Signal<MessageList>::error(KWErrorUtility::wrongSessionError());
    return clans_->fetchWithStartID(startID, startDate, endDate, endID, chat);
  }

 private:
  std::shared_ptr<KWClanChatManager> clans_;
  std::shared_ptr<MoxCoreDataStack> stack_;
};

}  // namespace

decltype(KWMessageListServices::makeClanDatasource) kwClanMessageListMaker(
    std::weak_ptr<KWClientStream> hub) {
  return [hub](std::shared_ptr<KWChatVM> chat, const std::shared_ptr<platform::ui::TableView>& tableView,
               std::weak_ptr<KWMessageProtocol> delegate,
               std::weak_ptr<KWMessageBaseDatasourceDelegate> listDelegate,
               std::weak_ptr<KWOverrideNextResponderProtocol> responder)
             -> std::shared_ptr<KWNonSystemMessageDatasource> {
    auto h = hub.lock();
    if (!h) return nullptr;
    return KWClanMessageDatasource::create(std::move(chat), tableView, std::move(delegate),
                                           std::move(listDelegate),
                                           std::make_shared<HubClanMessageSource>(*h),
                                           h->ports().get<KWMessageListServices>(), std::move(responder));
  };
}

decltype(KWChatScreenServices::chatSettingsScreen) kwWithClanChatSettings(
    std::weak_ptr<KWClientStream> hub, decltype(KWChatScreenServices::chatSettingsScreen) others) {
  return [hub = std::move(hub), others = std::move(others)](
             const std::shared_ptr<KWChatVM>& chat) -> std::shared_ptr<platform::ui::ViewController> {
    if (chat && chat->chatID().chatType() == KWChatVM::kTypeClan)
      return KWChatClanSettingsViewController::initWithClanChat(chat, kwClanScreenServices(hub));
    return others ? others(chat) : nullptr;
  };
}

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
  s.makeClanMemberList =
      [weak](const std::shared_ptr<KWClanVM>& clan) -> std::shared_ptr<platform::ui::ViewController> {
    return KWMessageClanMemberViewController::initWithClan(KWScreenContext::of(weak), clan);
  };
  return s;
}

void installClanScreenServices(KWClientStream& hub) {
  std::weak_ptr<KWClientStream> weak = platform::weakSelf(&hub);
  // Beside the chat feature's, on the same ports (it installs first).
  if (auto list = hub.ports().get<KWMessageListServices>())
    list->makeClanDatasource = kwClanMessageListMaker(weak);
  if (auto screens = hub.ports().get<KWChatScreenServices>())
    screens->chatSettingsScreen = kwWithClanChatSettings(weak, std::move(screens->chatSettingsScreen));
}

}  // namespace tolvan
