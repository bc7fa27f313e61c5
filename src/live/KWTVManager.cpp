/*
 * Fetches channels, streams, follows and recommendations for the live features and passes the
 * results on to listeners. A request normally runs through withSessionKey, which gets the session
 * key first and then calls the shared web service. Fetched channels refresh the current channel if
 * it is the same one, and polling also announces them on a hot subject. Callbacks that need the
 * manager hold it weakly, so work in flight does not keep it alive and each must cope with its
 * absence. Cache names and sharing keys carry the server environment, so test and live data stay
 * apart.
 */
#include "live/KWTVManager.h"

#include <nlohmann/json.hpp>

#include "hub/KWClientStream.h"
#include "live/KWTVChatNetworkClient.h"
#include "live/KWTVError.h"
#include "live/KWTVHosts.h"
#include "live/KWTVManagerServices.h"
#include "live/KWTVManagerWebCall.h"
#include "platform/foundation/DebugChecks.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/net/Reachability.h"
#include "rx/Notifications.h"
#include "util/KWErrorUtility.h"
#include "util/KWFileManager.h"
#include "util/KWSignalAdditions.h"
#include "util/ui/KWReachabilitySignals.h"

namespace tolvan {

namespace {

constexpr const char* kVideoPlayingNotification = "KWVideoPlayingNotification";
constexpr const char* kVideoPlayingKey = "KWVideoPlayingNotificationKey";

}  // namespace

void registerLiveCachedModels();

KWTVManager::KWTVManager(KWClientStream& stream, std::shared_ptr<KWTVManagerServices> services)
    : KWManager(stream, "KWTVManager"), services_(std::move(services)) {
  // Where the check does not stop the program, useTestServers, webService and sessionKey each
  // still cope with null services: the global switch decides the servers and there is no session
  // key.
  TOLVAN_DEBUG_CHECK(services_, "the live manager is made with its services");
  reachability_ = platform::net::Reachability::shared();
  // Registered in the constructor, so it is done before any method of this manager can read an
  // archived list back.
  KWTVChannelRecommendationList::registerClass();
  registerLiveCachedModels();
  // Full-screen players elsewhere in the app announce themselves here.
  rx::notifications(kVideoPlayingNotification)
      .subscribe(lifetime_, [subject = foreignContentPlaying_](const platform::Notification& note) {
        auto it = note.userInfo().find(kVideoPlayingKey);
        // A notification without a boolean under this key is ignored, so listeners see neither a
        // start nor a stop.
        if (it != note.userInfo().end() && it->is_boolean()) subject.sendNext(it->get<bool>());
      });
}

KWTVManager::~KWTVManager() {
  // Subscribers may outlive the manager; completing these subjects tells them that no more values
  // will come.
  didAddMessageForCurrentRoom_.sendCompleted();
  didAddOwnMessageForCurrentRoom_.sendCompleted();
  didUpdateTVChannel_.sendCompleted();
  didUpdateChannelFollow_.sendCompleted();
  foreignContentPlaying_.sendCompleted();
  didUpdateSubscriptionInfo_.sendCompleted();
}

void KWTVManager::streamDidLoadAllManagers() {
  fetchGiftInfoMap();
  setupSubscriptionAlertMap();
}

void KWTVManager::willLogout() {
  KWManager::willLogout();
  disconnectChat();
}

void KWTVManager::didBecomeActive(Application*) {
  // Feeds the polls set up by setupPollingForChannelID, which fetch again on this value.
  didBecomeActive_.sendNext(rx::Unit());
}

bool KWTVManager::useTestServers() const {
  return services_ ? services_->useTestServers() : KWTVHosts::useTestServers();
}

std::string KWTVManager::devSuffixed(std::string path) const {
  return useTestServers() ? path + ".dev" : path;
}

std::string KWTVManager::region() const {
  return stream().region();
}

std::string KWTVManager::shareURLForChannel(uint64_t channelID) const {
  return KWTVHosts::webBaseURL(useTestServers()) + "/" + std::to_string(channelID);
}

const std::vector<uint32_t>& KWTVManager::TVChatRoomUsernameColorForTheme(uint32_t themeType) {
  static const std::vector<uint32_t> dark = {0xCC0000, 0xEF3FA2, 0xFF9900, 0xFFFF00, 0xB6CC00,
                                             0x5FA528, 0x55D8E0, 0x3098FF, 0x2D5EFF, 0x8561FC};
  static const std::vector<uint32_t> light = {0xEA2727, 0xFF00A2, 0xFE6600, 0xFF3737, 0x37B531,
                                              0x0AB2CB, 0x14C0C6, 0x007AF3, 0x305AE4, 0x7B39F3};
  // The result is a reference, so the empty answer for an unknown theme type must be static as
  // well.
  static const std::vector<uint32_t> none;
  return themeType == 0 ? dark : themeType == 1 ? light : none;
}

const std::shared_ptr<KWTVWebService>& KWTVManager::webService() {
  // Made on first use and then kept, so all requests go through one web service.
  if (!webService_) {
    // The switch is read at every request, through the services as they are then.
    std::function<bool()> useTestServers;
    // The lambda shares ownership of the services rather than pointing at the manager, so a web
    // service that outlives the manager can still read the switch.
    if (services_) useTestServers = [services = services_] { return services->useTestServers(); };
    webService_ = std::make_shared<KWTVWebService>(std::move(useTestServers));
  }
  return webService_;
}

rx::Signal<KWTVSessionKey> KWTVManager::sessionKey() {
  if (!services_) return rx::Signal<KWTVSessionKey>::just(std::nullopt);
  // defer asks for the key anew at each subscription, so a signal kept across a session change
  // does not replay an old key.
  return rx::Signal<KWTVSessionKey>::defer([services = services_] {
    // An empty key becomes none, take(1) ends the signal after the first key, and an error becomes
    // none. Callers therefore go on without a key instead of failing.
    return services->sessionKeyForAppID(liveAppID)
        .map([](const std::string& key) { return key.empty() ? KWTVSessionKey() : KWTVSessionKey(key); })
        .take(1)
        .catchReturn(std::nullopt);
  });
}

rx::Signal<std::string> KWTVManager::channelThumbnailForID(uint64_t channelID) {
  // Goes through channelInfoForID, so a thumbnail request joins a channel fetch already in flight
  // and refreshes the current channel too.
  return channelInfoForID(channelID).map([](const KWTVChannel& channel) { return channel.thumbnail; });
}

rx::Signal<KWTVChannel> KWTVManager::channelInfoForID(uint64_t channelID) {
  auto weak = platform::weakSelf(this);
  auto fetch = withSessionKey([channelID](KWTVWebService& web, const KWTVSessionKey& key) {
    return web.requestTVChannelInfoWithChannelID(channelID, key);
  });
  // The refresh sits inside the shared work, ahead of the subscribers, so they find
  // currentChannel_ already updated when their value arrives.
  auto work = fetch.doNext([weak](const KWTVChannel& channel) {
    if (auto self = weak.lock()) self->updateCurrentChannelIfNeeded(channel);
  });
  // Channel 42 gives "KWTVManager.channelInfo.1.42" on the test servers and
  // "KWTVManager.channelInfo.0.42" on the live ones, so a fetch begun before a switch is not
  // shared after it.
  const std::string key = std::string("KWTVManager.channelInfo.") + (useTestServers() ? "1" : "0") + "." +
                          std::to_string(channelID);
  return kw_performSideEffect(work, key);
}

rx::Signal<std::optional<KWTVChannel>> KWTVManager::channelInfoForAlias(
    const std::optional<std::string>& alias) {
  auto weak = platform::weakSelf(this);
  using Result = std::optional<KWTVChannel>;
  return withSessionKey([alias](KWTVWebService& web, const KWTVSessionKey& key) {
           return web.requestTVChannelInfoWithAlias(alias, key);
         })
      .doNext([weak](const Result& channel) {
        auto self = weak.lock();
        // An alias may match no channel; the empty result still reaches the subscriber but leaves
        // the current channel alone.
        if (self && channel) self->updateCurrentChannelIfNeeded(*channel);
      });
}

void KWTVManager::updateCurrentChannelIfNeeded(const KWTVChannel& channel) {
  // The id must match: a late reply for a channel the viewer has left must not replace the one now
  // shown.
  if (currentChannel_ && currentChannel_->channelID == channel.channelID) currentChannel_ = channel;
}

rx::Signal<KWTVChannel> KWTVManager::didUpdateTVChannel() {
  return didUpdateTVChannel_.signal();
}

rx::Signal<KWTVChannel> KWTVManager::didUpdateTVChannelWithID(uint64_t channelID) {
  return didUpdateTVChannel_.signal().filter(
      [channelID](const KWTVChannel& channel) { return channel.channelID == channelID; });
}

rx::Signal<nlohmann::json> KWTVManager::follow(bool follow, uint64_t channelID) {
  auto weak = platform::weakSelf(this);
  return withSessionKey([follow, channelID](KWTVWebService& web, const KWTVSessionKey& key) {
           return follow ? web.requestFollowWithChannelID(channelID, key)
                         : web.requestUnFollowWithChannelID(channelID, key);
         })
      .doNext([weak, follow, channelID](const nlohmann::json&) {
        // Runs only when the request delivers a value, so a failed request announces nothing. The
        // map holds one entry, such as {42: true} after following channel 42.
        if (auto self = weak.lock()) self->didUpdateChannelFollow_.sendNext({{channelID, follow}});
      });
}

rx::Signal<std::map<uint64_t, bool>> KWTVManager::didUpdateChannelFollow() {
  return didUpdateChannelFollow_.signal();
}

void KWTVManager::setupPollingForChannelID(uint64_t channelID, const rx::Signal<rx::Unit>& until,
                                           const rx::Signal<rx::Unit>& otherSources) {
  auto weak = platform::weakSelf(this);
  auto toUnit = [](bool) { return rx::Unit(); };
  // The four sources are merged before takeUntil, so `until` stops them together. It cuts off the
  // triggers, not the fetches: one already in flight can still deliver its channel afterwards.
  rx::Signal<rx::Unit> triggers = rx::interval(std::chrono::seconds(static_cast<int>(kPollingInterval)), true)
                                      .merge(didReachNetwork(reachability_).map(toUnit))
                                      .merge(otherSources)
                                      .merge(didBecomeActive_.signal())
                                      .takeUntil(until);
  triggers
      .flattenMap([weak, channelID](const rx::Unit&) {
        auto self = weak.lock();
        if (!self) return rx::Signal<KWTVChannel>::empty();
        // A failed poll is dropped: the next trigger tries again.
        return self->channelInfoForID(channelID).catchTo(rx::Signal<KWTVChannel>::empty());
      })
      .subscribe(lifetime_, [weak](const KWTVChannel& channel) {
        if (auto self = weak.lock()) self->didUpdateTVChannel_.sendNext(channel);
      });
}

rx::Signal<KWTVChannelStreams> KWTVManager::tvChannelStreamWithChannelID(uint64_t channelID) {
  return withSessionKey([channelID](KWTVWebService& web, const KWTVSessionKey& key) {
           return web.requestTVChannelStreamsWithChannelID(channelID, key);
         })
      .catchError([channelID](const platform::Error& error) {
        // Both tests are needed: the code has this meaning only for a channel server error, and
        // the same number from another source must stay an error.
        if (tv_isChannelServerError(error) && error.code() == KWTVChannelErrorNotStreaming)
          return rx::Signal<KWTVChannelStreams>::just(KWTVChannelStreams::emptyWithChannelID(channelID));
        return rx::Signal<KWTVChannelStreams>::error(error);
      });
}

bool KWTVManager::isOnWiFi() const {
  // Without a reachability object the answer is false, so streams are then chosen as for a
  // connection other than Wi-Fi.
  return reachability_ && reachability_->status() == platform::net::NetworkStatus::ReachableViaWiFi;
}

std::optional<KWTVChannelStreamInfo> KWTVManager::optimalStreamFromStreams(
    const KWTVChannelStreams& streams) const {
  // The network is looked at on each call, so the same streams can give another choice once Wi-Fi
  // comes or goes.
  return streamChoice_.optimalStreamFromStreams(streams, isOnWiFi());
}

std::vector<KWTVChannelStreamInfo> KWTVManager::choosableStreamsFromStreams(
    const KWTVChannelStreams& streams) const {
  return streamChoice_.choosableStreamsFromStreams(streams);
}

std::optional<KWTVChannelStreamInfo> KWTVManager::optimalVODStreamFromStreamList(
    const std::vector<KWTVChannelStreamInfo>& streams) const {
  return streamChoice_.optimalVODStreamFromStreamList(streams, isOnWiFi());
}

std::string KWTVManager::channelRecommendationCachePathForChannelID(uint64_t channelID) const {
  // Channel 42 is stored under a name ending in "channelrecommendation.dev.42" on the test servers
  // and "channelrecommendation.42" on the live ones. Changing the format orphans the lists already
  // saved.
  return std::string(useTestServers() ? "com.tolvan.quorvalen.tvmanager.channelrecommendation.dev."
                                      : "com.tolvan.quorvalen.tvmanager.channelrecommendation.") +
         std::to_string(channelID);
}

rx::Signal<std::shared_ptr<KWTVChannelRecommendationList>>
KWTVManager::initialChannelRecommendationForChannelID(uint64_t channelID) {
  using ListPtr = std::shared_ptr<KWTVChannelRecommendationList>;
  auto weak = platform::weakSelf(this);
  // Runs in three steps: fetch the recommended ids, load the channels of a first batch of up to
  // 20, then save the list. The rest of the ids stay in the list for later batches.
  return webService()
      ->requestRecommendedChannelIDArrForChannelID(channelID)
      .flattenMap([weak, channelID](const std::vector<uint64_t>& ids) {
        auto self = weak.lock();
        // With the manager gone the channels cannot be loaded, so the signal fails rather than
        // completing without a list.
        if (!self) return rx::Signal<ListPtr>::error(KWErrorUtility::nilResultError());
        auto list = std::make_shared<KWTVChannelRecommendationList>(channelID, ids);
        return self->channelArrWithIDArr(list->nextBatchChannelIDUpTo(kRecommendationBatch), false)
            .map([list](const std::vector<KWTVChannel>& channels) {
              // The list that gave out the batch also takes in its channels; both lambdas share
              // the one object, which is then the signal's value.
              list->mergeChannelArr(channels);
              return list;
            });
      })
      .doNext([weak, channelID](const ListPtr& list) {
        auto self = weak.lock();
        // Saving is a side effect: without a file store, or when archiving gives no data, the
        // subscriber still receives the list and nothing is written.
        if (!self || !list || !self->stream().managerFile()) return;
        auto data = platform::KeyedArchiver::archivedDataWithRootObject(*list);
        if (data)
          self->stream().managerFile()->writeToRoot(
              self->channelRecommendationCachePathForChannelID(channelID),
              platform::Bytes(data->begin(), data->end()));
      });
}

std::shared_ptr<KWTVChannelRecommendationList> KWTVManager::cachedChannelRecommendationForChannelID(
    uint64_t channelID) {
  auto files = stream().managerFile();
  // No file store, no saved file and unreadable data all give null, so a caller can treat each as
  // "nothing cached" and fetch instead.
  if (!files) return nullptr;
  auto data = files->loadFromRoot(channelRecommendationCachePathForChannelID(channelID));
  if (!data) return nullptr;
  auto list = platform::KeyedUnarchiver::unarchivedObjectOfClassFromData<KWTVChannelRecommendationList>(
      *data, KWTVChannelRecommendationList::kClassName);
  return list ? *list : nullptr;
}

rx::Signal<std::vector<KWTVChannel>> KWTVManager::channelArrWithIDArr(const std::vector<uint64_t>& ids,
                                                                      bool requireLogin) {
  // Without requireLogin the key is a ready-made none, so the services are not asked and the
  // request goes out as a guest's.
  auto key = requireLogin ? sessionKey() : rx::Signal<KWTVSessionKey>::just(std::nullopt);
  return withSessionKey(key, [ids](KWTVWebService& web, const KWTVSessionKey& sessionKey) {
    return web.requestChannelArrWithIDArr(ids, sessionKey);
  });
}

}  // namespace tolvan
