/*
 * Opens the forum's screens on whichever navigation controller is front-most when a signal is
 * subscribed, and reports back through that signal. Most operations wrap their work in a defer,
 * look up the hub, the forum manager and the session at that moment, and complete empty when
 * something they need is gone. Two helpers do the pushing: one follows an editor's result, the
 * other sends a screen's first appearance. Both subscribe to the screen before pushing it, so that
 * nothing sent during the push is lost. Callbacks that may run late hold weak references or a copy
 * of the services, and pop a screen only while it is on top.
 */
#include "forum/screens/KWForumNavigation.h"

#include "forum/KWForumError.h"
#include "forum/KWForumManager.h"
#include "forum/editor/KWForumCreateThreadViewController.h"
#include "forum/screens/KWForumDraftViewController.h"
#include "forum/screens/KWForumThreadListLogicKinds.h"
#include "forum/screens/KWForumThreadListViewController.h"
#include "forum/screens/KWForumUserThreadsViewController.h"
#include "forum/screens/KWForumUserViewController.h"
#include "forum/screens/KWMyThreadsViewController.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/DebugChecks.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/NavigationController.h"
#include "rx/SignalCombine.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWViewController.h"
#include "ui/views/ViewHud.h"
#include "util/KWErrorUtility.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {

using platform::ui::NavigationController;
using platform::ui::ViewController;
using UnitSignal = rx::Signal<rx::Unit>;

namespace {

constexpr uint32_t kSessionTypeUser = 1;
constexpr int64_t kFavoritesFilter = 2;

// Pops `screen`, animated, while it is still the top screen of the front-most navigation.
void popIfOnTop(const KWForumNavigationServices& services, const std::weak_ptr<ViewController>& screen) {
  // The screen and the navigation controller are both looked up at the moment of the pop, because
  // the result may come long after the push. By then the user may have gone back, opened another
  // screen on top or moved to another navigation controller. In each of these cases nothing is
  // popped, where a plain pop would remove a screen that has nothing to do with this result.
  auto shown = screen.lock();
  NavigationController* nav =
      services.frontMostNavigationController ? services.frontMostNavigationController() : nullptr;
  if (!shown || !nav || nav->topViewController() != shown.get()) return;
  nav->popViewController(true);
}

}  // namespace

KWForumNavigation::KWForumNavigation(KWScreenContext context, KWForumNavigationServices services)
    : context_(std::move(context)), services_(std::move(services)) {
  const auto& s = services_;
  // The editor's pickDraft is the one editor entry left out of this check, since editorServices()
  // fills it in when it is absent. The methods still test the entries they call themselves, so a
  // missing one gives a fallback: no portalGameID means game 0, no login means an immediate value.
  TOLVAN_DEBUG_CHECK(s.frontMostNavigationController && s.frontMostPresentedViewController &&
                         s.presentLoginViewControllerForGuest && s.navigateToWebViewControllerWithURL &&
                         s.navigateToWebViewControllerWithComments && s.navigateToForumV2UserProfile &&
                         s.portalGameID && s.logAnalytics && s.editor.presentImageSelect &&
                         s.editor.presentCamera && s.editor.reviewImages,
                     "the forum's navigation is made with every one of KWForumNavigationServices");
}

bool KWForumNavigation::isUserSession() const {
  auto hub = context_.lockHub();
  // A hub that is gone counts as no user session, so callers that test only this take the guest
  // path instead of completing empty.
  return hub && hub->sessionType() == static_cast<int>(kSessionTypeUser);
}

KWForumOpts KWForumNavigation::madeForumOpts(uint64_t forumID) const {
  KWForumOpts opts;
  opts.forumID = forumID;
  opts.gameID = services_.portalGameID ? services_.portalGameID().value_or(0) : 0;
  return opts;
}

rx::Signal<std::string> KWForumNavigation::forumSessionKey() const {
  auto hub = context_.lockHub();
  auto forum = hub ? hub->manager<KWForumManager>() : nullptr;
  // A missing hub or manager becomes an error, not an empty signal, so callers waiting for the key
  // fail visibly and can clean up, as the draft path does with its HUD.
  if (!forum) return rx::Signal<std::string>::error(KWErrorUtility::wrongSessionError());
  return forum->requiredSessionKey();
}

UnitSignal KWForumNavigation::guestLogin() {
  // The fallback sends a value instead of completing empty, because some entries hand the login's
  // value straight to their subscriber as the sign that the guest was dealt with.
  return services_.presentLoginViewControllerForGuest ? services_.presentLoginViewControllerForGuest()
                                                      : UnitSignal::just(rx::Unit{});
}

template <class T>
rx::Signal<T> KWForumNavigation::guestLoginThenFail() {
  // The login's value is dropped and only its end matters: after the first value, or an empty
  // completion, the wrong-session error follows. A subscriber therefore never mistakes the login
  // for a result of type T, and has to start the operation again once signed in. If the login
  // itself fails, its own error is passed on.
  return guestLogin().take(1).then(rx::Signal<T>::error(KWErrorUtility::wrongSessionError()));
}

UnitSignal KWForumNavigation::pushAndAppear(const std::shared_ptr<ViewController>& screen) {
  // Only a KWViewController has the appearance signal needed here, so any other kind of screen
  // completes empty and is not pushed.
  auto* base = dynamic_cast<KWViewController*>(screen.get());
  NavigationController* nav =
      services_.frontMostNavigationController ? services_.frontMostNavigationController() : nullptr;
  if (!base || !nav) return UnitSignal::empty();
  // The lambda holds the screen strongly because base is a plain pointer into the same object;
  // without that, a screen made just for this call could be destroyed before anyone subscribes.
  return UnitSignal::create([screen, base, nav](const rx::Subscriber<rx::Unit>& s) {
    // Subscribed before the push: an appearance without animation happens during the push.
    auto appeared = base->viewAppeared().take(1).subscribe(s);
    nav->pushViewController(screen, true);
    // Disposing of this stops the wait for the appearance; it does not take the pushed screen away
    // again.
    return appeared;
  });
}

// A full context of the hub for the screens it makes (its own is the
// provider's, without ports of its own).
KWScreenContext KWForumNavigation::screenContext() const {
  return KWScreenContext::of(context_.hub());
}

KWForumCreateThreadServices KWForumNavigation::editorServices() const {
  // Works on a copy, so the stored services keep their empty pickDraft and a pickDraft supplied
  // from outside wins over the drafts screen.
  KWForumCreateThreadServices services = services_.editor;
  if (services.pickDraft) return services;
  // Weak, because the editor keeps these services: a strong reference would let an open editor
  // keep the navigation alive. In this const method the pointer is to a const object, hence the
  // cast below before calling the non-const drafts operation.
  std::weak_ptr<const KWForumNavigation> weak = platform::weakSelf(this);
  services.pickDraft = [weak](const KWForumOpts& opts) -> rx::Signal<KWForumThread> {
    auto self = std::const_pointer_cast<KWForumNavigation>(weak.lock());
    return self ? self->navigateToForumDraftsAndSelectThreadWithOpts(opts)
                : rx::Signal<KWForumThread>::empty();
  };
  return services;
}

rx::Signal<uint64_t> KWForumNavigation::pushEditor(
    std::function<std::shared_ptr<KWForumCreateThreadViewController>()> make) {
  auto services = services_;
  return rx::Signal<uint64_t>::create([services, make](const rx::Subscriber<uint64_t>& s) {
    NavigationController* nav =
        services.frontMostNavigationController ? services.frontMostNavigationController() : nullptr;
    // Tested before make() runs, so without a navigation controller no editor is built and the
    // subscriber sees a plain completion.
    if (!nav) {
      s.sendCompleted();
      return rx::Disposable();
    }
    auto editor = make();
    // The callbacks below become part of the editor's own result chain, so a strong reference in
    // them could make the editor keep itself alive.
    std::weak_ptr<ViewController> weakEditor = editor;
    auto result = editor->threadCreatedOrUpdated()
                      .doNext([services, weakEditor](const uint64_t&) { popIfOnTop(services, weakEditor); })
                      .doError([services, weakEditor](const rx::Error& e) {
                        // Only a cancel closes the editor. After any other error it stays on
                        // screen with what the user wrote, while the error still reaches the
                        // subscriber.
                        if (isForumErrorOfType(e, KWForumErrorType::Cancelled))
                          popIfOnTop(services, weakEditor);
                      })
                      .subscribe(s);
    nav->pushViewController(editor, true);
    return result;
  });
}

rx::Signal<uint64_t> KWForumNavigation::navigateToCreateThreadViewControllerWithForumIDSessionKey(
    uint64_t forumID, const std::string& sessionKey) {
  auto self = shared_from_this();
  return rx::Signal<uint64_t>::defer([self, forumID, sessionKey] {
    // Read inside the defer, so the options carry the portal's game at the time of subscription,
    // not at the time the signal was made.
    const KWForumOpts opts = self->madeForumOpts(forumID);
    return self->pushEditor([self, opts, sessionKey] {
      return KWViewController::make<KWForumCreateThreadViewController>(
          self->screenContext(), opts, sessionKey, std::nullopt, self->editorServices());
    });
  });
}

rx::Signal<uint64_t> KWForumNavigation::navigateToCreateThreadViewControllerWithForumID(uint64_t forumID) {
  std::weak_ptr<KWForumNavigation> weak = platform::weakSelf(this);
  return rx::Signal<uint64_t>::defer([weak, forumID]() -> rx::Signal<uint64_t> {
    auto self = weak.lock();
    if (!self) return rx::Signal<uint64_t>::empty();
    if (!self->isUserSession()) return self->guestLoginThenFail<uint64_t>();
    return self->forumSessionKey().flattenMap([weak, forumID](const std::string& key) {
      // Locked a second time because the key may arrive much later; if the navigation has gone
      // meanwhile, the signal completes without opening an editor.
      auto me = weak.lock();
      return me ? me->navigateToCreateThreadViewControllerWithForumIDSessionKey(forumID, key)
                : rx::Signal<uint64_t>::empty();
    });
  });
}

rx::Signal<uint64_t> KWForumNavigation::navigateToUpdateThreadViewControllerWithThread(
    const KWForumThread& thread, const std::string& sessionKey) {
  auto self = shared_from_this();
  return rx::Signal<uint64_t>::defer([self, thread, sessionKey] {
    const KWForumOpts opts = self->madeForumOpts(thread.forumID());
    return self->pushEditor([self, opts, thread, sessionKey] {
      return KWViewController::make<KWForumCreateThreadViewController>(
          self->screenContext(), opts, sessionKey, thread, self->editorServices());
    });
  });
}

rx::Signal<rx::Unit> KWForumNavigation::navigateToForumThreadDraftFromDraftVC(const KWForumThread& draft,
                                                                              const KWForumOpts& opts) {
  std::weak_ptr<KWForumNavigation> weak = platform::weakSelf(this);
  return UnitSignal::defer([weak, draft, opts]() -> UnitSignal {
    auto self = weak.lock();
    if (!self) return UnitSignal::empty();
    if (!self->isUserSession()) return self->guestLoginThenFail<rx::Unit>();
    ViewController* front = self->services_.frontMostPresentedViewController
                                ? self->services_.frontMostPresentedViewController()
                                : nullptr;
    // Remembers the screen that got the HUD, since another one may be in front by the time the
    // requests end. Hiding it on whatever is then front-most would leave the first screen covered.
    std::weak_ptr<ViewController> hudScreen = front ? platform::sharedSelf(front) : nullptr;
    if (front) hudShowLoadingInView(*front);
    auto hideHUD = [hudScreen] {
      if (auto screen = hudScreen.lock()) hudHideInView(*screen->view());
    };
    auto hub = self->context_.lockHub();
    auto forum = hub ? hub->manager<KWForumManager>() : nullptr;
    // Getting the detail cannot fail the operation: an error, an empty answer or a missing manager
    // all fall back to the draft passed in. So an error reaching the zip below comes from the
    // session key. With no manager, for example, the detail is the draft itself, but the key fails
    // with the wrong-session error and no editor opens.
    rx::Signal<KWForumThread> detail =
        forum ? forum->threadDetailWithThreadObjectID(draft.threadObjectID())
                    .map([draft](const std::optional<KWForumThread>& t) { return t.value_or(draft); })
                    .catchReturn(draft)
              : rx::Signal<KWForumThread>::just(draft);
    return rx::zip(detail.take(1), self->forumSessionKey().take(1))
        // A key that cannot be had takes the HUD away with it: no editor is coming.
        .doError([hideHUD](const rx::Error&) { hideHUD(); })
        .flattenMap([weak, opts, hideHUD](const std::tuple<KWForumThread, std::string>& pair) -> UnitSignal {
          // Comes before the checks that may return early, so the HUD is also removed when the
          // navigation or its controller has gone.
          hideHUD();
          auto me = weak.lock();
          NavigationController* nav = me && me->services_.frontMostNavigationController
                                          ? me->services_.frontMostNavigationController()
                                          : nullptr;
          if (!nav) return UnitSignal::empty();
          const auto& [thread, key] = pair;
          auto editor = KWViewController::make<KWForumCreateThreadViewController>(
              me->screenContext(), opts, key, thread, me->editorServices());
          editor->setPopOnDraftImport(true);
          std::weak_ptr<ViewController> weakEditor = editor;
          auto services = me->services_;
          // Followed for as long as the editor's result lasts: a cancel
          // becomes an empty value, and every value pops the editor.
          editor->threadCreatedOrUpdated()
              .map([](const uint64_t&) { return rx::Unit{}; })
              .catchError([](const rx::Error& e) {
                return isForumErrorOfType(e, KWForumErrorType::Cancelled) ? UnitSignal::just(rx::Unit{})
                                                                          : UnitSignal::empty();
              })
              .subscribe([services, weakEditor](const rx::Unit&) { popIfOnTop(services, weakEditor); })
              .detach();
          // The returned signal ends with the editor's first appearance, whereas popping must work
          // long after that. That is why the result is followed by a separate, detached
          // subscription, set up before this push.
          return me->pushAndAppear(editor);
        });
  });
}

rx::Signal<rx::Unit> KWForumNavigation::navigateToForumThreadDetailWithThreadObjID(
    const KWForumThreadObjectID& objectID) {
  std::weak_ptr<KWForumNavigation> weak = platform::weakSelf(this);
  return UnitSignal::defer([weak, objectID]() -> UnitSignal {
    auto self = weak.lock();
    auto hub = self ? self->context_.lockHub() : nullptr;
    auto forum = hub ? hub->manager<KWForumManager>() : nullptr;
    // A navigation that is gone gives a null hub and then a null forum, so testing forum first
    // also covers self before it is used.
    if (!forum || !self->services_.navigateToWebViewControllerWithURL) return UnitSignal::empty();
    return self->services_.navigateToWebViewControllerWithURL(
        forum->threadDetailURLWithThreadObjID(objectID).absoluteString());
  });
}

rx::Signal<rx::Unit> KWForumNavigation::navigateToForumThreadDetailAndOpenCommentsThreadObjID(
    const KWForumThreadObjectID& objectID, uint64_t forumID) {
  std::weak_ptr<KWForumNavigation> weak = platform::weakSelf(this);
  auto page = UnitSignal::defer([weak, objectID, forumID]() -> UnitSignal {
    auto self = weak.lock();
    auto hub = self ? self->context_.lockHub() : nullptr;
    auto forum = hub ? hub->manager<KWForumManager>() : nullptr;
    if (!forum) return UnitSignal::empty();
    const std::string url = forum->threadDetailURLWithThreadObjID(objectID).absoluteString();
    if (!self->services_.navigateToWebViewControllerWithComments) return UnitSignal::empty();
    return self->services_.navigateToWebViewControllerWithComments(url, objectID.threadID(), forumID);
  });
  // Turns every normal end of the page into exactly one value: if the page signal completes empty,
  // because the hub is gone for instance, the subscriber still gets its value. Errors pass
  // through.
  return page.take(1).then(UnitSignal::just(rx::Unit{}));
}

rx::Signal<rx::Unit> KWForumNavigation::navigateToForumFavoritesWithOpts(const KWForumOpts& opts) {
  std::weak_ptr<KWForumNavigation> weak = platform::weakSelf(this);
  return UnitSignal::defer([weak, opts]() -> UnitSignal {
    auto self = weak.lock();
    if (!self) return UnitSignal::empty();
    if (!self->isUserSession()) return self->guestLogin();
    auto hub = self->context_.lockHub();
    auto logic = std::make_shared<KWForumThreadListLogicList>(KWScreenContext::of(hub), opts.forumID,
                                                              KWForumSortByPostingTime, kFavoritesFilter);
    logic->setEmptyViewType(KWForumEmptyViewTypeFavorites);
    logic->setHasTopic(false);
    logic->setShowUser(true);
    logic->setShowViewComment(true);
    auto screen = KWViewController::make<KWForumThreadListViewController>(hub->screenContext(), logic);
    screen->setTitle(kwPhraseOf(self->context_, "ky_favorites"));
    screen->setHideCreateThread(true);
    return self->pushAndAppear(screen);
  });
}

rx::Signal<rx::Unit> KWForumNavigation::navigateToForumUserThreadsWithForumOpts(const KWForumOpts& opts,
                                                                                const KWForumUser& followee) {
  std::weak_ptr<KWForumNavigation> weak = platform::weakSelf(this);
  return UnitSignal::defer([weak, opts, followee]() -> UnitSignal {
    auto self = weak.lock();
    auto hub = self ? self->context_.lockHub() : nullptr;
    if (!hub) return UnitSignal::empty();
    return self->pushAndAppear(
        KWViewController::make<KWForumUserThreadsViewController>(hub->screenContext(), followee, opts));
  });
}

rx::Signal<rx::Unit> KWForumNavigation::navigateToForumFollowedWithOpts(const KWForumOpts& opts) {
  std::weak_ptr<KWForumNavigation> weak = platform::weakSelf(this);
  return UnitSignal::defer([weak, opts]() -> UnitSignal {
    auto self = weak.lock();
    auto hub = self ? self->context_.lockHub() : nullptr;
    if (!hub) return UnitSignal::empty();
    // Tested after the hub, so here a lost hub completes empty and does not bring up the login,
    // unlike in the favourites entry.
    if (!self->isUserSession()) return self->guestLogin();
    auto screen = KWViewController::make<KWForumUserViewController>(hub->screenContext(), opts);
    screen->setTitle(kwPhraseOf(self->context_, "ky_following_users"));
    return self->pushAndAppear(screen);
  });
}

rx::Signal<rx::Unit> KWForumNavigation::navigateToForumMyThreadsWithOpts(const KWForumOpts& opts) {
  std::weak_ptr<KWForumNavigation> weak = platform::weakSelf(this);
  return UnitSignal::defer([weak, opts]() -> UnitSignal {
    auto self = weak.lock();
    auto hub = self ? self->context_.lockHub() : nullptr;
    if (!hub) return UnitSignal::empty();
    if (!self->isUserSession()) return self->guestLogin();
    return self->pushAndAppear(KWMyThreadsViewController::create(hub->screenContext(), opts));
  });
}

rx::Signal<KWForumThread> KWForumNavigation::navigateToForumDraftsAndSelectThreadWithOpts(
    const KWForumOpts& opts) {
  std::weak_ptr<KWForumNavigation> weak = platform::weakSelf(this);
  return rx::Signal<KWForumThread>::defer([weak, opts]() -> rx::Signal<KWForumThread> {
    auto self = weak.lock();
    auto hub = self ? self->context_.lockHub() : nullptr;
    auto forum = hub ? hub->manager<KWForumManager>() : nullptr;
    NavigationController* nav = self && self->services_.frontMostNavigationController
                                    ? self->services_.frontMostNavigationController()
                                    : nullptr;
    if (!forum || !nav) return rx::Signal<KWForumThread>::empty();
    auto screen = KWForumDraftViewController::create(hub->screenContext(), opts);
    std::weak_ptr<KWForumDraftViewController> weakScreen = screen;
    auto services = self->services_;
    std::weak_ptr<KWForumManager> weakForum = forum;
    // One pick is served per subscription. The lambda refers to the screen and the manager weakly,
    // as it hangs on the screen's own signal and may run after either has gone.
    auto picked = screen->didSelectThread().take(1).flattenMap(
        [weakScreen, weakForum, services](const KWForumThread& draft) -> rx::Signal<KWForumThread> {
          auto shown = weakScreen.lock();
          auto manager = weakForum.lock();
          if (!shown || !manager) return rx::Signal<KWForumThread>::empty();
          hudShowLoadingInView(*shown);
          // The merged draft: the device's newer copy wins over the service's,
          // and a draft only on the device is read from the device.
          return manager->threadDetailWithThreadObjectID(draft.threadObjectID())
              .map([draft](const std::optional<KWForumThread>& detail) { return detail.value_or(draft); })
              .doNext([weakScreen, services](const KWForumThread&) {
                // The HUD goes first, then the screen is popped, and only then does the draft
                // travel on to the subscriber, which is typically the editor underneath.
                if (auto s = weakScreen.lock()) hudHideInView(*s->view());
                popIfOnTop(services, std::weak_ptr<ViewController>(weakScreen.lock()));
              })
              .doError([weakScreen](const rx::Error&) {
                if (auto s = weakScreen.lock()) hudHideInView(*s->view());
              });
        });
    nav->pushViewController(screen, true);
    return picked;
  });
}

rx::Signal<rx::Unit> KWForumNavigation::navigateToForumV2UserProfile(uint64_t userID) {
  return services_.navigateToForumV2UserProfile ? services_.navigateToForumV2UserProfile(userID)
                                                : UnitSignal::empty();
}

}  // namespace tolvan
