/*
 * Fetches the streamer's account with the broadcast session key and keeps it as an archived JSON
 * record in a model cache. userInfoCacheOpts describes the entry: its key, its age limit and the
 * signal that fetches a new one. currentUser only peeks with these options, while
 * requestUserInfoIfNeeded lets the cache choose between the stored record and the fetch; both
 * unwrap the record the same way. The options are rebuilt at each call, so a change of user or
 * environment counts from the next call on.
 */
#include "live/broadcast/KWBroadcastUserManager.h"

#include <nlohmann/json.hpp>

#include "live/KWTVHosts.h"
#include "live/broadcast/KWBroadcastLoginManager.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "util/KWErrorUtility.h"
#include "util/KWFileManager.h"
#include "util/KWStream.h"
#include "webapi/KWJSONAdaptor.h"

namespace tolvan {

namespace {

using nlohmann::json;
using Object = KWModelCacheOptions::Object;

// The account as the cache stores it: its JSON form.
class KWBroadcastAccountRecord : public platform::Archivable {
 public:
  explicit KWBroadcastAccountRecord(json user) : user_(std::move(user)) {}
  // A missing "user" becomes null JSON instead of failing the decode; whether it is an account is
  // settled in user().
  explicit KWBroadcastAccountRecord(platform::KeyedUnarchiver& coder)
      : user_(coder.decodeJSON("user").value_or(json())) {}
  std::string archiveClassName() const override { return "KWBroadcastAccountRecord"; }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override { coder.encodeJSON(user_, "user"); }
  // Maps the JSON at each call, so a stored record that no longer fits the model reads as no
  // account.
  std::optional<KWTVUser> user() const {
    auto user = KWJSONAdaptor::modelOfClass<KWTVUser>(user_);
    return user ? std::optional<KWTVUser>(*user) : std::nullopt;
  }

 private:
  json user_;
};

// The function-local static makes registration happen once, however many managers are created.
void broadcastUserManagerRegisterClasses() {
  static const bool registered =
      platform::registerArchivable<KWBroadcastAccountRecord>("KWBroadcastAccountRecord");
  (void)registered;
}

}  // namespace

// The web service is built from the member useTestServers_, since the parameter has been moved
// from by then. This relies on useTestServers_ being declared before tvWebService_ in the class.
KWBroadcastUserManager::KWBroadcastUserManager(std::weak_ptr<KWStream> stream,
                                               std::weak_ptr<KWFileManager> fileManager,
                                               std::shared_ptr<KWBroadcastLoginManager> loginManager,
                                               std::function<bool()> useTestServers)
    : stream_(std::move(stream)),
      fileManager_(std::move(fileManager)),
      loginManager_(std::move(loginManager)),
      useTestServers_(std::move(useTestServers)),
      tvWebService_(useTestServers_) {
  broadcastUserManagerRegisterClasses();
}

// Without a callback the global setting of KWTVHosts decides.
bool KWBroadcastUserManager::useTestServers() const {
  return useTestServers_ ? useTestServers_() : KWTVHosts::useTestServers();
}

// Created on first use and then kept, so the file manager is needed only once. If it is gone
// before that, the result is null and the next call tries again.
std::shared_ptr<KWModelCache> KWBroadcastUserManager::userInfoCache() {
  if (!userInfoCache_) {
    auto fm = fileManager_.lock();
    if (!fm) return nullptr;
    userInfoCache_ = KWModelCache::withFullDirectoryPath(fm->rootCachePath() / "broadcast_account_info");
  }
  return userInfoCache_;
}

KWModelCacheOptions KWBroadcastUserManager::userInfoCacheOpts() const {
  auto stream = stream_.lock();
  // Without a stream the user counts as 0, giving a key such as "0_1" on the test servers.
  const uint64_t user = stream ? stream->currentUserID() : 0;
  KWModelCacheOptions opts;
  opts.key = std::to_string(user) + "_" + (useTestServers() ? "1" : "0");
  auto login = loginManager_;
  // A copy for the lambda, so the fetch does not refer to this manager and may outlive it.
  KWTVWebService web = tvWebService_;
  opts.sourceSignal =
      login->requestSessionKeyIfNeeded()
          .flattenMap([web](const std::string& key) { return web.requestAccountInfoWithSessionKey(key); })
          .flattenMap([](const std::optional<KWTVUser>& user) -> rx::Signal<Object> {
            // An answer without an account becomes an error, so no empty record is stored over a
            // good one.
            if (!user) return rx::Signal<Object>::error(KWErrorUtility::wrongResultError());
            json stored;
            KWJSONAdaptor::JSONDictionaryFromModel(*user, stored);
            return rx::Signal<Object>::just(std::make_shared<KWBroadcastAccountRecord>(stored));
          });
  opts.timeout = kAccountTimeout;
  opts.encrypt = false;
  // Must stay equal to the name used in archiveClassName and in the registration.
  opts.valueClasses = {"KWBroadcastAccountRecord"};
  return opts;
}

std::optional<KWTVUser> KWBroadcastUserManager::currentUser() {
  auto cache = userInfoCache();
  if (!cache) return std::nullopt;
  auto record =
      std::dynamic_pointer_cast<KWBroadcastAccountRecord>(cache->peekValueWithOptions(userInfoCacheOpts()));
  return record ? record->user() : std::nullopt;
}

rx::Signal<KWTVUser> KWBroadcastUserManager::requestUserInfoIfNeeded() {
  auto cache = userInfoCache();
  if (!cache) return rx::Signal<KWTVUser>::error(KWErrorUtility::wrongSessionError());
  return cache->cachedOrUpdatedObjectWithOpts(userInfoCacheOpts())
      .flattenMap([](const Object& object) -> rx::Signal<KWTVUser> {
        // A null object or one of another class gives a null record, which ends below as a
        // wrong-result error.
        auto record = std::dynamic_pointer_cast<KWBroadcastAccountRecord>(object);
        auto user = record ? record->user() : std::nullopt;
        if (!user) return rx::Signal<KWTVUser>::error(KWErrorUtility::wrongResultError());
        return rx::Signal<KWTVUser>::just(*user);
      });
}

}  // namespace tolvan
