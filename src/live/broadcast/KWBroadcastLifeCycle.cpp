// The broadcasting step of the broadcast login: heartbeats, the RTMP
// reconnection pipeline, pause, resume and stop.
#include <nlohmann/json.hpp>

#include "live/broadcast/KWBroadcastLoginManager.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/net/Reachability.h"
#include "rx/Scheduler.h"
#include "util/KWErrorUtility.h"
#include "util/KWLog.h"
#include "util/KWStream.h"
#include "util/PhraseLookup.h"

namespace tolvan {

namespace {

using nlohmann::json;

std::string describe(const platform::Error& e) {
  return e.describe();
}

// The process's own log (never the extension's logger).
void systemLog(const void* self, std::string_view message) {
  KWLog::KWLogInfoSelf(KWLogSource::instance("KWBroadcastLoginManager", self), "setUpLiveSessionPipeline",
                       KWLogLevelInfo, message);
}

std::string seconds(const std::optional<platform::WallTime>& t) {
  if (!t) return "(none)";
  return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(t->time_since_epoch()).count());
}

}  // namespace

void KWBroadcastLoginManager::registerFirstStreamInitReply(const KWTVStreamInitReply& reply, uint32_t bitrate,
                                                           uint32_t resolution) {
  streamInitReply_ = reply;
  bitrate_ = bitrate;
  resolution_ = resolution;
  stopped_ = false;
  ++streamGeneration_;
  setUpLiveSessionPipeline();
  startHeartbeat();
}

void KWBroadcastLoginManager::pauseBroadcast() {
  if (auto session = c_.liveSession.lock()) session->setStreamState(LFStreamStatePaused);
}

void KWBroadcastLoginManager::resumeBroadcast() {
  if (stopped_) return;  // a stopped broadcast stays stopped
  if (auto session = c_.liveSession.lock()) session->setStreamState(LFStreamStateRunning);
  didResumeBroadcast_.sendNext(rx::Unit());
}

rx::Signal<json> KWBroadcastLoginManager::stopBroadcast() {
  if (auto session = c_.liveSession.lock()) session->setStreamState(LFStreamStatePaused);
  stopped_ = true;
  ++streamGeneration_;  // replies still under way belong to the stream that ended
  heartbeatTimer_.dispose();
  pending_.dispose();
  pending_ = rx::CompositeDisposable();
  // Sent now and shared: the caller may wait for the outcome off the main
  // loop, but nothing here blocks.
  return streamStopWithForce(false).replay();
}

// --- heartbeats ----------------------------------------------------------------------

void KWBroadcastLoginManager::startHeartbeat() {
  std::weak_ptr<KWBroadcastLoginManager> weak = platform::weakSelf(this);
  heartbeatTimer_ = rx::Subscription(
      rx::Scheduler::main().scheduleRepeating(platform::Duration::zero(), kHeartbeatInterval, [weak] {
        if (auto me = weak.lock()) me->heartbeatTick();
      }));
}

void KWBroadcastLoginManager::heartbeatTick() {
  std::weak_ptr<KWBroadcastLoginManager> weak = platform::weakSelf(this);
  // Ticks do not wait for each other: each runs its own request.
  requestSessionKeyIfNeeded()
      .flattenMap([weak](const std::string& key) -> rx::Signal<KWTVHeartbeatReply> {
        auto me = weak.lock();
        if (!me) return rx::Signal<KWTVHeartbeatReply>::error(KWErrorUtility::wrongSessionError());
        return me->broadcastService_.requestHeartbeatWithSessionKey(key);
      })
      .subscribe(
          lifetime_,
          [weak](const KWTVHeartbeatReply& reply) {
            auto me = weak.lock();
            if (!me) return;
            me->log("heartbeat: update_time " + seconds(reply.updateTime) + ", viewers " +
                    std::to_string(reply.viewersCount));
            if (reply.sessionKey) {
              // A new token replaces the stored one and starts its 3600 s anew.
              me->storeSessionKey(*reply.sessionKey).subscribe(me->lifetime_, [](const rx::Unit&) {});
              return;
            }
            me->updateServiceInfoWithHeartbeat(reply);
          },
          [weak](const platform::Error& e) {
            if (auto me = weak.lock()) me->log("heartbeat Error: " + describe(e));
          });
}

void KWBroadcastLoginManager::updateServiceInfoWithHeartbeat(const KWTVHeartbeatReply& reply) {
  std::weak_ptr<KWBroadcastLoginManager> weak = platform::weakSelf(this);
  const uint32_t viewers = reply.viewersCount;
  currentUserChannel().subscribe(
      lifetime_,
      [weak, viewers](const KWTVChannel& channel) {
        auto me = weak.lock();
        if (!me) return;
        auto updater = me->c_.serviceInfoUpdater.lock();
        if (!updater) return;
        updater->updateServiceInfo({{"tolvanLive",
                                     {{"channelID", channel.channelID},
                                      {"numberOfViewers", viewers},
                                      {"profilePic", channel.profilePic},
                                      {"uid", me->currentUserID()}}}});
      },
      [weak](const platform::Error& e) {
        if (auto me = weak.lock()) me->log("heartbeat Error: " + describe(e));
      });
}

// --- RTMP reconnection -----------------------------------------------------------------

void KWBroadcastLoginManager::setUpLiveSessionPipeline() {
  std::weak_ptr<KWBroadcastLoginManager> weak = platform::weakSelf(this);
  auto session = c_.liveSession.lock();
  rx::Signal<rx::Unit> disconnections = rx::Signal<rx::Unit>::empty();
  if (session) {
    disconnections = session->stateChanges()
                         .distinctUntilChanged()
                         .filter([weak](uint64_t state) {
                           auto me = weak.lock();
                           if (!me) return false;
                           switch (state) {
                             case LFLiveStateDisconnected:
                               me->log("rtmp: disconnected");
                               return true;
                             case LFLiveStateConnecting:
                               me->log("rtmp: connecting");
                               return false;
                             case LFLiveStateConnected:
                               me->log("rtmp: connected");
                               return false;
                             default:
                               return false;
                           }
                         })
                         .mapToUnit();
  }
  livePipeline_ = disconnections.merge(didResumeBroadcast_.signal()).subscribe([weak](const rx::Unit&) {
    if (auto me = weak.lock()) me->checkStreamAfterDisconnection();
  });
}

void KWBroadcastLoginManager::checkStreamAfterDisconnection() {
  auto session = c_.liveSession.lock();
  if (!session || stopped_) return;
  if (session->streamState() == LFStreamStatePaused) {
    systemLog(this, "Not reconnecting as stream is paused");
    return;
  }
  if (session->state() != LFLiveStateDisconnected) {
    systemLog(this, "Not reconnecting as stream is not disconnected");
    return;
  }
  if (!streamInitReply_) return;
  const uint64_t generation = streamGeneration_;
  const std::string streamKey = streamInitReply_->streamKey;
  std::weak_ptr<KWBroadcastLoginManager> weak = platform::weakSelf(this);
  requestSessionKeyIfNeeded()
      .flattenMap([weak, streamKey](const std::string& key) -> rx::Signal<KWTVStreamVerifyReply> {
        auto me = weak.lock();
        if (!me) return rx::Signal<KWTVStreamVerifyReply>::error(KWErrorUtility::wrongSessionError());
        return me->broadcastService_.requestStreamVerifyWithSessionKey(key, streamKey);
      })
      .subscribe(
          lifetime_,
          [weak, generation](const KWTVStreamVerifyReply& reply) {
            if (auto me = weak.lock()) me->handleVerifyReply(reply, generation);
          },
          [weak, generation](const platform::Error& e) {
            auto me = weak.lock();
            if (!me || generation != me->streamGeneration_) return;
            me->log("stream_verify Error: " + describe(e));
            me->scheduleLifeCycleRetryOnReachable();
          });
}

void KWBroadcastLoginManager::handleVerifyReply(const KWTVStreamVerifyReply& reply, uint64_t generation) {
  log("stream_verify: status " + std::to_string(static_cast<int32_t>(reply.status)));
  // A reply about a stream that has since been replaced or stopped is stale.
  if (generation != streamGeneration_ || stopped_ || !streamInitReply_) return;
  std::weak_ptr<KWBroadcastLoginManager> weak = platform::weakSelf(this);
  switch (reply.status) {
    case KWTVStreamStatusStreaming:
    case KWTVStreamStatusUnupdated:
    case KWTVStreamStatusDisconnected: {
      pending_.add(rx::Scheduler::main().scheduleAfter(kRTMPRetryDelay, [weak, generation] {
        auto me = weak.lock();
        if (!me || generation != me->streamGeneration_ || me->stopped_ || !me->streamInitReply_) return;
        me->log("retrying rtmp...");
        auto session = me->c_.liveSession.lock();
        auto url = me->streamInitReply_->fullStreamURL();
        if (session && url) session->startStreamingToRTMPURL(*url);
      }));
      break;
    }
    case KWTVStreamStatusFinished:
    case KWTVStreamStatusExpired: {
      // The new stream replaces the stored one, so later checks and RTMP
      // retries go to the stream that is actually live.
      streamInitWithCategoryID(streamInitReply_->categoryID)
          .subscribe(
              lifetime_,
              [weak, generation](const KWTVStreamInitReply& fresh) {
                auto me = weak.lock();
                if (!me || generation != me->streamGeneration_ || me->stopped_) return;
                ++me->streamGeneration_;
                me->streamInitReply_ = fresh;
                me->log("retrying stream_init: " + fresh.streamServerAddress);
                auto session = me->c_.liveSession.lock();
                auto url = fresh.fullStreamURL();
                if (session && url) session->startStreamingToRTMPURL(*url);
              },
              [](const platform::Error&) {});
      break;
    }
    case KWTVStreamStatusBanned:
    case KWTVStreamStatusKicked: {
      if (auto context = extensionContext_.lock())
        context->cancelRequestWithError(
            platform::Error::described(kKWBroadcastErrorDomain, 1, localizedPhrase("ky_kicked_streaming")));
      break;
    }
    case KWTVStreamStatusInit:
    case KWTVStreamStatusUnknown:
      break;
  }
}

void KWBroadcastLoginManager::scheduleLifeCycleRetryOnReachable() {
  if (!reachability_) return;
  std::weak_ptr<KWBroadcastLoginManager> weak = platform::weakSelf(this);
  // One wait at a time; it fires once, on the next report of a reachable network.
  auto subscription = std::make_shared<platform::Subscription>();
  *subscription = reachability_->observe([weak, subscription](platform::net::NetworkStatus status) {
    if (status == platform::net::NetworkStatus::NotReachable) return;
    auto me = weak.lock();
    subscription->dispose();
    if (me && !me->stopped_) me->didResumeBroadcast_.sendNext(rx::Unit());
  });
  std::weak_ptr<platform::Subscription> weakSubscription = subscription;
  pending_.add(rx::Disposable::action([weakSubscription] {
    if (auto s = weakSubscription.lock()) s->dispose();
  }));
}

}  // namespace tolvan
