// The login manager's web credentials: the web session key (278), the
// session keys of other apps (278 with an app id, cached per user), and the
// single-sign-on key (442) with its "sso_key" cookie. Keys of the test and
// the live servers live under different names and are never mixed.
#include <nlohmann/json.hpp>

#include "hub/KWClientStream.h"
#include "hub/KWSession.h"
#include "net/KWLoginErrors.h"
#include "net/KWLoginManager.h"
#include "net/KWSSOKey.h"
#include "net/KWServerConfigObj.h"
#include "net/MoxPacketRouter.h"
#include "net/MoxRequest.h"
#include "net/MoxTCPClientLogin.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/net/HTTPCookie.h"
#include "platform/net/HTTPCookieStorage.h"
#include "protocol/MoxDataSessionTokenGetReply.h"
#include "protocol/MoxDataSsoKeyGetReply.h"
#include "rx/Rx.h"
#include "util/KWErrorUtility.h"
#include "util/KWFileManager.h"
#include "util/KWLog.h"
#include "util/KWModelCache.h"
#include "util/KWSessionKeyEntry.h"
#include "util/KWSharedCacheLocations.h"
#include "util/KWSignalAdditions.h"
#include "util/RZKeyChainItem.h"
#include "util/cipher/XTEACBC.h"

namespace tolvan {
namespace {

using StringSignal = rx::Signal<std::string>;

constexpr const char* kSessionKeyKeyChain = "com.quorvalen.KWLoginManager.SessionKeyEncryptionKeyChainItem";
constexpr double kAppKeyTimeout = 43200;
constexpr double kTVAppKeyTimeout = 3600;

platform::WallTime fromSeconds(std::uint32_t seconds) {
  return platform::WallTime(std::chrono::seconds(seconds));
}

// The web session key file's record.
class KWSessionKeyRecord : public platform::Archivable {
 public:
  KWSessionKeyRecord(std::optional<std::string> key, std::optional<platform::WallTime> expiry)
      : key_(std::move(key)), expiry_(expiry) {}
  explicit KWSessionKeyRecord(platform::KeyedUnarchiver& coder)
      : key_(coder.decodeString("kKWLoginManagerSessionKey")),
        expiry_(coder.decodeDate("kKWLoginManagerSessionKeyExpiry")) {}
  std::string archiveClassName() const override { return "KWSessionKeyRecord"; }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override {
    if (!key_) return;  // a clear leaves an empty record
    coder.encodeString(*key_, "kKWLoginManagerSessionKey");
    if (expiry_) coder.encodeDate(*expiry_, "kKWLoginManagerSessionKeyExpiry");
  }
  std::optional<std::string> key_;
  std::optional<platform::WallTime> expiry_;
};

void registerClasses() {
  static const bool registered = platform::registerArchivable<KWSessionKeyRecord>("KWSessionKeyRecord");
  (void)registered;
  KWSessionKeyEntry::registerArchiveClass();
  KWSSOKey::registerArchiveClass();
}

template <class... Args>
void loginManagerSessionKeysLogLine(const void* self, std::string_view operation, int level,
                                    std::string_view format, const Args&... args) {
  KWLog::KWLogInfoSelf(KWLogSource::instance("KWLoginManager", self), operation, level, format, args...);
}

}  // namespace

// --- web session key ------------------------------------------------------------

std::optional<platform::Bytes> KWLoginManager::sessionKeyEncryptionKey() {
  if (!sessionKeyEncryptionKeyKeyChain_)
    sessionKeyEncryptionKeyKeyChain_ = std::make_unique<RZKeyChainItem>(kSessionKeyKeyChain);
  auto key = sessionKeyEncryptionKeyKeyChain_->NSDataForKey(kSecValueData);
  if (key && key->size() >= 16) return key;
  platform::Bytes fresh = platform::randomBytes(16);
  if (fresh.size() != 16) return std::nullopt;
  sessionKeyEncryptionKeyKeyChain_->setNSData(fresh, kSecValueData);
  return fresh;
}

std::string KWLoginManager::sessionKeyCachePathForCurrentEnv() const {
  return imServerUseTest() ? "com.tolvan.webservice.v5.test" : "com.tolvan.webservice.v5";
}

std::string KWLoginManager::sessionKeySideEffectKey() const {
  return "com.tolvan.quorvalen.imtokenfromsession." + std::to_string(stream().currentUserID()) + "." +
         (imServerUseTest() ? "dev" : "live");
}

bool KWLoginManager::hasSessionKey() {
  if (!sessionKey_) return false;
  if (sessionExpiry_ && *sessionExpiry_ > platform::clock().now()) return true;
  clearSessionKey();
  return false;
}

void KWLoginManager::setupSessionKey(std::optional<std::string> key,
                                     std::optional<platform::WallTime> expiry) {
  registerClasses();
  sessionKey_ = std::move(key);
  sessionExpiry_ = expiry;
  auto fm = stream().managerFile();
  auto encryption = sessionKeyEncryptionKey();
  if (!fm || !encryption) return;  // never written in the clear
  KWSessionKeyRecord record(sessionKey_, sessionExpiry_);
  auto archive = platform::KeyedArchiver::archivedDataWithRootObject(record);
  if (!archive) return;
  auto cipher = encryptedXTEACBCWithKey(*archive, *encryption);
  if (!cipher) return;
  fm->writeToUserDisk(sessionKeyCachePathForCurrentEnv(), std::move(*cipher));
}

void KWLoginManager::clearSessionKey() {
  setupSessionKey(std::nullopt, std::nullopt);
}

void KWLoginManager::loadSessionKey() {
  registerClasses();
  auto fm = stream().managerFile();
  if (!fm) return;
  auto data = fm->loadFromUserDisk(sessionKeyCachePathForCurrentEnv());
  auto encryption = sessionKeyEncryptionKey();
  if (!data || !encryption) return;
  auto plain = decryptedXTEACBCWithData(*data, *encryption);
  if (!plain) return;
  auto record = platform::KeyedUnarchiver::unarchivedObjectOfClassFromData<KWSessionKeyRecord>(
      *plain, "KWSessionKeyRecord");
  if (!record || !*record) return;
  sessionKey_ = (*record)->key_;
  sessionExpiry_ = (*record)->expiry_;
}

rx::Signal<std::string> KWLoginManager::requestSessionKey() {
  auto weak = platform::weakSelf(this);
  return StringSignal::defer([weak]() -> StringSignal {
    auto me = weak.lock();
    auto router = me ? me->stream().moxPacketRouter() : nullptr;
    if (!me || !router) return StringSignal::error(loginErrorOfCode(kLoginErrorNoConnection));
    loginManagerSessionKeysLogLine(me.get(), "requestSessionKey", KWLogLevelInfo, "");
    return moxRequest<MoxDataSessionTokenGetReply>(me->stream(),
                                                   [](MoxTCPClient& c) { return requestSessionToken(c); })
        .flattenMap([weak](const MoxReply<MoxDataSessionTokenGetReply>& answer) -> StringSignal {
          auto m = weak.lock();
          const auto& reply = answer.body;
          if (!m || !reply->sessionToken()) return StringSignal::error(KWErrorUtility::wrongResultError());
          m->setupSessionKey(*reply->sessionToken(), fromSeconds(reply->expiryTime().value_or(0)));
          return StringSignal::just(*reply->sessionToken());
        });
  });
}

rx::Signal<std::string> KWLoginManager::requestSessionKeyIfNeeded() {
  auto weak = platform::weakSelf(this);
  return StringSignal::defer([weak]() -> StringSignal {
    auto me = weak.lock();
    if (!me) return StringSignal::error(loginErrorOfCode(kLoginErrorNoConnection));
    if (me->hasSessionKey()) return StringSignal::just(*me->sessionKey_);
    if (me->isTCPLoggedIn())
      return kw_performSideEffect(me->requestSessionKey(), me->sessionKeySideEffectKey());
    return me->onCurrentUserTCPLogin().flattenMap([weak](const rx::Unit&) -> StringSignal {
      auto m = weak.lock();
      if (!m) return StringSignal::error(loginErrorOfCode(kLoginErrorNoConnection));
      return kw_performSideEffect(m->requestSessionKey(), m->sessionKeySideEffectKey());
    });
  });
}

// --- per-app session keys ----------------------------------------------------------

std::uint32_t KWLoginManager::tvAppID() {
  return static_cast<std::uint32_t>(platform::Configuration::current()->integer("ids.tvAppId", 10011));
}

std::shared_ptr<KWModelCache> KWLoginManager::sessionKeysCache() {
  if (!isUserSession()) return nullptr;
  const std::uint64_t user = stream().currentUserID();
  if (!sessionKeysCache_ || sessionKeysCacheUser_ != user) {
    sessionKeysCache_ = KWModelCache::withFullDirectoryPath(
        KWSharedCacheLocations::sessionKeysModelCacheDirectoryForUserID(user));
    sessionKeysCacheUser_ = user;
  }
  return sessionKeysCache_;
}

void KWLoginManager::clearSessionKeysCache() {
  sessionKeysCache_.reset();
}

rx::Signal<std::string> KWLoginManager::requestSessionKeyWithAppID(std::uint32_t appID) {
  auto weak = platform::weakSelf(this);
  return StringSignal::defer([weak, appID]() -> StringSignal {
    auto me = weak.lock();
    if (!me) return StringSignal::error(loginErrorOfCode(kLoginErrorNoConnection));
    loginManagerSessionKeysLogLine(me.get(), "requestSessionKeyWithAppID:", KWLogLevelInfo, "");
    return moxRequest<MoxDataSessionTokenGetReply>(
               me->stream(), [appID](MoxTCPClient& c) { return requestSessionTokenForAppID(c, appID); })
        .flattenMap([](const MoxReply<MoxDataSessionTokenGetReply>& answer) -> StringSignal {
          const auto& reply = answer.body;
          if (!reply->sessionToken()) return StringSignal::error(KWErrorUtility::wrongResultError());
          return StringSignal::just(*reply->sessionToken());
        });
  });
}

rx::Signal<std::string> KWLoginManager::requestSessionKeyForAppID(std::uint32_t appID) {
  auto weak = platform::weakSelf(this);
  return StringSignal::defer([weak, appID]() -> StringSignal {
    auto me = weak.lock();
    if (!me) return StringSignal::error(loginErrorOfCode(kLoginErrorNoConnection));
    if (me->isTCPLoggedIn()) return me->requestSessionKeyWithAppID(appID);
    return me->onCurrentUserTCPLogin().flattenMap([weak, appID](const rx::Unit&) -> StringSignal {
      auto m = weak.lock();
      return m ? m->requestSessionKeyWithAppID(appID)
               : StringSignal::error(loginErrorOfCode(kLoginErrorNoConnection));
    });
  });
}

rx::Signal<std::string> KWLoginManager::sessionKeyForAppID(std::uint32_t appID) {
  auto weak = platform::weakSelf(this);
  return StringSignal::defer([weak, appID]() -> StringSignal {
    registerClasses();
    auto me = weak.lock();
    if (!me || !me->isUserSession()) return StringSignal::error(KWErrorUtility::wrongSessionError());
    auto cache = me->sessionKeysCache();
    KWModelCacheOptions opts;
    opts.key = KWSharedCacheKeys::sessionKeyByAppID(appID, imServerUseTest());
    opts.sourceSignal =
        me->requestSessionKeyForAppID(appID).map([](const std::string& key) -> KWModelCacheOptions::Object {
          return std::make_shared<KWSessionKeyEntry>(key);
        });
    opts.timeout = appID == tvAppID() ? kTVAppKeyTimeout : kAppKeyTimeout;
    opts.encrypt = true;
    opts.valueClasses = {"KWSessionKeyEntry"};
    return cache->cachedOrUpdatedObjectWithOpts(opts).flattenMap(
        [](const KWModelCacheOptions::Object& object) -> StringSignal {
          auto entry = std::dynamic_pointer_cast<KWSessionKeyEntry>(object);
          if (!entry) return StringSignal::error(KWErrorUtility::wrongResultError());
          return StringSignal::just(entry->key());
        });
  });
}

// --- single sign-on --------------------------------------------------------------------

std::string KWLoginManager::webCookieDomain() {
  return platform::Configuration::current()->string("login.webCookieDomain", ".tolvan.test");
}

void KWLoginManager::setUpCookie(const std::string& key) {
  loginManagerSessionKeysLogLine(this, "setUpCookie:", KWLogLevelInfo, "Using Test: %@",
                                 imServerUseTest() ? 1 : 0);
  platform::net::HTTPCookie cookie;
  cookie.name = "sso_key";
  cookie.value = key;
  cookie.domain = webCookieDomain();
  cookie.path = "/";
  cookie.secure = true;
  platform::net::HTTPCookieStorage::shared().setCookie(cookie);
  (void)platform::UserDefaults::standard()->synchronize();
}

void KWLoginManager::clearAuthCookies() {
  platform::net::HTTPCookieStorage::shared().removeAll();
  if (hooks_.clearAuthCookies) hooks_.clearAuthCookies();
}

std::optional<std::string> KWLoginManager::currentSSOToken() {
  auto fm = stream().managerFile();
  if (!fm || !isUserSession()) return std::nullopt;
  auto stored = KWSSOKey::ssoKeyFromDiskForUserID(stream().currentUserID(), imServerUseTest(), *fm);
  if (stored && stored->expiryTime() > platform::clock().now()) return stored->ssoKey();
  return std::nullopt;
}

rx::Signal<std::string> KWLoginManager::ssoToken() {
  if (stream().sessionType() == KWSessionTypeGuest)
    return StringSignal::error(KWErrorUtility::wrongSessionError());
  if (auto stored = currentSSOToken()) {
    setUpCookie(*stored);
    return StringSignal::just(*stored);
  }
  auto weak = platform::weakSelf(this);
  const std::uint64_t user = stream().currentUserID();
  const bool isTest = imServerUseTest();
  const std::string key =
      "com.tolvan.quorvalen.auth.ssoKey." + std::to_string(user) + "." + std::string(isTest ? "1" : "0");
  auto request = onCurrentUserTCPLogin().flattenMap([weak, user, isTest](const rx::Unit&) -> StringSignal {
    auto me = weak.lock();
    if (!me) return StringSignal::error(loginErrorOfCode(kLoginErrorNoConnection));
    return moxRequest<MoxDataSsoKeyGetReply>(me->stream(), [](MoxTCPClient& c) { return requestSSOKey(c); })
        .flattenMap([weak, user, isTest](const MoxReply<MoxDataSsoKeyGetReply>& answer) -> StringSignal {
          auto m = weak.lock();
          const auto& reply = answer.body;
          if (!m || !reply->ssoKey()) return StringSignal::error(KWErrorUtility::wrongResultError());
          KWSSOKey record(*reply->ssoKey(), fromSeconds(reply->expiryTime().value_or(0)), user, isTest);
          if (auto fm = m->stream().managerFile()) record.saveToDiskWithFileManager(*fm);
          m->setUpCookie(*reply->ssoKey());
          return StringSignal::just(*reply->ssoKey());
        });
  });
  return kw_performSideEffect(request, key);
}

}  // namespace tolvan
