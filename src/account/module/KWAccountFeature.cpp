/*
 * Fits sign-in, sign-up and authorisation into a hub. One step tells the registry how to make the
 * managers and binds their hooks; the other provides the login screens' port, adds the routes and
 * installs the listeners for alerts and red dots. The makers, hooks and route handlers run later
 * than the code that registers them, so what they keep is a weak hub, and they look up managers
 * and the current user when called. Managers registered as lasting stay across logins, while
 * session ones belong to one session, which is why a captured session manager would go stale.
 */
#include "account/module/KWAccountFeature.h"

#include <nlohmann/json.hpp>

#include "account/authorize/KWAuthorizeManager.h"
#include "account/facebook/KWFBLoginManager.h"
#include "account/login/KWLoginRememberManager.h"
#include "account/module/KWAuthorizeBinding.h"
#include "account/module/KWLoginAlerts.h"
#include "account/module/KWLoginBinding.h"
#include "account/module/KWLoginScreenBinding.h"
#include "account/module/KWSessionBinding.h"
#include "account/screens/authorize/KWAuthorizationViewController.h"
#include "account/screens/facebook/KWFBConnectViewController.h"
#include "account/screens/facebook/KWFBPasswordViewController.h"
#include "account/screens/facebook/KWFBUsernameViewController.h"
#include "account/screens/login/KWGuestLoginRememberViewController.h"
#include "account/screens/login/KWLoginRememberViewController.h"
#include "account/screens/login/KWLoginScreenServices.h"
#include "account/signup/KWSignupManager.h"
#include "hub/KWClientStream.h"
#include "hub/KWManager.h"
#include "hub/KWManagerRegistry.h"
#include "hub/KWPorts.h"
#include "hub/KWSession.h"
#include "net/KWLoginManager.h"
#include "net/ports/KWLoginState.h"
#include "notifications/KWRedDotManager.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/WeakSelf.h"
#include "ports/KWAccountRoutes.h"
#include "shell/KWRoutes.h"
#include "shell/KWShellRoutes.h"
#include "shell/KWUIManager.h"
#include "shell/KWUIUserSources.h"
#include "store/KWUserManager.h"
#include "store/KWUserVM.h"
#include "store/KWVersionsManager.h"
#include "store/ports/KWFacebookLink.h"
#include "ui/screens/KWNavigationViewController.h"
#include "util/KWErrorUtility.h"

namespace tolvan {
namespace {

using AccountScreen = std::shared_ptr<platform::ui::ViewController>;

// The signed-in user as the UI manager's user navigation reads it.
std::shared_ptr<KWUserVM> currentUserOf(const std::weak_ptr<KWClientStream>& weak) {
  auto hub = weak.lock();
  const auto& ui = hub ? hub->manager<KWUIManager>() : nullptr;
  // The source is a callable that may be unset, so it is tested before it is called. A missing
  // hub, UI manager, source or user all end as null, which the routes below treat as having no
  // quota.
  const auto& current = ui ? ui->userSources().currentUserVM : nullptr;
  return current ? current() : nullptr;
}

// The guest login in its navigation controller over the front-most
// presented screen, once it has appeared; without a session there is no
// one to log in again, so one value at once.
rx::Signal<rx::Unit> presentGuestLogin(const std::weak_ptr<KWClientStream>& weak) {
  return rx::Signal<rx::Unit>::create([weak](const rx::Subscriber<rx::Unit>& subscriber) {
    auto hub = weak.lock();
    if (!hub || hub->sessionType() == KWSessionTypeNone) {
      subscriber.sendNext(rx::Unit());
      subscriber.sendCompleted();
      return rx::Disposable();
    }
    auto ui = hub->manager<KWUIManager>();
    auto* presenter = ui ? ui->frontMostPresentedViewController() : nullptr;
    // With nothing to present on, the signal completes without a value. That differs from the case
    // above, where a value tells the caller to go on although no login was shown.
    if (!presenter) {
      subscriber.sendCompleted();
      return rx::Disposable();
    }
    auto login = KWViewController::make<KWGuestLoginRememberViewController>(KWScreenContext::of(weak));
    auto nav = KWNavigationViewController::create(login);
    // Subscribed before the presentation starts, so an appearance reported during it is not
    // missed. Taking one value ends the signal at the first appearance; coming back to the screen
    // later sends nothing more.
    auto appeared = login->viewAppeared().take(1).subscribe(subscriber);
    presenter->presentViewController(nav, true);
    // Disposing of the subscription only stops the wait for the appearance. Nothing here takes the
    // presented screen down again.
    return appeared;
  });
}

void addAccountRoutes(KWRoutes& routes, const std::weak_ptr<KWClientStream>& hub) {
  // The screens of the shell's login and authorisation stacks.
  routes.addScreen(kKWLoginScreenRoute, [hub](const KWLoginScreenParams& params) -> AccountScreen {
    auto login = KWViewController::make<KWLoginRememberViewController>(KWScreenContext::of(hub));
    // The guest flag is passed on whether true or false. The two settings below are touched only
    // when asked for, which otherwise leaves the controller's own defaults in force.
    login->setShowLoginAsGuest(params.guestLogin);
    if (params.skipSplash) login->setInitialStep(2);
    if (params.fromAuthorization) login->setFromAuthorization(true);
    return login;
  });
  routes.addScreen(kKWAuthorizeScreenRoute, [hub](const KWAuthorizeScreenParams& params) -> AccountScreen {
    // The screen context is taken from the locked hub here, so a hub that is gone gives no screen
    // at all.
    auto h = hub.lock();
    if (!h) return nullptr;
    return KWViewController::make<KWAuthorizationViewController>(h->screenContext(), params.params);
  });
  routes.add(kKWGuestLoginRoute, [hub](const KWNoParams&) { return presentGuestLogin(hub); });
  routes.addScreen(kKWFBConnectRoute,
                   [hub](const KWNoParams&) -> AccountScreen {
                     return KWViewController::make<KWFBConnectViewController>(KWScreenContext::of(hub));
                   },
                   {.access = KWRoutes::Access::User});
  routes.addScreen(kKWSetUsernamePasswordRoute,
                   [hub](const KWNoParams&) -> AccountScreen {
                     auto user = currentUserOf(hub);
                     // The password step goes first for as long as its quota lasts. Quotas of 1
                     // for both password and user name open the password screen; 0 and 1 open the
                     // user name screen. The case of 0 and 0 is not tested here, because the
                     // refusal below covers it.
                     if (user && user->passwordQuota > 0)
                       return KWViewController::make<KWFBPasswordViewController>(KWScreenContext::of(hub));
                     return KWViewController::make<KWFBUsernameViewController>(KWScreenContext::of(hub));
                   },
                   {.refusal = [hub](const KWNoParams&) -> std::optional<platform::Error> {
                     auto user = currentUserOf(hub);
                     // An empty result means no objection. No user, or both quotas at 0, gives the
                     // nil-result error, which KWLoginScreenBinding accepts as a normal end of the
                     // set-password step. Keep this test in line with the choice of screen above.
                     if (user && (user->passwordQuota > 0 || user->usernameQuota > 0)) return std::nullopt;
                     return KWErrorUtility::nilResultError();
                   }});
}

}  // namespace

void KWAccountFeature::addManagers(KWManagerRegistry& managers) {
  // What the login, user and versions managers ask of the managers above
  // them is bound when they are made.
  managers.lasting<KWLoginManager>("KWLoginManager")
      .provides<KWSessionKeys, KWManualLogins, KWLoginState>()
      .make([](const KWManagerDeps& deps) {
        // The reference serves only while the manager is being made. The hooks it keeps get a weak
        // pointer, since the hub owns the manager and a strong one would form a cycle that keeps
        // both alive.
        KWClientStream& hub = deps.hub();
        return KWLoginManager::create(hub, makeLoginHooks(platform::weakSelf(&hub)));
      });
  // The Facebook token's red dot goes to the session's red-dot manager.
  managers.session<KWFBLoginManager>("KWFBLoginManager").make([](const KWManagerDeps& deps) {
    KWClientStream& hub = deps.hub();
    std::weak_ptr<KWClientStream> weak = platform::weakSelf(&hub);
    // The red-dot manager is looked up when a dot is due, so this manager can be made before it.
    // If there is none at that moment, the dot is dropped.
    return KWManager::make<KWFBLoginManager>(hub, [weak](const std::string& redDotID) {
      auto h = weak.lock();
      if (h && h->manager<KWRedDotManager>())
        h->manager<KWRedDotManager>()->addRedDots({{redDotID, platform::clock().now()}});
    });
  });
  managers.session<KWUserManager>("KWUserManager")
      .provides<KWFacebookLink>()
      .make([](const KWManagerDeps& deps) {
        KWClientStream& hub = deps.hub();
        return KWManager::make<KWUserManager>(hub, makeUserManagerHooks(platform::weakSelf(&hub)));
      });
  // Made with the refreshes a login starts bound, so none is ever quietly
  // skipped (each login binds them again with the configuration of its time).
  managers.session<KWVersionsManager>("KWVersionsManager").make([](const KWManagerDeps& deps) {
    KWClientStream& hub = deps.hub();
    auto versions = KWManager::make<KWVersionsManager>(hub);
    versions->setRefreshers(makeVersionRefreshers(platform::weakSelf(&hub)));
    return versions;
  });
  managers.session<KWAuthorizeManager>("KWAuthorizeManager")
      .provides<KWAuthorizeLaunchEvents>()
      .make([](const KWManagerDeps& deps) {
        KWClientStream& hub = deps.hub();
        // Runs for each session's manager, but the handler finds the manager through the hub when
        // a cancel comes, so setting it again does no harm. The UI manager must be obtainable by
        // now, or no handler is set.
        installAuthorizationCancel(hub);
        return KWManager::make<KWAuthorizeManager>(hub, makeAuthorizeHooks(platform::weakSelf(&hub)));
      });
  // No maker is given for these two, as they take no hooks from here. Being lasting, the
  // remembered logins are still there for the login screen after a logout.
  managers.lasting<KWLoginRememberManager>("KWLoginRememberManager");
  managers.lasting<KWSignupManager>("KWSignupManager");
}

void KWAccountFeature::install(const KWFeatureContext& context) {
  context.ports.provide<KWLoginScreenServices>(std::make_shared<KWLoginScreenBinding>(context.hub));
  addAccountRoutes(context.routes, context.hub);
  // The port and the routes are registered even when the hub is gone; only the listeners need it
  // alive. The alerts subscribe to the login manager at once, so addManagers must have run before
  // this, or they would find no manager and stay silent.
  if (auto hub = context.hub.lock()) {
    installLoginAlerts(*hub);
    installAccountRedDotClearing(*hub);
  }
}

}  // namespace tolvan
