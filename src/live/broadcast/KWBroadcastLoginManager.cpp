#include "live/broadcast/KWBroadcastLoginManager.h"

#include <nlohmann/json.hpp>

#include "live/KWTVError.h"
#include "live/KWTVHosts.h"
#include "live/broadcast/KWBroadcastHosts.h"
#include "live/broadcast/KWTVStreamCategories.h"
#include "net/KWSSOKey.h"
#include "platform/foundation/CharacterSet.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "platform/foundation/PercentEncoding.h"
#include "platform/foundation/Redaction.h"
#include "platform/foundation/URL.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/net/HTTPCookieStorage.h"
#include "platform/net/Reachability.h"
#include "util/KWCache.h"
#include "util/KWErrorUtility.h"
#include "util/KWFileManager.h"
#include "util/KWSessionKeyEntry.h"
#include "util/KWSharedCacheLocations.h"
#include "util/KWStream.h"
#include "webapi/KWJSONAdaptor.h"

namespace tolvan {

namespace {

using nlohmann::json;
using Object = KWModelCacheOptions::Object;
using StringSignal = rx::Signal<std::string>;
using UnitSignal = rx::Signal<rx::Unit>;

// The category file as the shared cache stores it: the file's JSON.
class KWTVStreamCategoriesRecord : public platform::Archivable {
 public:
  explicit KWTVStreamCategoriesRecord(json file) : file_(std::move(file)) {}
  explicit KWTVStreamCategoriesRecord(platform::KeyedUnarchiver& coder)
      : file_(coder.decodeJSON("categories").value_or(json())) {}
  std::string archiveClassName() const override { return "KWTVStreamCategoriesRecord"; }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override {
    coder.encodeJSON(file_, "categories");
  }
  const json& file() const { return file_; }

 private:
  json file_;
};

void registerClasses() {
  static const bool registered =
      platform::registerArchivable<KWTVStreamCategoriesRecord>("KWTVStreamCategoriesRecord");
  (void)registered;
  KWSessionKeyEntry::registerArchiveClass();
  KWTVRefreshToken::registerArchiveClass();
  KWSSOKey::registerArchiveClass();
}

// Query component: everything but unreserved characters escaped.
std::string queryEscaped(std::string_view text) {
  return platform::percentEncode(text, platform::CharacterSet::unreserved());
}

}  // namespace

std::shared_ptr<KWBroadcastLoginManager> KWBroadcastLoginManager::create(Collaborators collaborators) {
  return std::make_shared<KWBroadcastLoginManager>(std::move(collaborators));
}

KWBroadcastLoginManager::KWBroadcastLoginManager(Collaborators collaborators)
    : c_(std::move(collaborators)),
      broadcastService_(c_.useTestServers),
      tvWebService_(c_.useTestServers),
      reachability_(c_.reachability ? c_.reachability : platform::net::Reachability::shared()) {
  registerClasses();
}

KWBroadcastLoginManager::~KWBroadcastLoginManager() {
  pending_.dispose();
  heartbeatTimer_.dispose();
}

bool KWBroadcastLoginManager::useTestServers() const {
  return c_.useTestServers ? c_.useTestServers() : KWTVHosts::useTestServers();
}

uint64_t KWBroadcastLoginManager::currentUserID() const {
  auto stream = c_.stream.lock();
  return stream ? stream->currentUserID() : 0;
}

std::string KWBroadcastLoginManager::machineID() const {
  return c_.deviceToken ? c_.deviceToken() : std::string();
}

void KWBroadcastLoginManager::log(const std::string& line) const {
  // The logger may write anywhere: what reaches it passes the redaction too.
  if (c_.logger) c_.logger->log(platform::redact(line));
}

// --- session token -------------------------------------------------------------

std::shared_ptr<KWModelCache> KWBroadcastLoginManager::sessionKeyCache() {
  const uint64_t user = currentUserID();
  if (!sessionKeyCache_ || sessionKeyCacheUser_ != user) {
    sessionKeyCache_ = KWModelCache::withFullDirectoryPath(
        KWSharedCacheLocations::sessionKeysModelCacheDirectoryForUserID(user));
    sessionKeyCacheUser_ = user;
    log("setup sessionKeyCache for uid: " + std::to_string(user));
  }
  return sessionKeyCache_;
}

KWModelCacheOptions KWBroadcastLoginManager::sessionKeyCacheOpts() const {
  KWModelCacheOptions opts;
  opts.key = KWSharedCacheKeys::sessionKeyByAppID(kLiveAppID, useTestServers());
  // Only sign-in, renewal and heartbeats put a token here; nothing is fetched.
  opts.sourceSignal = rx::Signal<Object>::error(KWErrorUtility::wrongSessionError());
  opts.timeout = kSessionKeyTimeout;
  opts.encrypt = true;
  opts.valueClasses = {"KWSessionKeyEntry"};
  return opts;
}

std::optional<std::string> KWBroadcastLoginManager::sessionKey() {
  if (currentUserID() == 0) return std::nullopt;
  auto entry = std::dynamic_pointer_cast<KWSessionKeyEntry>(
      sessionKeyCache()->peekValueIgnoringExpiredWithOptions(sessionKeyCacheOpts()));
  if (!entry || entry->key().empty()) return std::nullopt;
  return entry->key();
}

UnitSignal KWBroadcastLoginManager::storeSessionKey(const std::string& key) {
  return sessionKeyCache()->writeValue(std::make_shared<KWSessionKeyEntry>(key), sessionKeyCacheOpts());
}

std::shared_ptr<KWTVRefreshToken> KWBroadcastLoginManager::refreshToken() {
  if (!refreshTokenLoaded_) {
    auto fm = c_.fileManager.lock();
    const uint64_t user = currentUserID();
    if (fm && user != 0) {
      refreshToken_ = KWTVRefreshToken::tokenWithEncryptedArchiveData(fm->loadFromFullPath(
          KWSharedCacheLocations::broadcastingRefreshTokenPathForUserID(user, useTestServers())));
    }
    refreshTokenLoaded_ = true;
  }
  return refreshToken_;
}

void KWBroadcastLoginManager::setRefreshToken(std::shared_ptr<KWTVRefreshToken> token) {
  refreshToken_ = token;
  refreshTokenLoaded_ = true;
  auto fm = c_.fileManager.lock();
  const uint64_t user = currentUserID();
  if (!token || !fm || user == 0) return;
  auto data = token->encryptedData();
  if (!data) return;  // never stored in the clear
  fm->writeToFullPath(KWSharedCacheLocations::broadcastingRefreshTokenPathForUserID(user, useTestServers()),
                      std::move(*data));
}

std::optional<std::string> KWBroadcastLoginManager::ssoToken() {
  auto fm = c_.fileManager.lock();
  const uint64_t user = currentUserID();
  if (!fm || user == 0) return std::nullopt;
  auto stored = KWSSOKey::ssoKeyFromDiskForUserID(user, useTestServers(), *fm);
  if (stored && stored->expiryTime() > platform::clock().now()) return stored->ssoKey();
  return std::nullopt;
}

bool KWBroadcastLoginManager::hasValidSession() {
  if (currentUserID() == 0) return false;
  if (sessionKey()) return true;
  auto token = refreshToken();
  return token && !token->hasExpired();
}

std::string KWBroadcastLoginManager::redirectURL() {
  return KWBroadcastHosts::redirectURL(useTestServers());
}

std::string KWBroadcastLoginManager::loginURL() {
  const bool dark = c_.themeType && c_.themeType() == 0;
  return KWBroadcastHosts::loginPageURL(useTestServers()) + "?app_id=" + std::to_string(kLiveAppID) +
         "&redirect_uri=" + queryEscaped(redirectURL()) + "&" + (dark ? "theme=dark" : "theme=light");
}

std::optional<std::string> KWBroadcastLoginManager::sessionKeyFromRedirectURL(const std::string& text) {
  auto url = platform::URL::parse(text);
  auto expected = platform::URL::parse(redirectURL());
  if (!url || !expected) return std::nullopt;
  // Only the registered redirect page itself hands over a session: a page
  // elsewhere (or a look-alike path) could have been given any key.
  if (url->scheme() != expected->scheme() || url->host() != expected->host() ||
      url->port() != expected->port() || url->percentEncodedPath() != expected->percentEncodedPath())
    return std::nullopt;
  auto key = url->queryValue("session_key");
  if (!key || key->empty()) return std::nullopt;
  return key;
}

UnitSignal KWBroadcastLoginManager::setUpSessionKey(const std::string& key) {
  std::weak_ptr<KWBroadcastLoginManager> weak = platform::weakSelf(this);
  return tvWebService_.requestAccountInfoWithSessionKey(key).flattenMap(
      [weak, key](const std::optional<KWTVUser>& user) -> UnitSignal {
        auto me = weak.lock();
        if (!me) return UnitSignal::error(KWErrorUtility::wrongSessionError());
        // A reply without an account signs nobody in.
        if (!user || user->userID == 0) return UnitSignal::error(KWErrorUtility::wrongResultError());
        if (me->c_.setUpSessionWithUserID) me->c_.setUpSessionWithUserID(user->userID);
        me->cleanUpAfterSessionChange();
        return me->storeSessionKey(key);
      });
}

StringSignal KWBroadcastLoginManager::requestSessionKeyIfNeeded() {
  std::weak_ptr<KWBroadcastLoginManager> weak = platform::weakSelf(this);
  return StringSignal::defer([weak]() -> StringSignal {
    auto me = weak.lock();
    if (!me || me->currentUserID() == 0) return StringSignal::error(KWErrorUtility::wrongSessionError());
    auto key = me->sessionKey();
    auto token = me->refreshToken();
    if (key && token && !token->shouldRefresh()) return StringSignal::just(*key);
    if (key) {
      const std::string k = *key;
      return me->broadcastService_.requestRefreshTokenWithSessionKey(k).map(
          [weak, k](const KWTVRefreshToken& fresh) {
            if (auto m = weak.lock()) m->setRefreshToken(std::make_shared<KWTVRefreshToken>(fresh));
            return k;
          });
    }
    if (token && !token->hasExpired()) {
      const bool due = token->shouldRefresh();
      return me->broadcastService_.requestSessionKeyWithRefreshToken(*token, me->currentUserID())
          .flattenMap([weak, due](const std::string& fresh) -> StringSignal {
            auto m = weak.lock();
            if (!m) return StringSignal::error(KWErrorUtility::wrongSessionError());
            auto stored = m->storeSessionKey(fresh).then(StringSignal::just(fresh));
            if (!due) return stored;
            return stored.flattenMap([weak](const std::string& k) -> StringSignal {
              auto m2 = weak.lock();
              if (!m2) return StringSignal::error(KWErrorUtility::wrongSessionError());
              return m2->broadcastService_.requestRefreshTokenWithSessionKey(k).map(
                  [weak, k](const KWTVRefreshToken& renewed) {
                    if (auto m3 = weak.lock())
                      m3->setRefreshToken(std::make_shared<KWTVRefreshToken>(renewed));
                    return k;
                  });
            });
          });
    }
    return StringSignal::error(KWErrorUtility::wrongSessionError());
  });
}

void KWBroadcastLoginManager::cleanUpAfterSessionChange() {
  sessionKeyCache_.reset();
  refreshToken_.reset();
  refreshTokenLoaded_ = false;
  currentChannel_.reset();
  streamInitReply_.reset();
}

void KWBroadcastLoginManager::logout() {
  platform::net::HTTPCookieStorage::shared().removeAll();
  (void)platform::UserDefaults::standard()->synchronize();
  // A signed-out streamer leaves no usable token behind for the next person
  // on the device: the shared session token and refresh token go too.
  const uint64_t user = currentUserID();
  if (user != 0) {
    auto cache = sessionKeyCache();
    cache->clearInMemoryObjectWithOptions(sessionKeyCacheOpts());
    // The removal runs to its end even if this manager goes first; the cache
    // object is held until the entry is gone from disk.
    auto store = cache->cache();
    store->clearDataForKey(sessionKeyCacheOpts().key)
        .subscribe([store](const rx::Unit&) {}, [store](const platform::Error&) {}, [store] {})
        .detach();
    if (auto fm = c_.fileManager.lock())
      fm->deleteFullPath(
          KWSharedCacheLocations::broadcastingRefreshTokenPathForUserID(user, useTestServers()));
  }
  cleanUpAfterSessionChange();
}

// --- channel, category, stream ---------------------------------------------------

rx::Signal<KWTVChannel> KWBroadcastLoginManager::currentUserChannel() {
  using ChannelSignal = rx::Signal<KWTVChannel>;
  std::weak_ptr<KWBroadcastLoginManager> weak = platform::weakSelf(this);
  return ChannelSignal::defer([weak]() -> ChannelSignal {
    auto me = weak.lock();
    if (!me) return ChannelSignal::error(KWErrorUtility::wrongSessionError());
    if (me->currentChannel_) return ChannelSignal::just(*me->currentChannel_);
    return me->requestSessionKeyIfNeeded()
        .flattenMap([weak](const std::string& key) -> ChannelSignal {
          auto m = weak.lock();
          if (!m) return ChannelSignal::error(KWErrorUtility::wrongSessionError());
          return m->broadcastService_.requestCurrentUserChannelWithSessionKey(key);
        })
        .map([weak](const KWTVChannel& channel) {
          if (auto m = weak.lock()) m->currentChannel_ = channel;
          return channel;
        })
        .catchError([weak](const platform::Error& e) -> ChannelSignal {
          // Another process may hold a newer token: the next read goes to the shared store.
          auto m = weak.lock();
          if (m && tv_isChannelServerError(e) && e.code() == KWTVChannelErrorTokenExpired &&
              m->sessionKeyCache_)
            m->sessionKeyCache_->clearInMemoryObjectWithOptions(m->sessionKeyCacheOpts());
          return ChannelSignal::error(e);
        });
  });
}

rx::Signal<KWTVChannel> KWBroadcastLoginManager::setUpChannelWithName(const std::string& name) {
  using ChannelSignal = rx::Signal<KWTVChannel>;
  using Lookup = std::optional<KWTVChannel>;
  KWTVChannelRegisterRequest request;
  request.name = name;
  std::weak_ptr<KWBroadcastLoginManager> weak = platform::weakSelf(this);
  return requestSessionKeyIfNeeded().flattenMap(
      [weak, request, name](const std::string& key) -> ChannelSignal {
        auto me = weak.lock();
        if (!me) return ChannelSignal::error(KWErrorUtility::wrongSessionError());
        return me->currentUserChannel()
            .map([](const KWTVChannel& c) { return Lookup(c); })
            .catchReturn(Lookup())
            .flattenMap([weak, request, name, key](const Lookup& channel) -> ChannelSignal {
              auto m = weak.lock();
              if (!m) return ChannelSignal::error(KWErrorUtility::wrongSessionError());
              if (channel) {
                return m->broadcastService_.requestChannelInfoUpdate(request, key)
                    .map([weak, name, channel](const json&) {
                      auto m2 = weak.lock();
                      KWTVChannel updated = m2 && m2->currentChannel_ ? *m2->currentChannel_ : *channel;
                      updated.name = name;
                      if (m2) m2->currentChannel_ = updated;
                      return updated;
                    });
              }
              return m->broadcastService_.requestChannelRegister(request, key)
                  .map([weak, name](const KWTVChannelRegisterReply& reply) {
                    KWTVChannel created;
                    created.channelID = reply.channelID;
                    created.name = name;
                    if (auto m2 = weak.lock()) m2->currentChannel_ = created;
                    return created;
                  });
            });
      });
}

KWModelCacheOptions KWBroadcastLoginManager::categoriesCacheOpts() const {
  KWModelCacheOptions opts;
  opts.key = "categories";
  opts.sourceSignal =
      ccmsWebService_
          .requestGETModelWithURL<KWTVStreamCategories>(KWBroadcastHosts::categoryFileURL(useTestServers()))
          .map([](const KWTVStreamCategories& categories) -> Object {
            json file;
            KWJSONAdaptor::JSONDictionaryFromModel(categories, file);
            return std::make_shared<KWTVStreamCategoriesRecord>(std::move(file));
          });
  opts.timeout = kCategoriesTimeout;
  opts.encrypt = false;
  opts.valueClasses = {"KWTVStreamCategoriesRecord"};
  return opts;
}

rx::Signal<std::optional<uint32_t>> KWBroadcastLoginManager::categoryIDFromBundleID(
    const std::string& bundleID) {
  using Category = std::optional<uint32_t>;
  if (!categoryCache_)
    categoryCache_ =
        KWModelCache::withFullDirectoryPath(KWSharedCacheLocations::tvCategoriesModelCacheDirectory());
  auto stream = c_.stream.lock();
  const std::string region = stream ? stream->region() : std::string();
  return categoryCache_->cachedOrUpdatedObjectWithOpts(categoriesCacheOpts())
      .map([bundleID, region](const Object& object) -> Category {
        auto record = std::dynamic_pointer_cast<KWTVStreamCategoriesRecord>(object);
        if (!record) return std::nullopt;
        auto categories = KWJSONAdaptor::modelOfClass<KWTVStreamCategories>(record->file());
        if (!categories) return std::nullopt;
        return categories->categoryIDFor(bundleID, region);
      })
      .catchReturn(Category());
}

rx::Signal<KWTVStreamInitReply> KWBroadcastLoginManager::streamInitWithCategoryID(
    std::optional<uint32_t> categoryID) {
  using ReplySignal = rx::Signal<KWTVStreamInitReply>;
  KWTVStreamInitRequest request;
  request.categoryID = categoryID.value_or(0);
  if (auto stream = c_.stream.lock()) request.region = stream->region();
  request.machineID = machineID();
  request.bitrate = kBitrate;
  request.resolution = kResolution;
  std::weak_ptr<KWBroadcastLoginManager> weak = platform::weakSelf(this);
  return requestSessionKeyIfNeeded().flattenMap([weak, request](const std::string& key) -> ReplySignal {
    auto me = weak.lock();
    if (!me) return ReplySignal::error(KWErrorUtility::wrongSessionError());
    return me->broadcastService_.requestStreamInit(request, key);
  });
}

json KWBroadcastLoginManager::setupInfoFromStreamInit(uint64_t userID, const KWTVStreamInitReply& reply,
                                                      bool isLandscape) {
  json replyJSON;
  KWJSONAdaptor::JSONDictionaryFromModel(reply, replyJSON);
  return {{"userID", userID}, {"streamInitReply", replyJSON}, {"isLandscape", isLandscape}};
}

json KWBroadcastLoginManager::setupInfoFromStreamInit(const KWTVStreamInitReply& reply, bool isLandscape) {
  return setupInfoFromStreamInit(currentUserID(), reply, isLandscape);
}

void KWBroadcastLoginManager::registerExtensionContext(std::weak_ptr<KWExtensionContext> context) {
  extensionContext_ = std::move(context);
}

rx::Signal<json> KWBroadcastLoginManager::streamStopWithForce(bool force) {
  using JSONSignal = rx::Signal<json>;
  KWTVStreamStopRequest request;
  request.machineID = machineID();
  request.forceKick = force ? 1 : 0;
  std::weak_ptr<KWBroadcastLoginManager> weak = platform::weakSelf(this);
  return requestSessionKeyIfNeeded().flattenMap([weak, request](const std::string& key) -> JSONSignal {
    auto me = weak.lock();
    if (!me) return JSONSignal::error(KWErrorUtility::wrongSessionError());
    return me->broadcastService_.requestStreamStopWithParams(request, key);
  });
}

}  // namespace tolvan
