/*
 * Runs the messenger login from finding a server to a working user session, and brings it back
 * after a lost connection. The entry points build credentials for loginWithCrendentials(), which
 * starts a numbered flow; runFlow() chains discovery, connection, pre-login, login, token and
 * login info. currentFlow_ and state_ tie this together: a newer flow moves the number on, and
 * late replies compare theirs before they change the login. Disconnects arrive through the client
 * delegate, which ends waiting connects and may call loginAfterReconnect(). The entry points must
 * be called on the main thread.
 */
#include "net/KWLoginManager.h"

#include <random>

#include <nlohmann/json.hpp>

#include "hub/KWClientStream.h"
#include "hub/KWSession.h"
#include "net/KWClientFileVersion.h"
#include "net/KWLoginCredentials.h"
#include "net/KWLoginErrors.h"
#include "net/KWLoginToken.h"
#include "net/KWOldLoginItems.h"
#include "net/KWServerConfigObj.h"
#include "net/MoxPacketRouter.h"
#include "net/MoxRequest.h"
#include "net/MoxRequestID.h"
#include "net/MoxServerHostFilter.h"
#include "net/MoxTCPClientLogin.h"
#include "net/MoxTCPError.h"
#include "net/MoxUDPClient.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/net/Reachability.h"
#include "protocol/MoxDataInitInfoGetReply.h"
#include "protocol/MoxDataLoginByFacebookReply.h"
#include "protocol/MoxDataLoginInfoGetReply.h"
#include "protocol/MoxDataLoginPrepareReply.h"
#include "protocol/MoxDataLoginPrepareReplyData.h"
#include "protocol/MoxDataLoginReply.h"
#include "protocol/MoxDataLoginReplyData.h"
#include "protocol/MoxDataLoginTokenGetReply.h"
#include "rx/Rx.h"
#include "util/KWErrorUtility.h"
#include "util/KWFileManager.h"
#include "util/KWLog.h"
#include "util/KWNetworkLog.h"
#include "util/RZKeyChainItem.h"
#include "util/cipher/XTEACBC.h"

namespace tolvan {
namespace {

using rx::Unit;
using UnitSignal = rx::Signal<Unit>;

constexpr const char* kClass = "KWLoginManager";

template <class... Args>
void logLine(const void* self, std::string_view operation, int level, std::string_view format,
             const Args&... args) {
  KWLog::KWLogInfoSelf(KWLogSource::instance(kClass, self), operation, level, format, args...);
}

// The error a cancelled (superseded) login flow ends with.
KWLoginRememberItem mobileLoginItem(const std::string& country, const std::string& countryCode,
                                    const std::string& number) {
  KWLoginRememberItem item;
  item.mobileCountry = country;
  item.mobileCountryCode = countryCode;
  item.mobileNumber = number;
  return item;
}

// Uses the interrupted error of rx, which loginAfterReconnect() recognises by domain and code: a
// flow that was replaced is neither retried nor logged out.
platform::Error flowCancelledError() {
  return rx::interruptedError();
}

// Cuts a digest down to the 16 bytes of an XTEA key: the 32 bytes of a SHA-256 lose their second
// half, while 16 bytes or fewer stay as they are.
platform::Bytes loginManagerFirst16(platform::Bytes b) {
  if (b.size() > 16) b.resize(16);
  return b;
}

platform::WallTime now() {
  return platform::clock().now();
}

// Fails `signal` with `error` when `trigger` sends first.
template <class T, class U>
rx::Signal<T> failWhen(const rx::Signal<T>& signal, const rx::Signal<U>& trigger, platform::Error error) {
  return rx::Signal<T>::create([signal, trigger, error](const rx::Subscriber<T>& s) {
    // The trigger is subscribed first. Subscribing to `signal` can run whole steps at once, and a
    // cancel sent during them would otherwise go unheard.
    trigger.subscribeObserver({[s, error](const U&) { s.sendError(error); }, {}, {}},
                              rx::Signal<U>::attachTo(s));
    signal.subscribe(s);
    return rx::Disposable();
  });
}

}  // namespace

// --- creation ----------------------------------------------------------------

std::shared_ptr<KWLoginManager> KWLoginManager::create(KWClientStream& stream, Hooks hooks) {
  // Set-up is a second step because weakSelf() needs an owning shared_ptr, which does not exist
  // while the constructor runs. The hooks are in place before it starts.
  auto manager = KWManager::make<KWLoginManager>(stream);
  manager->hooks_ = std::move(hooks);
  manager->setUp();
  return manager;
}

KWLoginManager::KWLoginManager(KWClientStream& stream) : KWManager(stream, kClass) {
  // Registered here so the archived classes are known before a stored token, old login item or
  // session is read through this manager.
  KWLoginToken::registerArchiveClass();
  KWOldLoginItem::registerArchiveClasses();
  KWSession::registerArchiveClasses();
}

KWLoginManager::~KWLoginManager() {
  // Completes the subjects so that a subscriber who outlives the manager sees an end instead of
  // waiting for a login that cannot come.
  onTCPLoginSubject_.sendCompleted();
  manualLogin_.sendCompleted();
  configuredAccountLogin_.sendCompleted();
}

void KWLoginManager::setUp() {
  auto self = platform::weakSelf(this).lock();
  std::weak_ptr<KWLoginManager> weak = self;
  // An aliasing pointer: it shares the manager's reference count but points at its delegate base.
  // The log sink below is made the same way.
  std::shared_ptr<MoxNetworkClientDelegate> delegate(self,
                                                     static_cast<MoxNetworkClientDelegate*>(self.get()));
  if (auto c = stream().moxTCPClient()) c->setDelegate(delegate);
  if (auto c = stream().moxNonSessionTCPClient()) c->setDelegate(delegate);
  std::shared_ptr<MoxNetworkLogSink> sink(self, static_cast<MoxNetworkLogSink*>(self.get()));
  // Holds the manager weakly, since the router and the UDP client keep this function; once the
  // manager is gone they get the default threshold.
  auto threshold = [weak]() -> std::int64_t {
    auto me = weak.lock();
    return me ? me->serverConfig()->networkLatencyThreshold() : MoxNetworkLogGate::kDefaultLatencyThreshold;
  };
  if (auto router = stream().moxPacketRouter()) {
    router->networkLogGate().setSink(sink);
    router->networkLogGate().setThresholdProvider(threshold);
  }
  if (auto udp = stream().moxUDPClient()) {
    udp->networkLogGate().setSink(sink);
    udp->networkLogGate().setThresholdProvider(threshold);
  }
  // A reachability object that was set earlier is kept; the shared one is just the default.
  if (!reachability_) setReachability(platform::net::Reachability::shared());
  registerForNotify();
}

void KWLoginManager::setReachability(std::shared_ptr<platform::net::Reachability> reachability) {
  reachability_ = std::move(reachability);
  // The old observation ends before a new one starts, so a change is not reported from two
  // sources.
  reachabilityObservation_.reset();
  if (!reachability_) return;
  std::weak_ptr<KWLoginManager> weak;
  try {
    weak = platform::weakSelf(this);
  } catch (const std::bad_weak_ptr&) {
    // weakSelf() throws while no shared_ptr owns the manager. The object is then stored but not
    // observed, as there is nothing weak to capture.
    return;
  }
  reachabilityObservation_ = reachability_->observe([weak](platform::net::NetworkStatus status) {
    const bool reachable = status != platform::net::NetworkStatus::NotReachable;
    // Whatever thread the observer is called on, the change is handled on the main run loop, where
    // the login state lives. The manager is looked up again there, as it may be gone by then.
    platform::RunLoop::main().post([weak, reachable] {
      if (auto me = weak.lock()) me->didChangeReachability(reachable);
    });
  });
}

// --- state ---------------------------------------------------------------------

void KWLoginManager::setState(std::int64_t state) {
  // Stored before the subject sends, so a listener that asks for the state gets the new one.
  state_ = state;
  if (state == KWClientLoginStateLoggedIn) {
    // Reset on a completed login and not on a mere connection, so the retry delay keeps growing
    // through a row of failed logins.
    reconnectCount_ = 0;
    sendNetworkLogs();
  } else if (state == KWClientLoginStateDisconnected) {
    // Logs still queued when the login ends are dropped, not kept for the next session.
    for (auto& [type, logs] : networkLogs_) logs.clear();
  }
  // Sent on each call, also when the state is set to the value it already had.
  stateSubject_.sendNext(state);
}

bool KWLoginManager::isUserSession() const {
  return stream().sessionType() == KWSessionTypeUser;
}

// Has a value after a mobile login or sign-up; a login by account name or a failed login clears
// it, along with the country and its code.
std::optional<std::string> KWLoginManager::mobileLoginMobileNumber() const {
  return loginItem_ ? std::optional<std::string>(loginItem_->mobileNumber) : std::nullopt;
}
std::optional<std::string> KWLoginManager::mobileLoginMobileCountryCode() const {
  return loginItem_ ? std::optional<std::string>(loginItem_->mobileCountryCode) : std::nullopt;
}
std::optional<std::string> KWLoginManager::mobileLoginMobileCountry() const {
  return loginItem_ ? std::optional<std::string>(loginItem_->mobileCountry) : std::nullopt;
}

nlohmann::json KWLoginManager::trackingAttribs() const {
  nlohmann::json attribs = timings_.trackingAttribs();
  auto tcp = stream().moxTCPClient();
  auto address = tcp ? tcp->serverAddress() : std::nullopt;
  // "none" stands in when there is no client or no address, so both address keys are present in
  // each report.
  attribs["tcpAddress"] = address ? *address : std::string("none");
  auto udp = stream().moxUDPClient();
  attribs["udpAddress"] = udp && !udp->serverAddress().empty() ? udp->serverAddress() : std::string("none");
  return attribs;
}

std::uint64_t KWLoginManager::userIdFromSavedCredentials() {
  if (auto token = loginToken()) {
    // A token needs more than 300 seconds left. One that expires in 200 seconds is deleted with
    // the login cache and the answer is 0, without a look at the older login item.
    if (token->expiryTime() - now() > std::chrono::seconds(300)) return token->userID();
    deleteLoginCache();
    return 0;
  }
  // With no token at all, the id of an older login item is used, cut to 32 bits; 0 means that no
  // saved user was found.
  if (auto uid = loadOldLoginUserID()) return static_cast<std::uint32_t>(*uid);
  return 0;
}

// --- login entry points ----------------------------------------------------------

rx::Signal<Unit> KWLoginManager::loginWithAccount(const std::string& account, const std::string& password,
                                                  std::optional<std::string> captchaKey,
                                                  std::optional<std::string> captcha) {
  TOLVAN_ASSERT_MAIN();
  auto credentials = std::make_shared<KWLoginPasswordCredentials>(password);
  credentials->setAccount(account);
  credentials->setCaptcha(std::move(captcha));
  credentials->setCaptchaKey(std::move(captchaKey));
  // Comes after setAccount(): it takes no argument and types the account already set.
  credentials->setNonMobileAccountType();
  // A login by account name carries no mobile number: the remembered entry
  // of this login becomes a user-name entry.
  loginItem_.reset();
  return signalManualLogin(loginWithCrendentials(credentials));
}

rx::Signal<Unit> KWLoginManager::loginWithMobileNumber(const std::string& number,
                                                       const std::string& countryCode,
                                                       const std::string& country,
                                                       const std::string& password,
                                                       std::optional<std::string> captchaKey,
                                                       std::optional<std::string> captchaText) {
  TOLVAN_ASSERT_MAIN();
  auto credentials = std::make_shared<KWLoginPasswordCredentials>(password);
  // Joined without a separator: country code "1" and number "23" give the account "123".
  credentials->setAccount(countryCode + number);
  credentials->setAccountType(ACCOUNT_MOBILE);
  credentials->setCaptcha(std::move(captchaText));
  credentials->setCaptchaKey(std::move(captchaKey));
  // Set when the method is called, before the returned signal is subscribed;
  // handleLoginCredentialsError() clears it if the login fails.
  loginItem_ = mobileLoginItem(country, countryCode, number);
  return signalManualLogin(loginWithCrendentials(credentials));
}

rx::Signal<Unit> KWLoginManager::signalManualLogin(rx::Signal<Unit> login) {
  // Each success is a sign-in the user started: it is told before the caller hears it.
  auto manual = manualLogin_;
  // Captures the subject and not the manager, so the returned signal does not keep the manager
  // alive.
  return login.doNext([manual](const Unit& u) { manual.sendNext(u); });
}

rx::Signal<Unit> KWLoginManager::loginWithFBToken(const std::string& token) {
  TOLVAN_ASSERT_MAIN();
  return loginWithCrendentials(std::make_shared<KWLoginFacebookCredentials>(token));
}

void KWLoginManager::loginAfterSignupWithMobile(const std::string& number, const std::string& country,
                                                const std::string& countryCode,
                                                std::shared_ptr<KWLoginToken> token) {
  TOLVAN_ASSERT_MAIN();
  loginItem_ = mobileLoginItem(country, countryCode, number);
  loginWithLoginToken(std::move(token));
  // Sent at once, without waiting for the token's login to succeed: the user has just signed up,
  // and the login may still need several tries.
  manualLogin_.sendNext(Unit());
}

void KWLoginManager::loginWithLoginToken(std::shared_ptr<KWLoginToken> token) {
  TOLVAN_ASSERT_MAIN();
  // Without a token nothing changes: a running login goes on and the session stays.
  if (!token) return;
  if (state_ != KWClientLoginStateDisconnected) {
    // The token's user replaces whatever login runs or holds (a sign-up's
    // first login): that flow ends here, so it can neither refuse this login
    // nor switch the hub back to its own user, and the token logs in on a
    // new connection.
    cancelRunningFlow();
    disconnectTCPClient();
    setState(KWClientLoginStateDisconnected);
  }
  // Read before the next line moves the token away. The token and the user session must both be in
  // place before loginAfterReconnect(), which returns early outside a user session and takes its
  // credentials from the stored token.
  const std::uint64_t uid = token->userID();
  setLoginToken(std::move(token));
  stream().setUpSessionWithUserID(uid);
  loginAfterReconnect();
}

std::uint64_t KWLoginManager::beginFlow() {
  // A logout may still be waiting to close the connection. It is closed now and the wait is
  // disposed of, so that it cannot cut the connection of the new login later.
  if (logoutDisconnectPending_) {
    logoutDisconnectPending_ = false;
    pendingLogout_.dispose();
    disconnectTCPClient();
  }
  cancelRunningFlow();
  // cancelRunningFlow() has already moved the number on. If flow 4 was running, 4 has been
  // announced as cancelled, currentFlow_ is 5, and the new flow is 5.
  const std::uint64_t flow = currentFlow_;
  setState(KWClientLoginStateLogging);
  timings_ = KWLoginTimings();
  timings_.start = now();
  return flow;
}

void KWLoginManager::cancelRunningFlow() {
  // The number moves on first, so the flow's own error handling already
  // finds it superseded and changes nothing.
  const std::uint64_t running = currentFlow_++;
  // A flow takes its number after the increment, so 0 belongs to none and is not announced.
  if (running) flowCancelled_.sendNext(running);
}

rx::Signal<Unit> KWLoginManager::loginWithCrendentials(std::shared_ptr<KWLoginBaseCredential> credentials) {
  TOLVAN_ASSERT_MAIN();
  auto weak = platform::weakSelf(this);
  // Nothing happens until the signal is subscribed. Each subscription begins a flow of its own and
  // so cancels the one before it; subscribing twice does not share a login.
  return UnitSignal::defer([weak, credentials]() -> UnitSignal {
    auto self = weak.lock();
    if (!self) return UnitSignal::error(flowCancelledError());
    const std::uint64_t flow = self->beginFlow();
    // Listens for its own number, since flowCancelled_ serves all flows.
    auto cancelled =
        self->flowCancelled_.signal().filter([flow](const std::uint64_t& f) { return f == flow; });
    // The error handler sits outside failWhen(), so it sees cancellations too, but changes nothing
    // for them because the flow is no longer current. For a real failure the state is Disconnected
    // and the client closed before the caller hears the error, which lets loginAfterReconnect()
    // plan the next try.
    return failWhen(self->runFlow(credentials, flow), cancelled, flowCancelledError())
        .catchError([weak, flow](const platform::Error& error) {
          auto me = weak.lock();
          if (me && me->isCurrentFlow(flow)) me->handleLoginCredentialsError(error);
          return UnitSignal::error(error);
        });
  });
}

rx::Signal<Unit> KWLoginManager::runFlow(std::shared_ptr<KWLoginBaseCredential> credentials,
                                         std::uint64_t flow) {
  auto weak = platform::weakSelf(this);
  using ReplySignal = rx::Signal<std::shared_ptr<MoxDataLoginReplyData>>;
  // Gives the manager while it lives and this flow is the current one, and null otherwise. Steps
  // ask again after each wait, since a newer login may have started in the meantime.
  auto guard = [weak, flow]() -> std::shared_ptr<KWLoginManager> {
    auto me = weak.lock();
    return me && me->isCurrentFlow(flow) ? me : nullptr;
  };
  ReplySignal login = appInit().flattenMap([guard, credentials, flow](const Unit&) -> ReplySignal {
    auto me = guard();
    if (!me) return ReplySignal::error(flowCancelledError());
    if (credentials->credentialType() == 1) {
      auto account = std::dynamic_pointer_cast<KWLoginCredentials>(credentials);
      if (!account) return ReplySignal::empty();
      // A weak copy for the inner step, so that a pending pre-login does not keep the manager
      // alive.
      std::weak_ptr<KWLoginManager> w = me;
      return me->requestLoginPrepareWithCredentials(account, flow)
          .flattenMap([w, flow](const std::shared_ptr<KWLoginCredentials>& prepared) -> ReplySignal {
            auto m = w.lock();
            return m ? m->requestLoginWithCredentials(prepared, flow)
                     : ReplySignal::error(flowCancelledError());
          });
    }
    if (credentials->credentialType() == 0) {
      auto fb = std::dynamic_pointer_cast<KWLoginFacebookCredentials>(credentials);
      // A failed cast becomes an empty token, which the request refuses with an error.
      return me->requestLoginWithFacebook(fb ? fb->token() : std::string(), flow);
    }
    return ReplySignal::empty();
  });
  return login
      .flattenMap([guard, flow](const std::shared_ptr<MoxDataLoginReplyData>& reply) -> UnitSignal {
        auto me = guard();
        if (!me) return UnitSignal::error(flowCancelledError());
        // The session is switched before the token step, because a new token is stamped with the
        // hub's current user and a held one is compared with it. A reply without a user id counts
        // as user 0.
        me->stream().setUpSessionWithUserID(reply->uid().value_or(0));
        // Stored before the token and login info requests go out, as the client asks for it
        // through sessionKeyForTCPClient().
        me->tcpDecryptionKey_ = reply->sessionKey();
        auto again = guard;
        // If a token in hand still serves, this step passes at once. The login info comes last,
        // and its reply completes the login.
        return me->requestLoginTokenIfNeeded(flow).flattenMap([again, flow](const Unit&) -> UnitSignal {
          auto m = again();
          if (!m) return UnitSignal::error(flowCancelledError());
          return m->setUpSessionAfterLogin(flow);
        });
      })
      .doNext([guard](const Unit&) {
        if (auto me = guard()) {
          // The arrival of the login info is also the end of the measured login, so both times are
          // the same moment.
          me->timings_.loginInfo = now();
          me->timings_.end = me->timings_.loginInfo;
        }
      })
      .take(1);
}

// --- the requests of a flow ----------------------------------------------------------

rx::Signal<std::shared_ptr<KWLoginCredentials>> KWLoginManager::requestLoginPrepareWithCredentials(
    std::shared_ptr<KWLoginCredentials> credentials, std::uint64_t flow) {
  using S = rx::Signal<std::shared_ptr<KWLoginCredentials>>;
  auto weak = platform::weakSelf(this);
  return S::defer([weak, credentials, flow]() -> S {
    auto me = weak.lock();
    if (!me) return S::error(flowCancelledError());
    return moxRequest<MoxDataLoginPrepareReply>(
               me->stream(), [credentials](MoxTCPClient& c) { return requestPreLogin(c, *credentials); })
        .flattenMap([weak, credentials, flow](const MoxReply<MoxDataLoginPrepareReply>& answer) -> S {
          // Timings belong to the current flow; a late reply of a replaced one must not write into
          // the new flow's record.
          if (auto m = weak.lock(); m && m->isCurrentFlow(flow)) m->timings_.loginPrepare = now();
          const auto& reply = answer.body;
          // The reply brings its own key next to the encrypted data, and either one missing makes
          // it unusable. Data that does not decrypt or parse ends with the same error.
          if (!reply->data() || !reply->encryptKey()) return S::error(KWErrorUtility::wrongResultError());
          auto plain = decryptedXTEACBCWithData(*reply->data(), *reply->encryptKey());
          MoxDataLoginPrepareReplyData data;
          if (!plain || !data.parseFromData(*plain)) return S::error(KWErrorUtility::wrongResultError());
          // Written into the caller's object, not a copy: requestLoginWithCredentials() derives
          // the key from these two values, so it has to run after this step.
          credentials->setSalt(data.salt());
          credentials->setVerifyCode(data.verifyCode());
          return S::just(credentials);
        });
  });
}

rx::Signal<std::shared_ptr<MoxDataLoginReplyData>> KWLoginManager::requestLoginWithCredentials(
    std::shared_ptr<KWLoginCredentials> credentials, std::uint64_t flow) {
  using S = rx::Signal<std::shared_ptr<MoxDataLoginReplyData>>;
  auto weak = platform::weakSelf(this);
  return S::defer([weak, credentials, flow]() -> S {
    auto me = weak.lock();
    if (!me) return S::error(flowCancelledError());
    // Asked for here and not earlier, as salt and verify code have just arrived. Without a key the
    // login ends with the invalid credentials error and no request is sent.
    auto key = credentials->encryptionKey();
    if (!key) return S::error(login_invalidCredentialsError());
    const platform::Bytes device = me->hooks_.deviceID ? me->hooks_.deviceID() : platform::Bytes(16, 0);
    return moxRequest<MoxDataLoginReply>(
               me->stream(),
               [credentials, device](MoxTCPClient& c) { return requestLogin(c, *credentials, device); })
        .flattenMap([weak, key, flow](const MoxReply<MoxDataLoginReply>& answer) -> S {
          if (auto m = weak.lock(); m && m->isCurrentFlow(flow)) m->timings_.login = now();
          const auto& reply = answer.body;
          if (!reply->data()) return S::error(KWErrorUtility::wrongResultError());
          // The reply is opened with the key taken before the request went out, so a later change
          // to the credentials object does not affect it.
          auto plain = decryptedXTEACBCWithData(*reply->data(), *key);
          auto data = std::make_shared<MoxDataLoginReplyData>();
          if (!plain || !data->parseFromData(*plain)) return S::error(KWErrorUtility::wrongResultError());
          return S::just(data);
        });
  });
}

rx::Signal<std::shared_ptr<MoxDataLoginReplyData>> KWLoginManager::requestLoginWithFacebook(
    const std::string& token, std::uint64_t flow) {
  using S = rx::Signal<std::shared_ptr<MoxDataLoginReplyData>>;
  if (token.empty()) return S::error(kNilParamError());
  auto weak = platform::weakSelf(this);
  return S::defer([weak, token, flow]() -> S {
    auto me = weak.lock();
    if (!me) return S::error(flowCancelledError());
    const platform::Bytes device = me->hooks_.deviceID ? me->hooks_.deviceID() : platform::Bytes(16, 0);
    const std::string appID = platform::Configuration::current()->string("ids.facebookAppId");
    // A hook, when given, takes the place of the configured or stored key file.
    const platform::Bytes authKey =
        me->hooks_.authKeyPEM ? me->hooks_.authKeyPEM() : me->authenticationKeyPEM();
    return moxRequest<MoxDataLoginByFacebookReply>(me->stream(),
                                                   [token, device, appID, authKey](MoxTCPClient& c) {
                                                     return requestFacebookLogin(c, token, device, appID,
                                                                                 authKey);
                                                   })
        .flattenMap([weak, token, flow](const MoxReply<MoxDataLoginByFacebookReply>& answer) -> S {
          if (auto m = weak.lock(); m && m->isCurrentFlow(flow)) m->timings_.fbLogin = now();
          const auto& reply = answer.body;
          if (!reply->data()) return S::error(KWErrorUtility::wrongResultError());
          // There is no pre-login to supply a key here: the reply is opened with the first 16
          // bytes of the SHA-256 of the token that was sent.
          auto plain = decryptedXTEACBCWithData(*reply->data(), loginManagerFirst16(platform::sha256(token)));
          auto data = std::make_shared<MoxDataLoginReplyData>();
          if (!plain || !data->parseFromData(*plain)) return S::error(KWErrorUtility::wrongResultError());
          return S::just(data);
        });
  });
}

rx::Signal<std::shared_ptr<MoxDataLoginInfoGetReply>> KWLoginManager::requestLoginInfo() {
  using S = rx::Signal<std::shared_ptr<MoxDataLoginInfoGetReply>>;
  auto weak = platform::weakSelf(this);
  return S::defer([weak]() -> S {
    auto me = weak.lock();
    if (!me) return S::error(flowCancelledError());
    // The inner call needs tolvan:: because, inside the class, the plain name finds this member
    // function and hides the free one.
    return moxRequest<MoxDataLoginInfoGetReply>(me->stream(),
                                                [](MoxTCPClient& c) { return tolvan::requestLoginInfo(c); })
        .map([](const MoxReply<MoxDataLoginInfoGetReply>& answer) { return answer.body; });
  });
}

rx::Signal<std::shared_ptr<KWLoginToken>> KWLoginManager::requestLoginToken() {
  using S = rx::Signal<std::shared_ptr<KWLoginToken>>;
  auto weak = platform::weakSelf(this);
  return S::defer([weak]() -> S {
    auto me = weak.lock();
    if (!me) return S::error(flowCancelledError());
    return moxRequest<MoxDataLoginTokenGetReply>(
               me->stream(), [](MoxTCPClient& c) { return requestLoginTokenIsLongTerm(c, true); })
        .flattenMap([weak](const MoxReply<MoxDataLoginTokenGetReply>& answer) -> S {
          auto me2 = weak.lock();
          const auto& reply = answer.body;
          // An empty token is treated like a missing one, since storing it would leave the next
          // reconnect with credentials that cannot work.
          if (!me2 || !reply->loginToken() || reply->loginToken()->empty())
            return S::error(KWErrorUtility::wrongResultError());
          // The token is stamped with the hub's current user, so the session must already belong
          // to the user who logged in.
          return S::just(std::make_shared<KWLoginToken>(*reply, me2->stream().currentUserID()));
        });
  });
}

rx::Signal<Unit> KWLoginManager::requestLoginTokenIfNeeded(std::uint64_t flow) {
  auto weak = platform::weakSelf(this);
  return UnitSignal::defer([weak, flow]() -> UnitSignal {
    auto me = weak.lock();
    if (!me) return UnitSignal::error(flowCancelledError());
    auto held = me->loginToken();
    // A token of another user is no use for this session's reconnects.
    if (held && !held->needsUpdate() && held->userID() == me->stream().currentUserID())
      return UnitSignal::just(Unit());
    return me->requestLoginToken()
        .doNext([weak, flow](const std::shared_ptr<KWLoginToken>& token) {
          // A token that comes after a logout or a newer login is not
          // stored: it would bring back the login they ended.
          auto m = weak.lock();
          if (!m || !m->isCurrentFlow(flow)) return;
          m->timings_.token = now();
          m->setLoginToken(token);
          // The old login stores go after the new token is set. If the token request fails, they
          // remain and can still serve a reconnect.
          m->deleteOldLoginStores();
        })
        .mapToUnit();
  });
}

rx::Signal<Unit> KWLoginManager::setUpSessionAfterLogin(std::uint64_t flow) {
  auto weak = platform::weakSelf(this);
  return requestLoginInfo().flattenMap(
      [weak, flow](const std::shared_ptr<MoxDataLoginInfoGetReply>& info) -> UnitSignal {
        auto me = weak.lock();
        // Login info that arrives after the flow was replaced must not mark the manager as logged
        // in.
        if (!me || !me->isCurrentFlow(flow)) return UnitSignal::error(flowCancelledError());
        // The state comes before the login event, so a subscriber of onTCPLogin() that checks it
        // finds the manager logged in. It also resets the reconnect count and starts the log
        // timer.
        me->setState(KWClientLoginStateLoggedIn);
        if (info->region() && !info->region()->empty())
          me->stream().reloadRegionForServerRegion(*info->region());
        me->onTCPLoginSubject_.sendNext(Unit());
        me->loadSessionKey();
        logLine(me.get(), "setUpSessionAfterLogin:", KWLogLevelInfo, "logged in as %@",
                me->stream().currentUserID());
        if (me->hooks_.postLogin) me->hooks_.postLogin(*info);
        // Subscribed with empty handlers: the result is not used here, and a failure does not fail
        // the login, which is already complete.
        me->lifetime_.add(me->ssoToken().subscribe([](const std::string&) {}, [](const platform::Error&) {}));
        return UnitSignal::just(Unit());
      });
}

// Ends a failed flow. loginWithCrendentials() calls it for the current flow only, so an older one
// cannot close the connection of its successor.
void KWLoginManager::handleLoginCredentialsError(const platform::Error& error) {
  logLine(this, "handleLoginCredentialsError:", KWLogLevelError, "login failed: %@", error);
  setState(KWClientLoginStateDisconnected);
  loginItem_.reset();
  disconnectTCPClient();
  // Saved credentials are deleted when the server reports an expired login token or refuses a
  // Facebook token. Other errors, such as a lost connection, keep them for the next reconnect.
  if (isTCPErrorOfErrorCode(error, kLoginResultTokenExpired) ||
      isTCPErrorOfErrorCode(error, kLoginResultFacebookToken))
    deleteLoginCache();
}

platform::Bytes KWLoginManager::authenticationKeyPEM() const {
  // The configured key comes first, then the file from the file manager. With no manager or no
  // file the result is empty bytes, not an error.
  const std::string pem = platform::Configuration::current()->string("keys.moxAuthPEM");
  if (!pem.empty()) return platform::Bytes(pem.begin(), pem.end());
  auto fm = stream().managerFile();
  auto file =
      fm ? fm->loadFromRoot(KWClientFileVersion::filePathWithFileID(KWClientFileID::moxAuth)) : std::nullopt;
  return file ? *file : platform::Bytes();
}

// --- published events ------------------------------------------------------------------

rx::Signal<Unit> KWLoginManager::onTCPLogin() {
  auto weak = platform::weakSelf(this);
  auto subject = onTCPLoginSubject_;
  return UnitSignal::defer([weak, subject]() -> UnitSignal {
    auto me = weak.lock();
    // A subscriber who comes after the login gets one event at once instead of waiting for the
    // next login. The state is checked on each subscription, not when the method is called.
    if (me && me->isTCPLoggedIn()) return subject.signal().startWith(Unit());
    return subject.signal();
  });
}

rx::Signal<Unit> KWLoginManager::onCurrentUserTCPLogin() {
  auto weak = platform::weakSelf(this);
  return UnitSignal::defer([weak]() -> UnitSignal {
    auto me = weak.lock();
    if (!me || !me->isUserSession()) return UnitSignal::error(loginErrorOfCode(kLoginErrorNotUserSession));
    const std::uint64_t user = me->stream().currentUserID();
    // take(1) stands before the filter, so just the first login counts. Subscribed as user 501, a
    // first login by user 502 completes the signal without a value; it does not wait for 501 to
    // return.
    return me->onTCPLogin().take(1).filter([weak, user](const Unit&) {
      auto m = weak.lock();
      return m && m->stream().currentUserID() == user;
    });
  });
}

// --- discovery and connection ------------------------------------------------------------

std::shared_ptr<KWServerConfigObj> KWLoginManager::serverConfig() const {
  return currentServerConfig(stream().managerFile());
}

std::string KWLoginManager::debugServer() const {
  return platform::Configuration::current()->string("login.debugServer", "127.0.0.1:19000");
}

std::vector<std::string> KWLoginManager::tcpDomainServers() {
  auto config = serverConfig();
  std::vector<std::string> servers;
  // The order matters, as connectToTCPServers() tries the list from the front. An unset domain is
  // left out and costs no attempt.
  for (const std::string& s : {config->primaryTCPDomain(), config->primaryTCPBakDomain()}) {
    if (!s.empty()) servers.push_back(s);
  }
  return servers;
}

std::vector<std::string> KWLoginManager::filteredServers(const std::vector<std::string>& servers) const {
  const auto env = imServerUseTest() ? platform::Environment::Test : platform::Environment::Live;
  const auto filter = MoxServerHostFilter::fromConfiguration(*platform::Configuration::current(), env);
  return filter.filter(servers);
}

std::vector<std::string> KWLoginManager::serversAfterProcessingInitInfo(
    const std::shared_ptr<MoxProtobufObject>& body, bool tcpMode) {
  timings_.appInitInfo = now();
  auto reply = std::dynamic_pointer_cast<MoxDataInitInfoGetReply>(body);
  // An empty reply replaces a missing or foreign body, so the configured domains are still
  // returned.
  if (!reply) reply = std::make_shared<MoxDataInitInfoGetReply>();
  if (reply->region() && !reply->region()->empty()) stream().reloadRegionForServerRegion(*reply->region());
  std::vector<std::string> servers = filteredServers(reply->servers());
  // The configured domains go behind the servers of the reply and do not pass the filter. If the
  // reply names a and b and the filter drops b, the list is a, primary, backup.
  for (const std::string& s : tcpDomainServers()) servers.push_back(s);
  if (!reply->updatedFiles().empty()) {
    // With files to update, the non-session connection stays open for now. Without any, nothing
    // more is asked on it and it is closed below; after a UDP init it is left alone.
    checkAndUpdateClientFilesWithFileInfoArr(reply->updatedFiles(), tcpMode);
  } else if (tcpMode) {
    if (auto c = stream().moxNonSessionTCPClient()) c->disconnect();
  }
  return servers;
}

rx::Signal<KWServersList> KWLoginManager::requestTCPServersByTCPInitInfo() {
  using S = rx::Signal<KWServersList>;
  auto weak = platform::weakSelf(this);
  return S::defer([weak]() -> S {
    auto me = weak.lock();
    if (!me) return S::error(flowCancelledError());
    // The request needs this connection first; if it fails, the error ends the init here and the
    // fallback in appInit() takes over.
    return me->requestConnectNonSessionTCPWithAddress(me->serverConfig()->initTCPDomain())
        .flattenMap([weak](const Unit&) -> S {
          auto m = weak.lock();
          if (!m) return S::error(flowCancelledError());
          auto versions = m->fileVersionStore();
          // Tells the server which client files this device has; without a version store it is 0.
          const std::uint32_t version = versions ? versions->globalVersion() : 0;
          return MoxRequest::send(MoxRequest::of(m->stream(), MoxRequestChannel::NonSession),
                                  [version](MoxTCPClient& c) { return requestInitInfo(c, version); })
              .flattenMap([weak](const MoxReply<MoxProtobufObject>& answer) -> S {
                auto m2 = weak.lock();
                if (!m2) return S::error(flowCancelledError());
                return S::just(
                    KWServersList{"TCPInitInfo", m2->serversAfterProcessingInitInfo(answer.body, true)});
              });
        });
  });
}

rx::Signal<KWServersList> KWLoginManager::requestTCPServersByUDPInitInfo() {
  using S = rx::Signal<KWServersList>;
  auto weak = platform::weakSelf(this);
  // Three datagrams with one request id; the reply to any of them answers.
  auto attempt = [weak](const std::string& address) -> S {
    auto me = weak.lock();
    auto udp = me ? me->stream().moxUDPClient() : nullptr;
    auto router = me ? me->stream().moxPacketRouter() : nullptr;
    if (!udp || !router) return S::error(flowCancelledError());
    // The address is changed while the socket is unbound, so the new binding belongs to the server
    // of this attempt.
    udp->unbindSocket();
    udp->resetServerAddress(address);
    udp->bindSocket();
    const std::uint64_t id = generateMoxRequestID();
    auto versions = me->fileVersionStore();
    const std::uint32_t fileVersion = versions ? versions->globalVersion() : 0;
    auto first = udp->requestInitInfoWithRequestID(id, fileVersion);
    udp->requestInitInfoWithRequestID(id, fileVersion);
    udp->requestInitInfoWithRequestID(id, fileVersion);
    // If the first datagram could not be sent, the attempt fails at once, which lets the caller go
    // on to the backup address.
    if (!first) return S::error(tcpDisconnectedError());
    // take(1) also ignores the replies to the other two datagrams, so the region and the file
    // check are handled once per attempt.
    return router->didReceiveUDPPacketWithRequest(first).take(1).flattenMap([weak](const std::shared_ptr<
                                                                                   MoxUDPPacket>& packet)
                                                                                -> S {
      auto m = weak.lock();
      if (!m) return S::error(flowCancelledError());
      return S::just(KWServersList{"UDPInitInfo", m->serversAfterProcessingInitInfo(packet->body(), false)});
    });
  };
  return S::defer([weak, attempt]() -> S {
    auto me = weak.lock();
    if (!me) return S::error(flowCancelledError());
    auto config = me->serverConfig();
    const std::string primary = config->primaryUDPDomain();
    return attempt(primary).catchError([weak, attempt, primary](const platform::Error& error) -> S {
      auto m = weak.lock();
      // The backup address is part of the live configuration, so a failure on the test servers is
      // final.
      if (!m || imServerUseTest()) return S::error(error);
      std::string backup = KWLiveConfigObj::sharedInstance(m->stream().managerFile())->backupUDPIP();
      if (backup.empty()) return S::error(error);
      // A bare address takes the primary's port, so the retry reaches the
      // backup server and not the primary again.
      if (backup.find(':') == std::string::npos) {
        // With primary "a:9000", a backup "b" becomes "b:9000", while "b:7000" is used as it is.
        // If the primary has no port to lend, the first error stands.
        const auto colon = primary.rfind(':');
        if (colon == std::string::npos) return S::error(error);
        backup += primary.substr(colon);
      }
      return attempt(backup);
    });
  });
}

rx::Signal<Unit> KWLoginManager::connectToTCPServers(std::vector<std::string> servers, std::size_t index) {
  auto weak = platform::weakSelf(this);
  return UnitSignal::defer([weak, servers, index]() -> UnitSignal {
    auto me = weak.lock();
    if (!me) return UnitSignal::error(flowCancelledError());
    // Reached when each server has failed, and at once for an empty list. loginAfterReconnect()
    // treats this error as bad network and tries again later.
    if (index >= servers.size()) return UnitSignal::error(loginErrorOfCode(kLoginErrorNoConnection));
    // Tries one server at a time: an error is swallowed and the same method runs with the next
    // index. With two servers, index 0 and 1 are tried and index 2 ends the chain.
    return me->requestConnectTCPWithAddress(servers[index])
        .catchError([weak, servers, index](const platform::Error&) {
          auto m = weak.lock();
          return m ? m->connectToTCPServers(servers, index + 1) : UnitSignal::error(flowCancelledError());
        });
  });
}

rx::Signal<Unit> KWLoginManager::appInit() {
  TOLVAN_ASSERT_MAIN();
  auto weak = platform::weakSelf(this);
  return UnitSignal::defer([weak]() -> UnitSignal {
    auto me = weak.lock();
    if (!me) return UnitSignal::error(flowCancelledError());
    // This switch skips the discovery: the debug server is the whole list, with no second server
    // to turn to.
    if (platform::UserDefaults::standard()->boolForKey("KWDirectTCP"))
      return me->connectToTCPServers({me->debugServer()}, 0);
    const bool udp = platform::UserDefaults::standard()->boolForKey("KWInitUseUDP");
    // The init request runs to its end whatever the race decides (a late
    // reply still sets the region and starts the file check); the manager's
    // lifetime ends it at the latest.
    auto connection = (udp ? me->requestTCPServersByUDPInitInfo() : me->requestTCPServersByTCPInitInfo())
                          .multicast(rx::ReplaySubject<KWServersList>(1));
    // Multicasting sends the init request once for both listeners, the error log and the race. The
    // replay subject hands the list also to one that subscribes after the reply.
    auto init = connection.signal();
    me->lifetime_.add(init.subscribe([](const KWServersList&) {},
                                     [weak](const platform::Error& error) {
                                       if (auto m = weak.lock())
                                         logLine(m.get(), "appInit", KWLogLevelError, "Unhandled error: %@",
                                                 error);
                                     }));
    // Connected after the logging subscriber is in place, so a request that fails immediately is
    // still logged.
    me->lifetime_.add(connection.connect());
    const std::vector<std::string> pair = me->tcpDomainServers();
    auto fallback = rx::timer(kFallbackDelay).map([pair](const auto&) {
      return KWServersList{"TCPDomains", pair};
    });
    // The fallback's moment is recorded also when the init reply has won.
    platform::RunLoop::main().schedule(kFallbackDelay, [weak] {
      if (auto m = weak.lock()) m->timings_.dnsAfterDelay = now();
    });
    // A failed init turns into a signal that never sends, so it cannot end the race: the
    // configured domains still arrive after kFallbackDelay. The first list wins, and the timeout
    // covers the case that none comes.
    return init.catchTo(rx::Signal<KWServersList>::never())
        .merge(fallback.catchTo(rx::Signal<KWServersList>::never()))
        .take(1)
        .timeout(kDiscoveryTimeout)
        .flattenMap([weak](const KWServersList& list) -> UnitSignal {
          auto m = weak.lock();
          if (!m) return UnitSignal::error(flowCancelledError());
          logLine(m.get(), "appInit", KWLogLevelInfo, "servers from %@", list.source);
          return m->connectToTCPServers(list.servers, 0);
        });
  });
}

rx::Signal<Unit> KWLoginManager::connectClient(const std::shared_ptr<MoxTCPClient>& client,
                                               const std::string& address, bool nonSession) {
  auto weak = platform::weakSelf(this);
  std::weak_ptr<MoxTCPClient> weakClient = client;
  auto events = connectEvents_.signal();
  return UnitSignal::defer([weak, weakClient, address, nonSession, events]() -> UnitSignal {
    auto c = weakClient.lock();
    if (!c) return UnitSignal::error(loginErrorOfCode(kLoginErrorNoConnection));
    // An open connection is used as it is, whatever its address, and no new connect time is
    // recorded.
    if (c->isConnected()) return UnitSignal::just(Unit());
    // Used for comparison and never dereferenced, so it need not keep the client alive.
    MoxTCPClient* raw = c.get();
    auto connected = events
                         .filter([raw, address](const ConnectEvent& e) {
                           // Session and non-session clients share one event stream, so the client
                           // must match. The address must match too, or a late success from a
                           // server tried earlier would count for this one.
                           return e.client == raw && !e.error && e.address == address;
                         })
                         .take(1)
                         .mapToUnit()
                         .timeout(kConnectTimeout);
    auto dropped =
        events.filter([raw](const ConnectEvent& e) { return e.client == raw && e.error.has_value(); })
            .take(1)
            .flattenMap([](const ConnectEvent&) {
              return UnitSignal::error(loginErrorOfCode(kLoginErrorNoConnection));
            })
            .timeout(kConnectTimeout);
    // Whichever comes first decides. If the client reports neither, the timeout ends the attempt,
    // and connectToTCPServers() moves on.
    auto race = connected.merge(dropped).take(1);
    return UnitSignal::create([race, weakClient, address](const rx::Subscriber<Unit>& s) {
             // Listens before it connects, so that an answer given during connectToAddress() is
             // not lost.
             race.subscribe(s);
             if (auto cl = weakClient.lock()) cl->connectToAddress(address);
             return rx::Disposable();
           })
        .doNext([weak, nonSession](const Unit&) {
          auto m = weak.lock();
          if (!m) return;
          (nonSession ? m->timings_.tcpInitConnect : m->timings_.tcpConnect) = now();
        });
  });
}

rx::Signal<Unit> KWLoginManager::requestConnectTCPWithAddress(const std::string& address) {
  return connectClient(stream().moxTCPClient(), address, false);
}

rx::Signal<Unit> KWLoginManager::requestConnectNonSessionTCPWithAddress(const std::string& address) {
  return connectClient(stream().moxNonSessionTCPClient(), address, true);
}

// --- delegate ------------------------------------------------------------------------------

std::optional<platform::Bytes> KWLoginManager::sessionKeyForTCPClient(MoxTCPClient&) {
  // Empty until a login reply brings a key, and again once the session client has disconnected.
  return tcpDecryptionKey_;
}

void KWLoginManager::tcpClientDidConnectToServer(MoxTCPClient& client, const std::string& address) {
  connectEvents_.sendNext(ConnectEvent{&client, address, std::nullopt});
}

void KWLoginManager::tcpClientDidDisconnectWithError(MoxTCPClient& client, const platform::Error& error) {
  // Sent before the state is touched, so that a connectClient() waiting on this client fails
  // first, whichever of the two clients it is.
  connectEvents_.sendNext(ConnectEvent{&client, client.serverAddress().value_or(""), error});
  // Losing the non-session connection does not affect the login, so the rest concerns the session
  // client alone.
  if (&client != stream().moxTCPClient().get()) return;
  logLine(this, "tcpClient:didDisconnectWithError:", KWLogLevelError, "disconnected from %@",
          client.serverAddress().value_or(""));
  logLine(this, "tcpClient:didDisconnectWithError:", KWLogLevelInfo, "Removing TCP Decryption Key...");
  // The key belongs to the session that just ended; the next login reply brings a new one.
  tcpDecryptionKey_.reset();
  if (state_ == KWClientLoginStateLogging) {
    logLine(this, "tcpClient:didDisconnectWithError:", KWLogLevelInfo,
            "state is KWCLientLoginStateLogging so letting the cold signal handle the error");
    // The running flow gets its own error and handles it in handleLoginCredentialsError(). A
    // reconnect started from here as well would compete with that.
    return;
  }
  setState(KWClientLoginStateDisconnected);
  if (isUserSession()) {
    logLine(this, "tcpClient:didDisconnectWithError:", KWLogLevelInfo,
            "We got disconnected passively because of bad network. Going to try a reconnect");
    // The first reconnect follows without delay; waiting begins after an attempt has failed.
    loginAfterReconnect();
  }
}

// --- reconnect ---------------------------------------------------------------------------

std::shared_ptr<KWLoginCredentials> KWLoginManager::credentialsForReconnect() {
  if (auto token = loginToken()) {
    auto credentials = std::make_shared<KWLoginTokenCredentials>(token->tokenID(), token->token());
    // A token login names its user by id in decimal: user 501 logs in with the account "501".
    credentials->setAccount(std::to_string(token->userID()));
    credentials->setAccountType(ACCOUNT_UID);
    return credentials;
  }
  // The cast gives null for an older Facebook item as well as for none at all; the caller tells
  // the two apart.
  return std::dynamic_pointer_cast<KWLoginCredentials>(loadOldLoginCredentials());
}

void KWLoginManager::loginAfterReconnect() {
  logLine(this, "loginAfterReconnect", KWLogLevelInfo, "Trying to loginAfterReconnect");
  if (!isUserSession()) {
    logLine(this, "loginAfterReconnect", KWLogLevelError, "loginAfterReconnect called with wrong session");
    return;
  }
  // Timers, reachability, launch and activation may all call this, so the check keeps a second
  // trigger from cancelling a login already under way.
  if (state_ != KWClientLoginStateDisconnected) {
    logLine(this, "loginAfterReconnect", KWLogLevelError,
            "loginAfterReconnect called when state is not disconnected");
    return;
  }
  std::shared_ptr<KWLoginBaseCredential> credentials = credentialsForReconnect();
  if (!credentials) {
    // An older Facebook item reconnects with Facebook credentials.
    credentials = loadOldLoginCredentials();
  }
  if (!credentials) {
    logLine(this, "loginAfterReconnect", KWLogLevelError, "loginAfterReconnect called with nil credentials");
    return;
  }
  // Counted before the attempt, so the first failure already finds 1 and waits at least 2 seconds.
  ++reconnectCount_;
  logLine(this, "loginAfterReconnect", KWLogLevelInfo, "reconnectCount: %@", reconnectCount_);
  auto weak = platform::weakSelf(this);
  // Remembered because result 3 ends the session for a stored token, but not for an older item
  // that logs in with a password.
  const bool byToken = std::dynamic_pointer_cast<KWLoginTokenCredentials>(credentials) != nullptr;
  lifetime_.add(
      loginWithCrendentials(credentials)
          .subscribe(
              [weak](const Unit&) {
                if (auto me = weak.lock())
                  logLine(me.get(), "loginAfterReconnect", KWLogLevelInfo, "LoggedIn after Reconnect");
              },
              [weak, byToken](const platform::Error& error) {
                auto me = weak.lock();
                // A newer flow or the background has taken over, so this one neither retries nor
                // logs out.
                if (!me || error.is(flowCancelledError().domain(), flowCancelledError().code())) return;
                if (rx::isTimedOutError(error) || isLoginErrorOfCode(error, kLoginErrorNoConnection) ||
                    isTCPDisconnectedError(error)) {
                  const int r = me->random_ ? me->random_() : static_cast<int>(std::random_device()() % 3);
                  // The delay grows by 2 seconds with each attempt, plus 0 to 2 at random from the
                  // default source. A third failure with r = 1 waits 2.0 * 3 + 1 = 7 seconds.
                  const double d = 2.0 * static_cast<double>(me->reconnectCount_) + r;
                  logLine(me.get(), "loginAfterReconnect", KWLogLevelError,
                          "Login Failed due to bad network. Trying again in %@ seconds", d);
                  me->scheduleReconnect(d);
                } else if (isTCPErrorOfErrorCode(error, kLoginResultTokenExpired) ||
                           (byToken && isTCPErrorOfErrorCode(error, kLoginResultAuth)) ||
                           isTCPErrorOfErrorCode(error, kLoginResultFacebookToken) ||
                           isTCPErrorOfErrorCode(error, kLoginResultFacebookNotConnected)) {
                  // The server refused the stored token (one it does not
                  // know is refused with 3): retrying it can never succeed,
                  // so the session ends and the sign-in starts over.
                  logLine(me.get(), "loginAfterReconnect", KWLogLevelError,
                          "Login failed as Token is Expired or facebook token invalid");
                  me->logout();
                  // Does nothing when no account is configured; the user is then simply logged
                  // out.
                  me->loginWithConfiguredAccount();
                } else if (isTCPErrorOfErrorCode(error, kLoginResultUserBan) ||
                           isTCPErrorOfErrorCode(error, kLoginResultSecurityBan)) {
                  // A banned user is logged out and told, with no new sign-in. An error in none of
                  // these groups ends here without a timer, until activation or a network change
                  // tries again.
                  me->logout();
                  me->showUIForSpecialLoginError(error);
                }
              }));
}

void KWLoginManager::scheduleReconnect(double seconds) {
  auto weak = platform::weakSelf(this);
  platform::RunLoop::main().schedule(
      std::chrono::duration_cast<platform::Duration>(std::chrono::duration<double>(seconds)), [weak] {
        auto me = weak.lock();
        // Checked when the time is up, since another trigger may have logged in or started a login
        // meanwhile. The wait itself is not cancelled.
        if (me && me->state_ == KWClientLoginStateDisconnected) me->loginAfterReconnect();
      });
}

void KWLoginManager::didBecomeActive(platform::ui::Application*) {
  // Returning to the app does not wait for a planned retry but tries at once; if that login is
  // running or done when the timer fires, the timer does nothing.
  if (state_ == KWClientLoginStateDisconnected && isUserSession()) loginAfterReconnect();
}

void KWLoginManager::didChangeReachability(bool reachable) {
  // Just the return of the network matters here. Its loss is left to the client, which reports the
  // broken connection.
  if (reachable && state_ == KWClientLoginStateDisconnected && isUserSession()) loginAfterReconnect();
}

void KWLoginManager::didLaunchMessenger(platform::ui::Application*) {
  // The session is not checked here, as loginAfterReconnect() does that itself and logs a wrong
  // one.
  if (state_ == KWClientLoginStateDisconnected) loginAfterReconnect();
}

bool KWLoginManager::handleApplicationDidFinishLaunchingWithOptions(platform::ui::Application*,
                                                                    const nlohmann::json&) {
  if (state_ != KWClientLoginStateDisconnected) return false;
  // A saved user session logs in again with its stored credentials; the configured account is for
  // a start without one.
  if (isUserSession()) {
    loginAfterReconnect();
    return false;
  }
  loginWithConfiguredAccount();
  return false;
}

bool KWLoginManager::loginWithConfiguredAccount() {
  const auto config = platform::Configuration::current();
  const std::string account = config->string("login.account");
  // The return value says whether a login was started, not whether it succeeded: false means that
  // no account is configured, and a later failure is just logged.
  if (account.empty()) return false;
  auto weak = platform::weakSelf(this);
  // No screen launches the app after this sign-in: its own event does, as the
  // login screen would. (The login itself signals the manual login.)
  auto configured = configuredAccountLogin_;
  lifetime_.add(loginWithAccount(account, config->string("login.password"))
                    .subscribe([configured](const Unit& u) { configured.sendNext(u); },
                               [weak](const platform::Error& error) {
                                 if (auto me = weak.lock())
                                   logLine(me.get(), "loginWithConfiguredAccount", KWLogLevelError,
                                           "login with the configured account failed: %@", error);
                               }));
  return true;
}

void KWLoginManager::willEndBackground(platform::ui::Application*) {
  logLine(this, "willEndBackground:", KWLogLevelInfo, "");
  // A login still under way would otherwise reach state 2 on the connection
  // about to close, where nothing reconnects.
  cancelRunningFlow();
  // Leaves the state from which didBecomeActive() logs in again when the app returns.
  setState(KWClientLoginStateDisconnected);
  disconnectClients();
}

// --- network logs ------------------------------------------------------------------------------

void KWLoginManager::queueNetworkLog(std::shared_ptr<KWNetworkLog> log) {
  if (!log) return;
  // Grouped by type because one request carries the logs of a single type.
  networkLogs_[log->type()].push_back(std::move(log));
}

void KWLoginManager::sendNetworkLogs() {
  auto weak = platform::weakSelf(this);
  // A single timer that sets itself again at the end for as long as the manager is logged in, so
  // the first batch goes out one interval after the login.
  platform::RunLoop::main().schedule(kNetworkLogInterval, [weak] {
    auto me = weak.lock();
    if (!me) return;
    for (auto& [type, logs] : me->networkLogs_) {
      if (logs.empty()) continue;
      // The request holds its own copy of the logs, so clearing the queue below does not empty it.
      // The queue is cleared whatever the outcome: a batch that fails is logged and not sent
      // again.
      me->lifetime_.add(me->requestSendNetworkLogArr(logs, type)
                            .subscribe([](const Unit&) {},
                                       [weak](const platform::Error& error) {
                                         if (auto m = weak.lock())
                                           logLine(m.get(), "sendNetworkLogs", KWLogLevelError,
                                                   "Unhandled error: %@", error);
                                       }));
      logs.clear();
    }
    if (me->state_ == KWClientLoginStateLoggedIn) me->sendNetworkLogs();
  });
}

rx::Signal<Unit> KWLoginManager::requestSendNetworkLogArr(
    const std::vector<std::shared_ptr<KWNetworkLog>>& logs, std::uint64_t type) {
  auto weak = platform::weakSelf(this);
  return UnitSignal::defer([weak, logs, type]() -> UnitSignal {
    auto me = weak.lock();
    // With the manager gone there is no hub to send through, so the signal ends as a success and
    // the logs are dropped.
    if (!me) return UnitSignal::just(Unit());
    const std::string device = me->hooks_.deviceIDText ? me->hooks_.deviceIDText() : std::string();
    const std::string region = me->stream().region();
    return MoxRequest::send(MoxRequest::of(me->stream()),
                            [logs, type, region, device](MoxTCPClient& c) {
                              return tolvan::requestSendNetworkLogArr(c, logs, type, region, device);
                            })
        .mapToUnit();
  });
}

}  // namespace tolvan
