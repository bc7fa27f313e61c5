#pragma once
// The streamer's side of live TV, driven by the screen-broadcast extensions:
// sign-in to the broadcast service, a valid session token (renewed through
// the refresh token), the streamer's channel, the stream category, opening a
// stream, heartbeats every 60 s, reconnecting the RTMP session after drops,
// ending a kicked or banned broadcast, and closing the stream. Main loop only.
//
// Shared with the app through the app group: the live app's session token in
// the per-user session-key cache (encrypted, fresh for 3600 s), the refresh
// token in the user's refresh-token file (encrypted), the category file in
// the "TVCategories" cache. No session token, refresh token or stream key is
// ever written to a log line.
//
// Beyond the plain life cycle: the sign-in redirect is taken only from the
// registered redirect page itself; logout deletes the stored tokens; stopping
// ends the heartbeats and never blocks; a stream reply that a newer stream or
// a stop has overtaken is dropped.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "live/KWTVChannel.h"
#include "live/KWTVWebService.h"
#include "live/broadcast/KWBroadcastCollaborators.h"
#include "live/broadcast/KWBroadcastHTTPService.h"
#include "live/broadcast/KWBroadcastModels.h"
#include "live/broadcast/KWCCMSWebService.h"
#include "live/broadcast/KWTVRefreshToken.h"
#include "platform/foundation/Lifetime.h"
#include "rx/Disposable.h"
#include "rx/Signal.h"
#include "rx/Subject.h"
#include "rx/Unit.h"
#include "util/KWModelCache.h"

namespace platform::net {
class Reachability;
}

namespace tolvan {

class KWFileManager;
class KWStream;

inline constexpr const char* kKWBroadcastErrorDomain = "com.tolvan.broadcast";

class KWBroadcastLoginManager : public std::enable_shared_from_this<KWBroadcastLoginManager> {
 public:
  static constexpr uint32_t kLiveAppID = 10042;
  static constexpr double kSessionKeyTimeout = 3600;
  static constexpr double kCategoriesTimeout = 3600;
  static constexpr auto kHeartbeatInterval = std::chrono::seconds(60);
  static constexpr auto kRTMPRetryDelay = std::chrono::seconds(5);
  static constexpr uint32_t kBitrate = 1500;
  static constexpr uint32_t kResolution = 480;

  // What the extension and its process supply. Weak ones may vanish: calls to
  // a vanished one do nothing.
  struct Collaborators {
    std::weak_ptr<KWStream> stream;  // current user and region
    std::function<void(uint64_t userID)> setUpSessionWithUserID;
    std::weak_ptr<KWFileManager> fileManager;
    std::weak_ptr<LFScreenLiveSampleSession> liveSession;
    std::shared_ptr<KWLogger> logger;
    std::weak_ptr<KWServiceInfoUpdater> serviceInfoUpdater;
    std::function<bool()> useTestServers;                       // the internal settings' switch when empty
    std::function<std::string()> deviceToken;                   // the machine id
    std::function<int64_t()> themeType;                         // 0 dark
    std::shared_ptr<platform::net::Reachability> reachability;  // the shared monitor when null
  };

  static std::shared_ptr<KWBroadcastLoginManager> create(Collaborators collaborators);
  explicit KWBroadcastLoginManager(Collaborators collaborators);
  ~KWBroadcastLoginManager();

  // --- Session and sign-in ---------------------------------------------------
  // The stored session token while written less than 3600 s ago.
  std::optional<std::string> sessionKey();
  std::shared_ptr<KWTVRefreshToken> refreshToken();
  // Keeps the token and writes its encrypted form to the user's file.
  void setRefreshToken(std::shared_ptr<KWTVRefreshToken> token);
  std::optional<std::string> ssoToken();
  bool hasValidSession();
  // The sign-in page with app id 10042, the percent-encoded redirect and the theme.
  std::string loginURL();
  std::string redirectURL();
  // The "session_key" of a URL the sign-in redirected to; none unless the URL
  // is the registered redirect page itself (scheme, host, port and path).
  std::optional<std::string> sessionKeyFromRedirectURL(const std::string& url);
  rx::Signal<rx::Unit> setUpSessionKey(const std::string& sessionKey);
  rx::Signal<std::string> requestSessionKeyIfNeeded();
  void cleanUpAfterSessionChange();
  // Deletes the cookies and the stored session and refresh tokens of the
  // current user, then forgets what memory holds.
  void logout();

  // --- Channel, category and stream ----------------------------------------
  rx::Signal<KWTVChannel> currentUserChannel();
  rx::Signal<KWTVChannel> setUpChannelWithName(const std::string& name);
  // None when neither the app nor the region has a category, or on any error.
  rx::Signal<std::optional<uint32_t>> categoryIDFromBundleID(const std::string& bundleID);
  rx::Signal<KWTVStreamInitReply> streamInitWithCategoryID(std::optional<uint32_t> categoryID);
  // {"userID", "streamInitReply", "isLandscape"}.
  static nlohmann::json setupInfoFromStreamInit(uint64_t userID, const KWTVStreamInitReply& reply,
                                                bool isLandscape);
  nlohmann::json setupInfoFromStreamInit(const KWTVStreamInitReply& reply, bool isLandscape);
  void registerExtensionContext(std::weak_ptr<KWExtensionContext> context);
  // Stores the stream and starts the reconnection pipeline and the heartbeats.
  void registerFirstStreamInitReply(const KWTVStreamInitReply& reply, uint32_t bitrate, uint32_t resolution);
  void pauseBroadcast();
  void resumeBroadcast();
  // Pauses the session for good, ends the heartbeats and pending reconnects,
  // and sends the stop. The request goes out at once; the returned signal
  // replays its outcome to whoever wants to wait for it.
  rx::Signal<nlohmann::json> stopBroadcast();
  rx::Signal<nlohmann::json> streamStopWithForce(bool force);

  const std::optional<KWTVChannel>& currentChannel() const { return currentChannel_; }
  const std::optional<KWTVStreamInitReply>& streamInitReply() const { return streamInitReply_; }
  bool isHeartbeatRunning() const { return heartbeatTimer_.isActive(); }
  rx::Signal<rx::Unit> didResumeBroadcast() const { return didResumeBroadcast_.signal(); }

 private:
  bool useTestServers() const;
  uint64_t currentUserID() const;
  std::shared_ptr<KWModelCache> sessionKeyCache();
  KWModelCacheOptions sessionKeyCacheOpts() const;
  KWModelCacheOptions categoriesCacheOpts() const;
  rx::Signal<rx::Unit> storeSessionKey(const std::string& key);
  void log(const std::string& line) const;
  std::string machineID() const;

  void setUpLiveSessionPipeline();
  void startHeartbeat();
  void heartbeatTick();
  void updateServiceInfoWithHeartbeat(const KWTVHeartbeatReply& reply);
  void checkStreamAfterDisconnection();
  void handleVerifyReply(const KWTVStreamVerifyReply& reply, uint64_t generation);
  void scheduleLifeCycleRetryOnReachable();

  Collaborators c_;
  KWBroadcastHTTPService broadcastService_;
  KWTVWebService tvWebService_;
  KWCCMSWebService ccmsWebService_;
  std::shared_ptr<platform::net::Reachability> reachability_;
  std::shared_ptr<KWModelCache> sessionKeyCache_;
  uint64_t sessionKeyCacheUser_ = 0;
  std::shared_ptr<KWModelCache> categoryCache_;
  std::shared_ptr<KWTVRefreshToken> refreshToken_;
  bool refreshTokenLoaded_ = false;
  std::optional<KWTVChannel> currentChannel_;
  std::optional<KWTVStreamInitReply> streamInitReply_;
  uint32_t bitrate_ = 0;
  uint32_t resolution_ = 0;
  std::weak_ptr<KWExtensionContext> extensionContext_;
  rx::Subject<rx::Unit> didResumeBroadcast_;
  // Bumped by every registered stream, re-initialised stream and stop: a
  // reply sent for an older generation is dropped.
  uint64_t streamGeneration_ = 0;
  bool stopped_ = false;
  rx::Subscription heartbeatTimer_;
  // The reconnection pipeline of the registered stream; a new registration
  // replaces it, so one disconnection is checked once.
  rx::Subscription livePipeline_;
  rx::CompositeDisposable pending_;  // reconnect timers, the reachability wait
  platform::Lifetime lifetime_;      // subscriptions that end with the manager
};

}  // namespace tolvan
