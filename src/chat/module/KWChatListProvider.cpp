#include "chat/module/KWChatListProvider.h"

#include <memory>

#include "chat/KWChatIdentifiers.h"
#include "chat/KWChatLists.h"
#include "chat/KWChatManager.h"
#include "chat/KWChatVM.h"
#include "chat/KWChatVMCache.h"
#include "chat/KWClanChatForwarding.h"
#include "chat/KWClanChatVM.h"
#include "chat/KWMessageElementTexts.h"
#include "chat/screens/chats/KWChatListServices.h"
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
#include "ports/KWClanList.h"
#include "ports/KWContactsRoutes.h"
#include "ports/KWProfileRoutes.h"
#include "ports/KWRedDots.h"
#include "shell/KWUIManager.h"
#include "store/KWClanVM.h"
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

void installChatListServices(KWClientStream& hub) {
  Hub weak = hub.shared_from_this();
  auto services = std::make_shared<KWChatListServices>();
  auto& s = *services;
  // The message list's texts, provided just before these.
  s.textContext = kwHubProvider<KWMessageTextContext>(hub.shared_from_this());
  auto chatManager = [weak]() -> std::shared_ptr<KWChatManager> {
    auto h = weak.lock();
    return h ? h->manager<KWChatManager>() : nullptr;
  };
  auto observer = [weak]() -> KWStoreObserver* {
    auto h = weak.lock();
    return h && h->moxStorage() ? &h->moxStorage()->observer() : nullptr;
  };

  // --- the engine ---
  s.chatListSortedByTime = [weak] {
    auto h = weak.lock();
    auto lists = h ? listsOf(*h) : nullptr;
    return lists ? lists->chatListSortedByTime() : KWChatListServices::Chats{};
  };
  s.isInChatList = [](const MoxChat& chat) { return kwIsInChatList(chat); };
  s.chatVMArrWithMoxChatArr = [chatManager](const std::vector<MoxChat>& rows) {
    auto m = chatManager();
    return m ? m->chatVMCache().chatVMArrWithMoxChatArr(rows) : KWChatListServices::Chats{};
  };
  s.latestMessageVM = [weak](KWChatVM& chat) -> std::shared_ptr<KWMessageVM> {
    auto h = weak.lock();
    auto lists = h ? listsOf(*h) : nullptr;
    return lists ? chat.latestMessageVM(*lists) : nullptr;
  };
  s.updateAllToLatest = [chatManager] {
    auto m = chatManager();
    return m ? m->updateAllToLatest() : unavailable();
  };
  s.removeChatFromChatList = [chatManager](const KWChatObjectID& id) {
    auto m = chatManager();
    return m ? m->removeChatFromChatList(id) : unavailable();
  };
  s.getOrCreateChatVMWithUserIDSet = [weak](const std::set<uint64_t>& ids) {
    return getOrCreateChat(weak, ids);
  };
  s.chatMute = [chatManager](const KWChatObjectID& id, bool mute) {
    auto m = chatManager();
    return m ? m->chatMute(id, mute) : unavailable();
  };
  s.didDeleteChat = [chatManager] {
    auto m = chatManager();
    return m ? m->didDeleteChat() : rx::Signal<std::vector<KWChatObjectID>>::never();
  };

  // --- clans ---
  s.clanChatArr = [weak] {
    auto h = weak.lock();
    auto clans = h ? h->ports().find<KWClanChatForwarding>() : nullptr;
    return clans ? clans->clanChatArr() : std::vector<std::shared_ptr<KWClanChatVM>>{};
  };
  s.clanForClanID = [weak](uint32_t id) -> std::shared_ptr<KWClanVM> {
    auto h = weak.lock();
    auto clans = h ? h->ports().find<KWClanList>() : nullptr;
    return clans ? clans->clanForClanID(id) : nullptr;
  };
  s.clanChatsDidChange = [weak]() -> Nil {
    auto h = weak.lock();
    auto clans = h ? h->ports().find<KWClanChatForwarding>() : nullptr;
    if (!clans) return Nil::never();
    return Nil::merge({clans->didUpdateChatList(), clans->didUpdateLatestMessage().map(
                                                       [](const KWChatObjectID&) { return rx::Unit(); })});
  };

  // --- people and discussions ---
  s.currentUserID = [weak] {
    auto h = weak.lock();
    return h ? h->currentUserID() : uint64_t{0};
  };
  s.userVMForUserID = [weak](uint64_t id) -> std::shared_ptr<KWUserVM> {
    auto h = weak.lock();
    return h && h->manager<KWUserManager>() ? h->manager<KWUserManager>()->userVMForUserID(id) : nullptr;
  };
  s.userVMsForUserIDs = [weak](const std::vector<uint64_t>& ids) {
    auto h = weak.lock();
    return h && h->manager<KWUserManager>() ? h->manager<KWUserManager>()->userVMsForUserIDs(ids)
                                            : KWChatListServices::Users{};
  };
  s.sortUsersByName = [](const KWChatListServices::Users& users) {
    return KWUserManager::sortUsersByName(users);
  };
  s.updateBasicInfoForUserIDs = [weak](const std::vector<uint64_t>& ids) {
    auto h = weak.lock();
    if (h && h->manager<KWUserManager>() && !ids.empty())
      kw_subscribeEmpty(
          h->manager<KWUserManager>()->updateInfoForUserIDs(KWUserManager::InfoKind::Basic, ids));
  };
  auto discussions = [weak]() -> std::shared_ptr<KWDiscussionManager> {
    auto h = weak.lock();
    return h ? h->manager<KWDiscussionManager>() : nullptr;
  };
  s.discussionVMWithDiscussionID = [discussions](uint64_t id) -> std::shared_ptr<KWDiscussionVM> {
    auto d = discussions();
    return d ? d->discussionVMWithDiscussionID(id) : nullptr;
  };
  s.discussionVMArrWithDiscussionIDArr = [discussions](const std::vector<uint64_t>& ids) {
    auto d = discussions();
    return d ? d->discussionVMArrWithDiscussionIDArr(ids) : std::vector<std::shared_ptr<KWDiscussionVM>>{};
  };
  s.didUpdateDiscussionMembership = [discussions] {
    auto d = discussions();
    return d ? d->didUpdateDiscussionMembership() : rx::Signal<std::vector<uint64_t>>::never();
  };
  s.didDeleteDiscussion = [discussions] {
    auto d = discussions();
    return d ? d->didDeleteDiscussion() : rx::Signal<std::vector<uint64_t>>::never();
  };
  s.updateDiscussionName = [discussions](const std::string& name, uint64_t id) {
    auto d = discussions();
    return d ? d->updateDiscussionName(name, id) : unavailable();
  };
  s.addMembers = [discussions](const std::vector<uint64_t>& ids, uint64_t id) {
    auto d = discussions();
    return d ? d->addMembers(ids, id) : unavailable();
  };
  s.kickMembers = [discussions](const std::vector<uint64_t>& ids, uint64_t id) {
    auto d = discussions();
    return d ? d->kickMembers(ids, id) : unavailable();
  };
  s.leaveDiscussion = [discussions](uint64_t id) {
    auto d = discussions();
    return d ? d->leaveDiscussion(id) : unavailable();
  };

  // --- the store of the session in force when a screen subscribes ---
  s.notifChat = [observer] {
    auto* o = observer();
    return o ? o->notifChat() : rx::Signal<KWChatChangeSet>::never();
  };
  s.notifMessage = [observer] {
    auto* o = observer();
    return o ? o->notifMessage() : rx::Signal<KWMessageChangeSet>::never();
  };
  s.notifUser = [observer] {
    auto* o = observer();
    return o ? o->notifUser() : rx::Signal<KWIDChangeSet>::never();
  };
  s.notifDiscussion = [observer] {
    auto* o = observer();
    return o ? o->notifDiscussion() : rx::Signal<KWIDChangeSet>::never();
  };

  // --- limits and the red dot ---
  s.discussionMemberLimit = [weak]() -> int64_t {
    auto h = weak.lock();
    auto limits = h ? limitsOf(*h) : nullptr;
    return limits ? limits->discussionMemberLimit() : 200;
  };
  s.discussionNameMaxLength = [weak]() -> int64_t {
    auto h = weak.lock();
    auto limits = h ? limitsOf(*h) : nullptr;
    return limits ? limits->discussionNameMaxLength() : 40;
  };
  s.shouldShowChatRedDot = [weak] {
    auto h = weak.lock();
    auto dots = h ? h->ports().find<KWRedDots>() : nullptr;
    return dots && dots->shouldShowRedDotWithId(std::string(kKWChatRedDotID));
  };

  // --- navigation ---
  auto ui = [weak]() -> std::shared_ptr<KWUIManager> {
    auto h = weak.lock();
    return h ? h->manager<KWUIManager>() : nullptr;
  };
  s.navigateToSystemChat = [ui](const std::shared_ptr<KWChatVM>&) {
    if (auto m = ui()) kw_subscribeEmpty(m->navigate(kKWSystemChatRoute));
  };
  s.navigateToNonSystemChat = [ui](const std::shared_ptr<KWChatVM>& chat) {
    if (auto m = ui()) kw_subscribeEmpty(m->navigate(kKWChatRoute, {.chat = chat}));
  };
  s.navigateToFindBuddy = [ui] {
    if (auto m = ui()) kw_subscribeEmpty(m->navigate(kKWFindBuddyRoute));
  };
  s.navigateToUserProfile = [ui](uint64_t userID) {
    if (auto m = ui()) kw_subscribeEmpty(m->navigate(kKWUserProfileRoute, {.userID = userID}));
  };
  s.presentOnFrontMost = [ui](const KWChatListServices::Screen& screen) {
    auto m = ui();
    auto* front = m ? m->frontMostPresentedViewController() : nullptr;
    if (!front || !screen) return;
    if (auto* base = dynamic_cast<KWViewController*>(front))
      base->presentViewController(screen, true);
    else
      front->presentViewController(screen, true);
  };
  s.makeContactPicker = [weak](const KWContactPickerOptions& options,
                               KWContactPickerDone done) -> KWChatListServices::Screen {
    auto picker = KWViewController::make<ChatListContactsSelectViewController>(
        weak, std::make_shared<ChatListPickerDelegate>(std::move(done)));
    picker->setHasGroupsSection(options.hasGroupsSection);
    picker->setExpandAllUsers(options.expandAllUsers);
    picker->setAllowNoUserSelected(options.allowNoUserSelected);
    // The picker reads its limit signed; 0 stays "no limit".
    picker->setLimit(static_cast<int64_t>(std::min<uint64_t>(options.limit, INT64_MAX)));
    picker->setInitialUsers(options.initialUsers, options.initialUsersDeselectable);
    if (options.allUsers) picker->setAllUsersDatasource(*options.allUsers);
    return picker;
  };
  s.makeQRCodeScanner = [weak](const std::string& myCodeText,
                               const std::string& hint) -> KWChatListServices::Screen {
    auto scanner = KWViewController::make<ChatListQRCodeScannerViewController>(
        weak, std::make_shared<ChatListScannerDelegate>(weak));
    scanner->setMyQRCodeLabelText(myCodeText);
    scanner->setQrcodeHintMessage(hint);
    return scanner;
  };
  s.makeContactsScreen = [weak]() -> KWChatListServices::Screen {
    return KWViewController::make<KWContactsViewController>(KWScreenContext::of(weak));
  };
  s.makeGroupMemberList =
      [weak](const std::shared_ptr<KWDiscussionVM>& discussion) -> KWChatListServices::Screen {
    auto list = KWViewController::make<KWMessageGroupMemberViewController>(KWScreenContext::of(weak));
    list->setDiscussion(discussion);
    return list;
  };
  hub.ports().provide<KWChatListServices>(std::move(services));
}

}  // namespace tolvan
