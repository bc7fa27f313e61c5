#pragma once
// The streamer's live account (the live web API's account of the broadcast
// session), cached per user and environment in "broadcast_account_info"
// under the root cache folder for 300 s (key "<uid>_<0 live | 1 test>", not
// encrypted). Created by the broadcast extensions.

#include <memory>
#include <optional>

#include "live/KWTVChannel.h"
#include "live/KWTVWebService.h"
#include "rx/Signal.h"
#include "util/KWModelCache.h"

namespace tolvan {

class KWBroadcastLoginManager;
class KWFileManager;
class KWStream;

class KWBroadcastUserManager {
 public:
  static constexpr double kAccountTimeout = 300;

  KWBroadcastUserManager(std::weak_ptr<KWStream> stream, std::weak_ptr<KWFileManager> fileManager,
                         std::shared_ptr<KWBroadcastLoginManager> loginManager,
                         std::function<bool()> useTestServers = {});

  // The cached account whatever its age, or none.
  std::optional<KWTVUser> currentUser();
  // The cached account while younger than 300 s, else a fresh one (stored);
  // when the fetch fails, the stale cached one, else the error (wrong session
  // without a usable broadcast session).
  rx::Signal<KWTVUser> requestUserInfoIfNeeded();

  KWModelCacheOptions userInfoCacheOpts() const;

 private:
  bool useTestServers() const;
  std::shared_ptr<KWModelCache> userInfoCache();

  std::weak_ptr<KWStream> stream_;
  std::weak_ptr<KWFileManager> fileManager_;
  std::shared_ptr<KWBroadcastLoginManager> loginManager_;
  std::function<bool()> useTestServers_;
  KWTVWebService tvWebService_;
  std::shared_ptr<KWModelCache> userInfoCache_;
};

}  // namespace tolvan
