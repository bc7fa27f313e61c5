#include "shell/KWUIStack.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "account/screens/login/KWGuestLoginRememberViewController.h"
#include "chat/KWChatManager.h"
#include "chat/KWChatVM.h"
#include "chat/KWChatVMCache.h"
#include "chat/screens/KWChatScreenServices.h"
#include "chat/screens/KWNonSystemMessageViewController.h"
#include "chat/screens/KWSystemMessageViewController.h"
#include "chat/screens/chats/KWChatContactsViewController.h"
#include "contacts/screens/KWContactsSelectViewController.h"
#include "deeplink/KWLinkPolicy.h"
#include "hub/KWClientStream.h"
#include "hub/KWSession.h"
#include "media/screens/KWVideoViewControllerProvider.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WeakSelf.h"
#include "profiles/screens/KWFriendProfileViewController.h"
#include "profiles/screens/KWMyProfileViewController.h"
#include "shell/KWRoutes.h"
#include "shell/KWUIManager.h"
#include "shell/KWUIUserSources.h"
#include "store/KWUserManager.h"
#include "store/KWUserVM.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWNavigationViewController.h"
#include "ui/views/ViewHud.h"
#include "util/KWErrorUtility.h"

namespace tolvan {

using platform::ui::NavigationController;
using platform::ui::ViewController;
using UnitSignal = rx::Signal<rx::Unit>;

KWUIStack::~KWUIStack() = default;

ViewController* KWUIStack::frontMostPresentedViewController() const {
  auto root = rootViewController();
  ViewController* current = root.get();
  while (current) {
    auto presented = current->presentedViewController();
    if (!presented || presented->isBeingDismissed()) break;
    current = presented.get();
  }
  return current;
}

ViewController* KWUIStack::frontMostPresentedViewControllerOfClass(
    const std::function<bool(const ViewController&)>& isOfClass) const {
  for (ViewController* vc = frontMostPresentedViewController(); vc; vc = vc->presentingViewController())
    if (isOfClass(*vc)) return vc;
  return nullptr;
}

NavigationController* KWUIStack::frontMostPresentedNavigationController() const {
  return frontMostPresentedViewControllerOfClass<NavigationController>();
}

void KWUIStack::registerViewController(const std::shared_ptr<ViewController>& viewController) {
  if (!viewController) return;
  // Holders of released screens go as new ones come, so the list stays small.
  std::erase_if(registeredVCs_, [](const std::weak_ptr<ViewController>& held) { return held.expired(); });
  for (const auto& held : registeredVCs_)
    if (held.lock() == viewController) return;
  registeredVCs_.push_back(viewController);
}

bool KWUIStack::isViewControllerInStack(const ViewController* viewController) const {
  if (!viewController) return false;
  for (const auto& held : registeredVCs_)
    if (auto vc = held.lock(); vc.get() == viewController) return true;
  auto* nav = dynamic_cast<NavigationController*>(rootViewController().get());
  if (!nav) return false;
  const auto& stack = nav->viewControllers();
  return std::any_of(stack.begin(), stack.end(), [&](const auto& vc) { return vc.get() == viewController; });
}

bool KWUIStack::isUserSession() const {
  return stream_.sessionType() == KWSessionTypeUser;
}

UnitSignal KWUIStack::pushDeferred(std::function<std::shared_ptr<ViewController>()> build,
                                   bool holdStrongly) {
  std::weak_ptr<KWUIStack> weak = weak_from_this();
  std::shared_ptr<KWUIStack> strong = holdStrongly ? shared_from_this() : nullptr;
  return UnitSignal::create(
      [weak, strong, build = std::move(build)](const rx::Subscriber<rx::Unit>& subscriber) {
        auto self = strong ? strong : weak.lock();
        if (!self) {
          subscriber.sendCompleted();
          return rx::Disposable();
        }
        auto screen = build();
        auto* base = dynamic_cast<KWViewController*>(screen.get());
        auto* nav = self->frontMostPresentedNavigationController();
        if (!base || !nav) {
          subscriber.sendCompleted();
          return rx::Disposable();
        }
        // Subscribed before the push: an appearance without animation happens
        // during the push itself.
        auto appeared = base->viewAppeared().take(1).subscribe(subscriber);
        nav->pushViewController(screen, true);
        return appeared;
      });
}

UnitSignal KWUIStack::navigateToChat() {
  if (!isUserSession()) return UnitSignal::error(KWErrorUtility::wrongSessionError());
  std::weak_ptr<KWClientStream> hub = stream_.weak_from_this();
  return pushDeferred([hub] { return KWChatContactsViewController::chatContacts(hub); });
}

UnitSignal KWUIStack::navigateToNonSystemChat(uint64_t chatID, uint32_t chatType) {
  return navigateToNonSystemChat(chatVMForChatID(KWChatObjectID(chatID, chatType)));
}

std::shared_ptr<KWChatVM> KWUIStack::chatVMForChatID(const KWChatObjectID& id) const {
  if (const auto& chats = stream_.manager<KWChatManager>()) {
    if (auto known = chats->chatVMCache().find(id)) return known;
  }
  return std::make_shared<KWChatVM>(id);
}

KWNonSystemMessageViewController* KWUIStack::conversationOnTop(const KWChatObjectID& id) const {
  auto* nav = frontMostPresentedNavigationController();
  auto* top = nav ? dynamic_cast<KWNonSystemMessageViewController*>(nav->topViewController()) : nullptr;
  return top && top->chat() && top->chat()->chatID() == id ? top : nullptr;
}

UnitSignal KWUIStack::navigateToNonSystemChat(const std::shared_ptr<KWChatVM>& chat) {
  return navigateToNonSystemChatScreen(chat).map([](const auto&) { return rx::Unit(); });
}

rx::Signal<std::shared_ptr<KWNonSystemMessageViewController>> KWUIStack::navigateToNonSystemChatScreen(
    const std::shared_ptr<KWChatVM>& chat) {
  using ScreenSignal = rx::Signal<std::shared_ptr<KWNonSystemMessageViewController>>;
  if (!isUserSession()) return ScreenSignal::error(KWErrorUtility::wrongSessionError());
  if (!chat) return ScreenSignal::error(KWErrorUtility::nilResultErrorWithDescription("chatVM is nil!"));
  std::weak_ptr<KWUIStack> weak = weak_from_this();
  return ScreenSignal::create(
      [weak, chat](const rx::Subscriber<std::shared_ptr<KWNonSystemMessageViewController>>& s) {
        auto self = weak.lock();
        if (!self) {
          s.sendCompleted();
          return rx::Disposable();
        }
        const auto& chats = self->stream_.manager<KWChatManager>();
        if (chats) chats->unhideChatIfNeeded(chat->chatID());
        // The chat already on screen: nothing is pushed.
        if (auto* shown = self->conversationOnTop(chat->chatID())) {
          s.sendNext(std::static_pointer_cast<KWNonSystemMessageViewController>(shown->shared_from_this()));
          s.sendCompleted();
          return rx::Disposable();
        }
        auto* nav = self->frontMostPresentedNavigationController();
        if (!nav) {
          s.sendCompleted();
          return rx::Disposable();
        }
        auto screen =
            KWViewController::make<KWNonSystemMessageViewController>(self->stream().screenContext());
        screen->setChat(chat);
        std::weak_ptr<KWNonSystemMessageViewController> weakScreen = screen;
        // Subscribed before the push: an appearance without animation happens
        // during the push itself.
        auto appeared = screen->viewAppeared()
                            .take(1)
                            .map([weakScreen](const rx::Unit&) { return weakScreen.lock(); })
                            .subscribe(s);
        nav->pushViewController(screen, true);
        return appeared;
      });
}

UnitSignal KWUIStack::navigateToNonSystemChatForwardedMessageElement(const std::shared_ptr<KWChatVM>& chat,
                                                                     const KWMessageElement& element) {
  return navigateToNonSystemChatScreen(chat).map(
      [element](const std::shared_ptr<KWNonSystemMessageViewController>& screen) {
        if (screen) screen->showConfirmAlertForForwardMessageElement(element);
        return rx::Unit();
      });
}

UnitSignal KWUIStack::navigateToSystemChat() {
  if (!isUserSession()) return UnitSignal::error(KWErrorUtility::wrongSessionError());
  return pushDeferred([this] {
    auto screen = KWViewController::make<KWSystemMessageViewController>(stream().screenContext());
    if (const auto& systemChat = screen->chatServices()->systemChat) screen->setChat(systemChat());
    return screen;
  });
}

namespace {

// Turns the picker's answers into the signal's events.
class KWContactSelectSignalProxy : public KWContactSelectProtocol {
 public:
  explicit KWContactSelectSignalProxy(rx::Subscriber<std::vector<uint64_t>> subscriber)
      : subscriber_(std::move(subscriber)) {}
  void contactSelectViewControllerDidTapDone(KWContactsSelectViewController& picker,
                                             const std::vector<uint64_t>& userIDs) override {
    auto subscriber = subscriber_;
    picker.dismissViewController(true);
    subscriber.sendNext(userIDs);
    subscriber.sendCompleted();
  }
  void contactSelectViewControllerDidCancel(KWContactsSelectViewController&) override {
    subscriber_.sendError(KWErrorUtility::userCancelledError());
  }

 private:
  rx::Subscriber<std::vector<uint64_t>> subscriber_;
};

}  // namespace

rx::Signal<std::vector<uint64_t>> KWUIStack::presentContactSelectWithLimit(int64_t limit,
                                                                           std::vector<uint64_t> initialUids,
                                                                           uint32_t mode) {
  using IDs = std::vector<uint64_t>;
  std::weak_ptr<KWUIStack> weak = weak_from_this();
  return rx::Signal<IDs>::create([weak, limit, initialUids, mode](const rx::Subscriber<IDs>& subscriber) {
    auto self = weak.lock();
    auto* front = self ? self->frontMostPresentedViewController() : nullptr;
    if (!self || !front) {
      subscriber.sendCompleted();
      return rx::Disposable();
    }
    auto& hub = self->stream();
    auto picker = KWViewController::make<KWContactsSelectViewController>(hub.weak_from_this());
    picker->setHasGroupsSection(false);
    picker->setExpandAllUsers(true);
    picker->setLimit(limit);
    picker->setMode(mode);
    std::vector<std::shared_ptr<KWUserVM>> fixed;
    if (const auto& users = hub.manager<KWUserManager>()) fixed = users->userVMsForUserIDs(initialUids);
    picker->setInitialUsers(std::move(fixed), false);
    auto proxy = std::make_shared<KWContactSelectSignalProxy>(subscriber);
    picker->setDelegate(proxy);
    auto nav = KWNavigationViewController::create(picker);
    front->presentViewController(nav, true);
    // The proxy lives as long as the picker is on screen.
    auto keep = std::make_shared<std::shared_ptr<KWContactSelectSignalProxy>>(proxy);
    return rx::Disposable::action([keep] { keep->reset(); });
  });
}

const KWUIUserSources& KWUIStack::userSources() const {
  static const KWUIUserSources none;
  const auto& ui = stream_.manager<KWUIManager>();
  return ui ? ui->userSources() : none;
}

UnitSignal KWUIStack::navigateToUserProfileWithUserID(uint64_t userID) {
  std::weak_ptr<KWClientStream> hub = stream_.weak_from_this();
  if (userID == stream_.currentUserID())
    return pushDeferred([hub] { return KWViewController::make<KWMyProfileViewController>(hub); });
  std::weak_ptr<KWUIStack> weak = weak_from_this();
  return UnitSignal::defer([weak, hub, userID]() -> UnitSignal {
    auto self = weak.lock();
    if (!self) return UnitSignal::empty();
    const auto& fetch = self->userSources().updatedFullInfoUserVMsForUserIDs;
    if (!fetch) return UnitSignal::error(KWErrorUtility::nilResultError());
    return fetch({userID}).take(1).flattenMap(
        [weak, hub](const std::vector<std::shared_ptr<KWUserVM>>& users) -> UnitSignal {
          auto me = weak.lock();
          if (!me) return UnitSignal::empty();
          auto user = users.empty() ? nullptr : users.front();
          return me->pushDeferred([user, hub] {
            auto profile = KWViewController::make<KWFriendProfileViewController>(hub);
            profile->setUser(user);
            return profile;
          });
        });
  });
}

UnitSignal KWUIStack::presentLoginViewControllerForGuest() {
  std::weak_ptr<KWUIStack> weak = weak_from_this();
  return UnitSignal::create([weak](const rx::Subscriber<rx::Unit>& subscriber) {
    auto self = weak.lock();
    if (!self || self->stream().sessionType() == KWSessionTypeNone) {
      subscriber.sendNext(rx::Unit());
      subscriber.sendCompleted();
      return rx::Disposable();
    }
    auto* presenter = self->frontMostPresentedViewController();
    if (!presenter) {
      subscriber.sendCompleted();
      return rx::Disposable();
    }
    auto login = KWViewController::make<KWGuestLoginRememberViewController>(self->stream().weak_from_this());
    auto nav = KWNavigationViewController::create(login);
    auto appeared = login->viewAppeared().take(1).subscribe(subscriber);
    presenter->presentViewController(nav, true);
    return appeared;
  });
}

// --- video ---------------------------------------------------------------------------------------

namespace {

void postVideoPlaying(const void* player, bool playing) {
  platform::NotificationCenter::defaultCenter().postNotificationName(
      KWViewController::kVideoPlayingNotification, player,
      nlohmann::json{{KWViewController::kVideoPlayingNotificationKey, playing}});
}

}  // namespace

void KWUIStack::presentVideoPlayerForURL(const std::string& url, bool closeOnError) {
  auto* front = frontMostPresentedViewController();
  if (!front) return;
  // No stats manager: nothing of this playback is reported.
  auto provider = KWVideoViewControllerProvider::create(url);
  videoProviders_.push_back(provider);
  provider->presentViewControllerAnimated(true, *front);
  postVideoPlaying(provider.get(), true);
  std::weak_ptr<KWUIStack> weakSelf = weak_from_this();
  std::weak_ptr<KWVideoViewControllerProvider> weakProvider = provider;
  // On the next turn: the provider may be the last owner of the signal that
  // is calling.
  auto drop = [weakSelf, weakProvider] {
    platform::dispatchMain([weakSelf, weakProvider] {
      auto self = weakSelf.lock();
      auto p = weakProvider.lock();
      if (self && p) std::erase(self->videoProviders_, p);
    });
  };
  // The playback ends once: a player closed after its error (its screen
  // then disappears) is not announced as stopping a second time.
  auto ended = std::make_shared<bool>(false);
  provider->didStopPlaying().subscribe(lifetime_, [weakProvider, drop, ended](const rx::Unit&) {
    if (*ended) return;
    *ended = true;
    if (auto p = weakProvider.lock()) postVideoPlaying(p.get(), false);
    drop();
  });
  if (!closeOnError) return;
  provider->didFailToPlayWithError().subscribe(
      lifetime_, [weakSelf, weakProvider, drop, ended](const platform::Error&) {
        auto p = weakProvider.lock();
        if (!p || *ended) return;
        *ended = true;
        postVideoPlaying(p.get(), false);
        if (auto self = weakSelf.lock())
          if (auto* front = self->frontMostPresentedViewController())
            hudShowErrorInView(*front, localizedPhraseForKey("ky_error_unknown"));
        drop();
        p->dismissVideoControllerAnimated(true);
      });
}

}  // namespace tolvan
