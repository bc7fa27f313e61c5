#include "chat/module/KWChatListProvider.h"

#include <memory>

#include "chat/KWChatIdentifiers.h"
#include "chat/KWChatLists.h"
#include "chat/KWChatManager.h"
#include "chat/KWChatVM.h"
#include "chat/KWChatVMCache.h"
#include "chat/KWMessageElementTexts.h"
#include "chat/screens/chats/KWChatListChats.h"
#include "chat/screens/chats/KWChatListDiscussions.h"
#include "chat/screens/chats/KWChatListLimits.h"
#include "chat/screens/chats/KWChatListNavigation.h"
#include "chat/screens/chats/KWChatListStoreChanges.h"
#include "chat/screens/chats/KWChatListUsers.h"
#include "chat/screens/settings/KWChatGroupSettingsViewController.h"
#include "chat/screens/settings/KWChatUserSettingsViewController.h"
#include "contacts/KWDiscussionManager.h"
#include "contacts/screens/KWContactSelectProtocol.h"
#include "contacts/screens/KWContactsSelectViewController.h"
#include "contacts/screens/KWContactsViewController.h"
#include "contacts/screens/KWMessageGroupMemberViewController.h"
#include "hub/KWClientStream.h"
#include "hub/KWHubPort.h"
#include "hub/KWPorts.h"
#include "media/KWQRCodeManager.h"
#include "media/screens/KWMediaRoutes.h"
#include "media/screens/KWQRCodeScanHandling.h"
#include "media/screens/KWQRCodeScannerViewController.h"
#include "platform/ui/ViewController.h"
#include "ports/KWChatCreation.h"
#include "ports/KWChatRoutes.h"
#include "ports/KWContactsRoutes.h"
#include "ports/KWProfileRoutes.h"
#include "ports/KWRedDots.h"
#include "shell/KWUIManager.h"
#include "store/KWDiscussionVM.h"
#include "store/KWStoreObserver.h"
#include "store/KWUserManager.h"
#include "store/KWUserVM.h"
#include "store/MoxConstantObj.h"
#include "store/MoxCoreDataStack.h"
#include "util/KWErrorUtility.h"
#include "util/KWFileManager.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {

namespace {

using Hub = std::weak_ptr<KWClientStream>;
using Nil = rx::Signal<rx::Unit>;
using ChatSignal = rx::Signal<std::shared_ptr<KWChatVM>>;

Nil unavailable() {
  return Nil::error(KWErrorUtility::wrongSessionError());
}

std::shared_ptr<MoxConstantObj> limitsOf(KWClientStream& hub) {
  return hub.managerFile() ? MoxConstantObj::sharedInstance(hub.managerFile()->rootPath()) : nullptr;
}

std::unique_ptr<KWChatLists> listsOf(KWClientStream& hub) {
  auto chat = hub.manager<KWChatManager>();
  auto stack = hub.moxStorage();
  if (!chat || !stack || !stack->mainContext()) return nullptr;
  return std::make_unique<KWChatLists>(*stack->mainContext(), chat->chatVMCache(), chat->messageVMCache());
}

// The one-to-one chat, or a new discussion made by the discussion manager,
// with the users (the chats' opening port).
ChatSignal getOrCreateChat(const Hub& weak, const std::set<uint64_t>& userIDs) {
  auto hub = weak.lock();
  auto opener = hub ? hub->ports().find<KWChatCreation>() : nullptr;
  return opener ? opener->getOrCreateChatVMWithUserIDSet(userIDs)
                : ChatSignal::error(KWErrorUtility::wrongSessionError());
}

// The chats screen's contact picker answers its Done through the picker's
// delegate; the delegate lives as long as the picker does.
class ChatListPickerDelegate : public KWContactSelectProtocol {
 public:
  explicit ChatListPickerDelegate(KWContactPickerDone done) : done_(std::move(done)) {}
  void contactSelectViewControllerDidTapDone(KWContactsSelectViewController& picker,
                                             const std::vector<uint64_t>& userIDs) override {
    if (done_) done_(picker, userIDs);
  }

 private:
  KWContactPickerDone done_;
};

class ChatListContactsSelectViewController : public KWContactsSelectViewController {
 public:
  ChatListContactsSelectViewController(Hub hub, std::shared_ptr<ChatListPickerDelegate> delegate)
      : KWContactsSelectViewController(KWScreenContext::of(std::move(hub))), delegate_(std::move(delegate)) {}

 private:
  std::shared_ptr<ChatListPickerDelegate> delegate_;
};

// A scanned code of the chats screen opens what the scan handling allows;
// the QR icon leads to the user's own code.
class ChatListScannerDelegate : public KWQRCodeScannerDelegate {
 public:
  explicit ChatListScannerDelegate(Hub hub) : hub_(std::move(hub)) {}
  void didDetectValidQRCode(const std::string& text, KWQRCodeScannerViewController& scanner) override {
    auto hub = hub_.lock();
    opening_ = KWQRCodeScanHandling::didDetectValidQRCode(text, scanner,
                                                          hub ? hub->manager<KWQRCodeManager>() : nullptr);
  }
  void didTapQRCodeIcon(KWQRCodeScannerViewController&) override {
    auto hub = hub_.lock();
    if (hub && hub->manager<KWUIManager>())
      kw_subscribeEmpty(hub->manager<KWUIManager>()->navigate(kKWMyQRCodeRoute));
  }

 private:
  Hub hub_;
  platform::Subscription opening_;
};

class ChatListQRCodeScannerViewController : public KWQRCodeScannerViewController {
 public:
  ChatListQRCodeScannerViewController(Hub hub, std::shared_ptr<ChatListScannerDelegate> delegate)
      : KWQRCodeScannerViewController(KWScreenContext::of(std::move(hub))), delegate_(std::move(delegate)) {
    setDelegate(delegate_);
  }

 private:
  std::shared_ptr<ChatListScannerDelegate> delegate_;
};

// The chat manager's lists and operations of the session of the moment.
class HubChatListChats final : public KWChatListChats {
 public:
  explicit HubChatListChats(Hub hub) : hub_(std::move(hub)) {}
  Chats chatListSortedByTime() override {
    auto h = hub_.lock();
    auto lists = h ? listsOf(*h) : nullptr;
    return lists ? lists->chatListSortedByTime() : Chats{};
  }
  bool isInChatList(const MoxChat& chat) override { return kwIsInChatList(chat); }
  Chats chatVMArrWithMoxChatArr(const std::vector<MoxChat>& rows) override {
    auto m = chats();
    return m ? m->chatVMCache().chatVMArrWithMoxChatArr(rows) : Chats{};
  }
  std::shared_ptr<KWMessageVM> latestMessageVM(KWChatVM& chat) override {
    auto h = hub_.lock();
    auto lists = h ? listsOf(*h) : nullptr;
    return lists ? chat.latestMessageVM(*lists) : nullptr;
  }
  Nil updateAllToLatest() override {
    auto m = chats();
    return m ? m->updateAllToLatest() : unavailable();
  }
  Nil removeChatFromChatList(const KWChatObjectID& id) override {
    auto m = chats();
    return m ? m->removeChatFromChatList(id) : unavailable();
  }
  ChatSignal getOrCreateChatVMWithUserIDSet(const std::set<uint64_t>& ids) override {
    return getOrCreateChat(hub_, ids);
  }
  Nil chatMute(const KWChatObjectID& id, bool mute) override {
    auto m = chats();
    return m ? m->chatMute(id, mute) : unavailable();
  }
  rx::Signal<std::vector<KWChatObjectID>> didDeleteChat() override {
    auto m = chats();
    return m ? m->didDeleteChat() : rx::Signal<std::vector<KWChatObjectID>>::never();
  }
  bool shouldShowChatRedDot() override {
    auto h = hub_.lock();
    auto dots = h ? h->ports().find<KWRedDots>() : nullptr;
    return dots && dots->shouldShowRedDotWithId(std::string(kKWChatRedDotID));
  }

 private:
  std::shared_ptr<KWChatManager> chats() const { return kwHubManager<KWChatManager>(hub_); }
  Hub hub_;
};

// The user manager of the session of the moment.
class HubChatListUsers final : public KWChatListUsers {
 public:
  explicit HubChatListUsers(Hub hub) : hub_(std::move(hub)) {}
  uint64_t currentUserID() override {
    auto h = hub_.lock();
    return h ? h->currentUserID() : uint64_t{0};
  }
  UserPtr userVMForUserID(uint64_t id) override {
    auto users = kwHubManager<KWUserManager>(hub_);
    return users ? users->userVMForUserID(id) : nullptr;
  }
  Users userVMsForUserIDs(const std::vector<uint64_t>& ids) override {
    auto users = kwHubManager<KWUserManager>(hub_);
    return users ? users->userVMsForUserIDs(ids) : Users{};
  }
  Users sortUsersByName(const Users& users) override { return KWUserManager::sortUsersByName(users); }
  void updateBasicInfoForUserIDs(const std::vector<uint64_t>& ids) override {
    auto users = kwHubManager<KWUserManager>(hub_);
    if (users && !ids.empty())
      kw_subscribeEmpty(users->updateInfoForUserIDs(KWUserManager::InfoKind::Basic, ids));
  }

 private:
  Hub hub_;
};

// The discussion manager of the session of the moment.
class HubChatListDiscussions final : public KWChatListDiscussions {
 public:
  explicit HubChatListDiscussions(Hub hub) : hub_(std::move(hub)) {}
  DiscussionPtr discussionVMWithDiscussionID(uint64_t id) override {
    auto d = discussions();
    return d ? d->discussionVMWithDiscussionID(id) : nullptr;
  }
  std::vector<DiscussionPtr> discussionVMArrWithDiscussionIDArr(const IDs& ids) override {
    auto d = discussions();
    return d ? d->discussionVMArrWithDiscussionIDArr(ids) : std::vector<DiscussionPtr>{};
  }
  rx::Signal<IDs> didUpdateDiscussionMembership() override {
    auto d = discussions();
    return d ? d->didUpdateDiscussionMembership() : rx::Signal<IDs>::never();
  }
  rx::Signal<IDs> didDeleteDiscussion() override {
    auto d = discussions();
    return d ? d->didDeleteDiscussion() : rx::Signal<IDs>::never();
  }
  Nil updateDiscussionName(const std::string& name, uint64_t id) override {
    auto d = discussions();
    return d ? d->updateDiscussionName(name, id) : unavailable();
  }
  Nil addMembers(const IDs& userIDs, uint64_t id) override {
    auto d = discussions();
    return d ? d->addMembers(userIDs, id) : unavailable();
  }
  Nil kickMembers(const IDs& userIDs, uint64_t id) override {
    auto d = discussions();
    return d ? d->kickMembers(userIDs, id) : unavailable();
  }
  Nil leaveDiscussion(uint64_t id) override {
    auto d = discussions();
    return d ? d->leaveDiscussion(id) : unavailable();
  }

 private:
  std::shared_ptr<KWDiscussionManager> discussions() const { return kwHubManager<KWDiscussionManager>(hub_); }
  Hub hub_;
};

// The store of the session in force when a screen subscribes.
class HubChatListStoreChanges final : public KWChatListStoreChanges {
 public:
  explicit HubChatListStoreChanges(Hub hub) : hub_(std::move(hub)) {}
  rx::Signal<KWChatChangeSet> notifChat() override {
    auto* o = observer();
    return o ? o->notifChat() : rx::Signal<KWChatChangeSet>::never();
  }
  rx::Signal<KWMessageChangeSet> notifMessage() override {
    auto* o = observer();
    return o ? o->notifMessage() : rx::Signal<KWMessageChangeSet>::never();
  }
  rx::Signal<KWIDChangeSet> notifUser() override {
    auto* o = observer();
    return o ? o->notifUser() : rx::Signal<KWIDChangeSet>::never();
  }
  rx::Signal<KWIDChangeSet> notifDiscussion() override {
    auto* o = observer();
    return o ? o->notifDiscussion() : rx::Signal<KWIDChangeSet>::never();
  }

 private:
  // The signal a caller subscribes to is the store's own, which outlives
  // this call; the store itself is not held.
  KWStoreObserver* observer() const {
    auto h = hub_.lock();
    return h && h->moxStorage() ? &h->moxStorage()->observer() : nullptr;
  }
  Hub hub_;
};

// The one shared limits object of the hub's file folder.
class HubChatListLimits final : public KWChatListLimits {
 public:
  explicit HubChatListLimits(Hub hub) : hub_(std::move(hub)) {}
  int64_t discussionMemberLimit() override {
    auto h = hub_.lock();
    auto limits = h ? limitsOf(*h) : nullptr;
    return limits ? limits->discussionMemberLimit() : 200;
  }
  int64_t discussionNameMaxLength() override {
    auto h = hub_.lock();
    auto limits = h ? limitsOf(*h) : nullptr;
    return limits ? limits->discussionNameMaxLength() : 40;
  }

 private:
  Hub hub_;
};

// The UI manager's routes and the screens other features make.
class HubChatListNavigation final : public KWChatListNavigation {
 public:
  explicit HubChatListNavigation(Hub hub) : hub_(std::move(hub)) {}
  void navigateToSystemChat(const ChatPtr&) override {
    if (auto m = ui()) kw_subscribeEmpty(m->navigate(kKWSystemChatRoute));
  }
  void navigateToNonSystemChat(const ChatPtr& chat) override {
    if (auto m = ui()) kw_subscribeEmpty(m->navigate(kKWChatRoute, {.chat = chat}));
  }
  void navigateToFindBuddy() override {
    if (auto m = ui()) kw_subscribeEmpty(m->navigate(kKWFindBuddyRoute));
  }
  void navigateToUserProfile(uint64_t userID) override {
    if (auto m = ui()) kw_subscribeEmpty(m->navigate(kKWUserProfileRoute, {.userID = userID}));
  }
  void presentOnFrontMost(const Screen& screen) override {
    auto m = ui();
    auto* front = m ? m->frontMostPresentedViewController() : nullptr;
    if (!front || !screen) return;
    if (auto* base = dynamic_cast<KWViewController*>(front))
      base->presentViewController(screen, true);
    else
      front->presentViewController(screen, true);
  }
  Screen makeContactPicker(const KWContactPickerOptions& options, KWContactPickerDone done) override {
    auto picker = KWViewController::make<ChatListContactsSelectViewController>(
        hub_, std::make_shared<ChatListPickerDelegate>(std::move(done)));
    picker->setHasGroupsSection(options.hasGroupsSection);
    picker->setExpandAllUsers(options.expandAllUsers);
    picker->setAllowNoUserSelected(options.allowNoUserSelected);
    // The picker reads its limit signed; 0 stays "no limit".
    picker->setLimit(static_cast<int64_t>(std::min<uint64_t>(options.limit, INT64_MAX)));
    picker->setInitialUsers(options.initialUsers, options.initialUsersDeselectable);
    if (options.allUsers) picker->setAllUsersDatasource(*options.allUsers);
    return picker;
  }
  Screen makeQRCodeScanner(const std::string& myCodeText, const std::string& hint) override {
    auto scanner = KWViewController::make<ChatListQRCodeScannerViewController>(
        hub_, std::make_shared<ChatListScannerDelegate>(hub_));
    scanner->setMyQRCodeLabelText(myCodeText);
    scanner->setQrcodeHintMessage(hint);
    return scanner;
  }
  Screen makeContactsScreen() override {
    return KWViewController::make<KWContactsViewController>(KWScreenContext::of(hub_));
  }
  Screen makeGroupMemberList(const std::shared_ptr<KWDiscussionVM>& discussion) override {
    auto list = KWViewController::make<KWMessageGroupMemberViewController>(KWScreenContext::of(hub_));
    list->setDiscussion(discussion);
    return list;
  }

 private:
  std::shared_ptr<KWUIManager> ui() const { return kwHubManager<KWUIManager>(hub_); }
  Hub hub_;
};

}  // namespace

std::shared_ptr<platform::ui::ViewController> kwChatSettingsScreenForChat(
    const std::weak_ptr<KWClientStream>& hub, const std::shared_ptr<KWChatVM>& chat) {
  if (!chat) return nullptr;
  switch (chat->chatID().chatType()) {
    case KWChatVM::kTypeBuddy: {
      auto screen = KWViewController::make<KWChatUserSettingsViewController>(KWScreenContext::of(hub));
      screen->setChat(chat);
      return screen;
    }
    case KWChatVM::kTypeDiscussion: {
      auto screen = KWViewController::make<KWChatGroupSettingsViewController>(KWScreenContext::of(hub));
      screen->setChat(chat);
      return screen;
    }
    default:
      return nullptr;
  }
}

void installChatListPorts(KWClientStream& hub) {
  Hub weak = hub.shared_from_this();
  auto& ports = hub.ports();
  ports.provide<KWChatListChats>(std::make_shared<HubChatListChats>(weak));
  ports.provide<KWChatListUsers>(std::make_shared<HubChatListUsers>(weak));
  ports.provide<KWChatListDiscussions>(std::make_shared<HubChatListDiscussions>(weak));
  ports.provide<KWChatListStoreChanges>(std::make_shared<HubChatListStoreChanges>(weak));
  ports.provide<KWChatListLimits>(std::make_shared<HubChatListLimits>(weak));
  ports.provide<KWChatListNavigation>(std::make_shared<HubChatListNavigation>(weak));
}

}  // namespace tolvan
