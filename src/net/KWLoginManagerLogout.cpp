// The login manager's endings of a session: the server's kick notify (274)
// and its alerts, the results that end a login (173, 174), and the logouts
// (user, guest, without UI) with the logout request whose reply disconnects.
#include "net/KWLoginManager.h"

#include "hub/KWClientStream.h"
#include "hub/KWNotify.h"
#include "hub/KWSession.h"
#include "net/KWLoginErrors.h"
#include "net/MoxPacketRouter.h"
#include "net/MoxRequest.h"
#include "net/MoxTCPClientLogin.h"
#include "net/MoxTCPError.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WeakSelf.h"
#include "protocol/MoxDataSessionKickNotifyRequest.h"
#include "rx/Rx.h"
#include "util/KWLog.h"

namespace tolvan {
namespace {
using rx::Unit;
using UnitSignal = rx::Signal<Unit>;
constexpr std::uint32_t kCmdKickNotify = 274;
}  // namespace

// The handler's registration is tied to lifetime_. A notify without a reason is read as 0 and so
// takes the manual kick branch.
void KWLoginManager::registerForNotify() {
  auto router = stream().moxPacketRouter();
  if (!router) return;
  auto weak = platform::weakSelf(this);
  router->onNotify<MoxDataSessionKickNotifyRequest>(
      kCmdKickNotify, lifetime_, [weak](const std::shared_ptr<MoxDataSessionKickNotifyRequest>& body) {
        if (auto me = weak.lock()) me->handleKickNotify(body->reason().value_or(0));
      });
}

// Only reason 1 shows a phrase key to be looked up; any other reason shows literal text. The alert
// is sent after kicked(), so its subscribers find the session already ended.
void KWLoginManager::handleKickNotify(std::uint32_t reason) {
  KWLoginAlertRequest alert;
  if (reason == 1) {
    alert.message = "ky_error_duplicate_login";
    alert.messageIsPhraseKey = true;
  } else {
    alert.message = "manual kick";
  }
  kicked();
  alertSubject_.sendNext(alert);
}

// Ends the session from the server's side. Unlike commonUponLogout it sends no logout request and
// closes the connection directly, then starts over as guest. Must run on the main thread.
void KWLoginManager::kicked() {
  TOLVAN_ASSERT_MAIN();
  if (hooks_.removeTabbarIndex) hooks_.removeTabbarIndex();
  // Sent synchronously, so listeners have handled willLogout before the state, token and keys
  // below are cleared. The didLogout multicast comes after all of that.
  stream().multicastDelegate().syncMulticast([](KWEvents& l) { l.willLogout(); });
  stream().notify()->notifyDidLogout();
  cancelRunningFlow();  // a flow that still runs can no longer log in or save its token
  setState(KWClientLoginStateDisconnected);
  deleteLoginCache();
  if (hooks_.webServiceDidLogout) hooks_.webServiceDidLogout();
  disconnectTCPClient();
  clearSessionKey();
  clearSessionKeysCache();
  stream().multicastDelegate().multicast([](KWEvents& l) { l.didLogout(); });
  if (hooks_.launchAsGuest) hooks_.launchAsGuest();
}

// The configuration can override both pages; the literals are the defaults. Any code other than
// the two bans gives nullopt.
std::optional<std::string> KWLoginManager::urlForSpecialLoginError(std::uint32_t code) {
  const auto config = platform::Configuration::current();
  if (code == kLoginResultUserBan)
    return config->string("login.supportPageURL", "https://support.tolvan.test/");
  if (code == kLoginResultSecurityBan)
    return config->string("login.accountSiteURL", "https://account.tolvan.test/");
  return std::nullopt;
}

// Returns true when it has sent an alert for the error, and false, with nothing sent, when the
// error is not one of the two bans and is left to the caller.
bool KWLoginManager::showUIForSpecialLoginError(const platform::Error& error) {
  std::uint32_t code = 0;
  if (isTCPErrorOfErrorCode(error, kLoginResultUserBan))
    code = kLoginResultUserBan;
  else if (isTCPErrorOfErrorCode(error, kLoginResultSecurityBan))
    code = kLoginResultSecurityBan;
  else
    return false;
  KWLoginAlertRequest alert;
  alert.message = code == kLoginResultUserBan ? "ky_user_ban" : "ky_user_security_ban";
  alert.messageIsPhraseKey = true;
  alert.okURL = urlForSpecialLoginError(code);
  alertSubject_.sendNext(alert);
  return true;
}

void KWLoginManager::logout() {
  TOLVAN_ASSERT_MAIN();
  if (!isUserSession()) return;
  uponLogout();
}

// The tab index goes before the teardown, and the launch without a session comes last, when state,
// caches and keys are already cleared.
void KWLoginManager::uponLogout() {
  if (hooks_.removeTabbarIndex) hooks_.removeTabbarIndex();
  commonUponLogout();
  if (hooks_.launchWithNoSession) hooks_.launchWithNoSession();
}

// The teardown shared by logout and logoutWithoutUI. Neither the session type nor the thread is
// checked here; the public entry points do that.
void KWLoginManager::commonUponLogout() {
  stream().multicastDelegate().syncMulticast([](KWEvents& l) { l.willLogout(); });
  stream().notify()->notifyDidLogout();
  cancelRunningFlow();
  setState(KWClientLoginStateDisconnected);
  loginItem_.reset();
  deleteLoginCache();
  if (hooks_.invalidatePushToken) hooks_.invalidatePushToken();
  // Starts the logout request if connected. The connection may therefore outlive this call, while
  // the session keys are cleared right after it.
  disconnectClients();
  clearSessionKey();
  clearSessionKeysCache();
  stream().multicastDelegate().multicast([](KWEvents& l) { l.didLogout(); });
}

// Same as logout but without the tab and launch hooks, so the screen stays as it is.
void KWLoginManager::logoutWithoutUI() {
  TOLVAN_ASSERT_MAIN();
  if (!isUserSession()) return;
  commonUponLogout();
}

// A guest ending only informs listeners; login state, stores, keys and the connection are not
// touched here.
void KWLoginManager::logoutGuest() {
  TOLVAN_ASSERT_MAIN();
  if (stream().sessionType() != KWSessionTypeGuest) return;
  stream().multicastDelegate().syncMulticast([](KWEvents& l) { l.willLogout(); });
  stream().notify()->notifyDidLogout();
  stream().multicastDelegate().multicast([](KWEvents& l) { l.didLogout(); });
}

void KWLoginManager::switchServer() {
  if (isUserSession()) logout();
}

rx::Signal<Unit> KWLoginManager::requestLogout() {
  auto weak = platform::weakSelf(this);
  // Nothing is sent until subscription. If the manager has gone by then the signal still yields
  // one Unit, so a waiting subscriber is not left hanging. A reply later than kLogoutTimeout ends
  // in an error.
  return UnitSignal::defer([weak]() -> UnitSignal {
    auto me = weak.lock();
    if (!me) return UnitSignal::just(Unit());
    return MoxRequest::send(MoxRequest::of(me->stream()),
                            [](MoxTCPClient& c) { return tolvan::requestLogout(c); })
        .mapToUnit()
        .take(1)
        .timeout(kLogoutTimeout);
  });
}

void KWLoginManager::disconnectClients() {
  if (hooks_.webServiceDidLogout) hooks_.webServiceDidLogout();
  auto weak = platform::weakSelf(this);
  auto client = stream().moxTCPClient();
  // With no live connection there is nobody to tell, so no request is made and the client is
  // closed at once.
  if (!client || !client->isConnected()) {
    disconnectTCPClient();
    return;
  }
  // Held so that a login started before the logout's reply disconnects at
  // once and runs on a new connection, not on the one the reply will close.
  logoutDisconnectPending_ = true;
  // catchReturn turns an error or timeout into a Unit, so the disconnect follows even when the
  // server never answers. The pending flag is set before subscribing and cleared before
  // disconnecting.
  pendingLogout_ = requestLogout().catchReturn(Unit()).take(1).subscribe([weak](const Unit&) {
    auto me = weak.lock();
    if (!me) return;
    me->logoutDisconnectPending_ = false;
    me->disconnectTCPClient();
  });
}

void KWLoginManager::disconnectTCPClient() {
  // The decryption key is dropped together with the connection, even when there is no client to
  // disconnect.
  tcpDecryptionKey_.reset();
  if (auto c = stream().moxTCPClient()) c->disconnect();
}

// Clears the token in memory as well as the current and old stores and the cookies, so no login
// data is left in one place after being removed from another.
void KWLoginManager::deleteLoginCache() {
  loginToken_.reset();
  deleteLoginStores();
  deleteOldLoginStores();
  clearAuthCookies();
}

}  // namespace tolvan
