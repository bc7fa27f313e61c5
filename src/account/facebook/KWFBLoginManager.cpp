/*
 * Ties the Facebook kit's login to the messenger account. The token itself lives in the kit, while
 * this manager remembers which Facebook user it expects, so that login can tell a new, a known and
 * a wrong user apart. Connecting, updating and disconnecting follow one path: a command to the
 * server, then, once it has succeeded, the connected flag of the current user. Continuations hold
 * the manager weakly and, apart from the token check, report a cancelled error when it is gone.
 */
#include "account/facebook/KWFBLoginManager.h"

#include "account/facebook/KWFBErrors.h"
#include "hub/KWClientStream.h"
#include "net/MoxRequest.h"
#include "net/MoxTCPClient.h"
#include "platform/facebook/FBLoginKit.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/WeakSelf.h"
#include "protocol/MoxDataFbConnectRequest.h"
#include "protocol/MoxDataFbTokenUpdateRequest.h"
#include "store/KWUserManager.h"
#include "util/KWErrorUtility.h"
#include "util/KWInternalSettings.h"

namespace tolvan {

using rx::Unit;

KWFBLoginManager::KWFBLoginManager(KWClientStream& stream, AddRedDot addRedDot)
    : KWManager(stream, "KWFBLoginManager"), addRedDot_(std::move(addRedDot)) {
  // A token left from an earlier run already names the expected user, so a later login as somebody
  // else is noticed.
  if (auto token = currentAccessToken()) currentFBUserID_ = token->userID;
}

std::optional<KWFBAccessToken> KWFBLoginManager::currentAccessToken() {
  return platform::facebook::currentAccessToken();
}

void KWFBLoginManager::setCurrentAccessToken(const std::optional<KWFBAccessToken>& token) {
  platform::facebook::setCurrentAccessToken(token);
}

const std::vector<std::string>& KWFBLoginManager::readPermissions() {
  static const std::vector<std::string> permissions{"public_profile", "email"};
  return permissions;
}

const std::string& KWFBLoginManager::fbAppID() {
  // Read once, at the first call; a configuration set after that has no effect on the id.
  static const std::string id = platform::Configuration::current()->string("ids.facebookAppId");
  return id;
}

bool KWFBLoginManager::hasToken() const {
  return currentAccessToken().has_value();
}

std::optional<std::string> KWFBLoginManager::token() const {
  auto t = currentAccessToken();
  if (!t) return std::nullopt;
  return t->tokenString;
}

// Strictly later than now: a token that expires at this very moment no longer counts, unlike in
// checkAccessTokenIsValidAddingRedDot.
bool KWFBLoginManager::isTokenStillValid() const {
  auto token = currentAccessToken();
  return token && token->expirationDate > platform::clock().now();
}

void KWFBLoginManager::logout() {
  platform::facebook::FBLoginKit::shared().logOut();
}

// Ends in one status or an error. With "2001" expected, a login as "2001" gives kKWFBLoginSameUser
// and one as "1000" the mismatch error; with nobody expected, any user gives kKWFBLoginNewUser. A
// token that is still valid answers at once without opening the kit's login.
rx::Signal<std::int64_t> KWFBLoginManager::login() {
  auto weak = platform::weakSelf(this);
  return rx::Signal<std::int64_t>::create([weak](const rx::Subscriber<std::int64_t>& s) {
    auto me = weak.lock();
    if (me && me->isTokenStillValid()) {
      s.sendNext(kKWFBLoginTokenStillValid);
      s.sendCompleted();
      return rx::Disposable();
    }
    // Copied before the kit is asked, so the answer is compared with the user expected at the
    // start and needs no living manager.
    const std::optional<std::string> expected = me ? me->currentFBUserID_ : std::nullopt;
    platform::facebook::FBLoginKit::shared().logIn(
        readPermissions(), [s, expected](platform::Result<platform::facebook::FBLoginResult> result) {
          if (!result.ok()) {
            s.sendError(result.error());
            return;
          }
          // A result without a token is treated like a cancel, which also makes the token access
          // further down valid.
          if (result->isCancelled || !result->token) {
            s.sendError(fb_loginCancelledError());
            return;
          }
          if (!expected) {
            s.sendNext(kKWFBLoginNewUser);
            s.sendCompleted();
            return;
          }
          // The kit stays logged in as the other user: the screens decide.
          if (result->token->userID != *expected) {
            s.sendError(fb_loginMistmatchedError());
            return;
          }
          s.sendNext(kKWFBLoginSameUser);
          s.sendCompleted();
        });
    return rx::Disposable();
  });
}

// Callback form of login. On success the completion gets no error and the status; on failure it
// gets the error together with status 3. An empty completion still runs the login.
void KWFBLoginManager::loginWithCompletion(
    std::function<void(std::optional<platform::Error>, std::int64_t)> completion) {
  // The kit answers later, on the main loop: the login is held by the
  // session, so it lives until that answer (or the session's end).
  if (!completion) {
    login().subscribe(sessionLifetime(), [](std::int64_t) {});
    return;
  }
  // Shared because both the value and the error callback need the one function that was moved in.
  auto done = std::make_shared<decltype(completion)>(std::move(completion));
  login().subscribe(
      sessionLifetime(), [done](std::int64_t status) { (*done)(std::nullopt, status); },
      [done](const platform::Error& e) { (*done)(e, 3); });
}

// A new user, or a token that was still valid, sends the connect command; the same user logging in
// again only has the server's token replaced. Any other status is an error.
rx::Signal<Unit> KWFBLoginManager::loginAndConnect() {
  auto weak = platform::weakSelf(this);
  return login().flattenMap([weak](std::int64_t status) -> rx::Signal<Unit> {
    auto me = weak.lock();
    if (!me) return rx::Signal<Unit>::error(platform::Error::cancelled());
    if (status == kKWFBLoginNewUser || status == kKWFBLoginTokenStillValid)
      return me->requestConnectFBToZub();
    if (status == kKWFBLoginSameUser) return me->updateFBConnection();
    return rx::Signal<Unit>::error(me->kNilParamError());
  });
}

// Common path of the three commands. The body is built inside the send callback; when there is no
// body function, or it returns null, the packet goes out empty. The content of the reply is
// dropped, so callers learn just success or failure.
rx::Signal<Unit> KWFBLoginManager::sendAndAwait(std::uint32_t command,
                                                std::function<std::shared_ptr<MoxProtobufObject>()> body) {
  return MoxRequest::send(MoxRequest::of(*this),
                          [command, body](MoxTCPClient& client) -> MoxRequestHandle {
                            auto message = body ? body() : nullptr;
                            return message ? client.sendPacketWithCommand(command, message)
                                           : client.sendEmptyBodyPacketWithCommand(command);
                          })
      .map([](const MoxReply<MoxProtobufObject>&) { return Unit(); });
}

rx::Signal<Unit> KWFBLoginManager::requestConnectFB(const platform::Bytes& token) {
  return sendAndAwait(kCmdFbConnect, [token]() -> std::shared_ptr<MoxProtobufObject> {
    auto request = std::make_shared<MoxDataFbConnectRequest>();
    request->setAccessToken(token);
    request->setFbAppId(fbAppID());
    return request;
  });
}

rx::Signal<Unit> KWFBLoginManager::requestUpdateFBConnection(const platform::Bytes& token) {
  return sendAndAwait(kCmdFbTokenUpdate, [token]() -> std::shared_ptr<MoxProtobufObject> {
    auto request = std::make_shared<MoxDataFbTokenUpdateRequest>();
    request->setAccessToken(token);
    request->setFbAppId(fbAppID());
    return request;
  });
}

rx::Signal<Unit> KWFBLoginManager::requestDisconnectFB() {
  // The empty function selects the packet without a body.
  return sendAndAwait(kCmdFbDisconnect, {});
}

// Changes the current user's record, not the server's; the callers with a command run it after the
// reply.
rx::Signal<Unit> KWFBLoginManager::markConnected(bool connected) {
  auto users = stream().manager<KWUserManager>();
  if (!users) return rx::Signal<Unit>::error(kNilParamError());
  return users->updateCurrentUserFacebookConnectedStatus(connected);
}

namespace {

// No token becomes an empty byte string, so the command is still sent.
platform::Bytes bytesOf(const std::optional<std::string>& text) {
  return text ? platform::Bytes(text->begin(), text->end()) : platform::Bytes();
}

}  // namespace

// The token is read when this is called, not when the signal is subscribed to. loginAndConnect
// therefore calls it from its continuation, after the kit has stored the new token.
rx::Signal<Unit> KWFBLoginManager::requestConnectFBToZub() {
  auto weak = platform::weakSelf(this);
  return requestConnectFB(bytesOf(token())).flattenMap([weak](const Unit&) -> rx::Signal<Unit> {
    auto me = weak.lock();
    return me ? me->markConnected(true) : rx::Signal<Unit>::error(platform::Error::cancelled());
  });
}

rx::Signal<Unit> KWFBLoginManager::updateFBConnection() {
  auto weak = platform::weakSelf(this);
  return requestUpdateFBConnection(bytesOf(token())).flattenMap([weak](const Unit&) -> rx::Signal<Unit> {
    auto me = weak.lock();
    return me ? me->markConnected(true) : rx::Signal<Unit>::error(platform::Error::cancelled());
  });
}

// The order matters: server first, then the user's flag, and the kit's logout last. If either of
// the first two fails, the kit keeps its token and the disconnect can be tried again.
rx::Signal<Unit> KWFBLoginManager::disconnectFB() {
  auto weak = platform::weakSelf(this);
  return requestDisconnectFB().flattenMap([weak](const Unit&) -> rx::Signal<Unit> {
    auto me = weak.lock();
    if (!me) return rx::Signal<Unit>::error(platform::Error::cancelled());
    return me->markConnected(false).doNext([weak](const Unit&) {
      if (auto self = weak.lock()) self->logout();
    });
  });
}

bool KWFBLoginManager::isDisconnectEnabled() const {
  return KWInternalSettings::sharedInstance().fbConnectShowDisconnect();
}

// The expected user and the kit's token are set during the call itself, even if nobody subscribes;
// just the connected flag waits for the subscription. Without a token nothing is changed.
rx::Signal<Unit> KWFBLoginManager::setUpWithToken(const std::optional<KWFBAccessToken>& token,
                                                  bool connectedToZub) {
  if (!token) return rx::Signal<Unit>::error(KWErrorUtility::wrongParamError());
  currentFBUserID_ = token->userID;
  setCurrentAccessToken(token);
  auto weak = platform::weakSelf(this);
  return rx::Signal<Unit>::defer([weak, connectedToZub]() -> rx::Signal<Unit> {
    auto me = weak.lock();
    return me ? me->markConnected(connectedToZub) : rx::Signal<Unit>::error(platform::Error::cancelled());
  });
}

// Asks Facebook for the profile, past the cache, since an unexpired date does not prove that the
// token is still accepted. Any failure of that request, a lost network included, yields false. The
// signal completes without a value if the manager is gone.
rx::Signal<bool> KWFBLoginManager::checkAccessTokenIsValidAddingRedDot(bool addRedDot) {
  auto weak = platform::weakSelf(this);
  return rx::Signal<bool>::defer([weak, addRedDot]() -> rx::Signal<bool> {
    auto me = weak.lock();
    if (!me) return rx::Signal<bool>::empty();
    auto token = currentAccessToken();
    // Taken over even from an expired token, so the next login still expects this user.
    if (token) me->currentFBUserID_ = token->userID;
    // A token expiring this very second still gets asked about.
    const bool unexpired = token && token->expirationDate >= platform::clock().now();
    auto answer = unexpired
                      ? me->requestMeIgnoringCache().map([](const auto&) { return true; }).catchReturn(false)
                      : rx::Signal<bool>::just(false);
    // The red dot is added when the answer is false, the caller asked for it and a handler was
    // installed.
    return answer.take(1).doNext([weak, addRedDot](bool valid) {
      auto self = weak.lock();
      if (valid || !addRedDot || !self) return;
      if (self->addRedDot_) self->addRedDot_(fbTokenRefreshRedDotID());
    });
  });
}

// The kit is shared by the whole process, so its logout is limited to sessions of type 1; the end
// of another session leaves the Facebook login alone.
void KWFBLoginManager::willLogout() {
  KWManager::willLogout();
  if (stream().sessionType() == 1) logout();
}

}  // namespace tolvan
