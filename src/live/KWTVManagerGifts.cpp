// The live manager's commercial and content side: the gift catalogue, crystal
// balance and paid gifts, gift rankings, channel subscriptions with the
// resubscribe alert dates, free gifts, and the cached content of a channel.

#include <cmath>

#include <nlohmann/json.hpp>

#include "hub/KWClientStream.h"
#include "live/KWTVCachedModel.h"
#include "live/KWTVError.h"
#include "live/KWTVManager.h"
#include "live/KWTVManagerWebCall.h"
#include "platform/foundation/WeakSelf.h"
#include "util/KWErrorUtility.h"
#include "util/KWFileManager.h"

namespace tolvan {

namespace {

using Object = KWManagerCacheOptions::Object;
using Unit = rx::Unit;

// Both timeouts are in seconds, and each is the age after which a stored copy counts as stale. The
// gift catalogue and the gift ranking use this one; a catalogue stored 121 s ago is past it and
// gets fetched again.
constexpr double kGiftTimeout = 120;
constexpr double kContentTimeout = 300;
// The name is shared by setupSubscriptionAlertMap() and writeSubscriptionAlertMap(). Dates already
// saved on a device sit under it, so a changed name would make them unreachable and the alerts
// would start again from an empty map.
constexpr const char* kAlertMapFile = "com.tolvan.quorvalen.tvmanager.subscriptionalertmap";

// The cache works on one object type for all models, so a typed source has to be wrapped before it
// can be handed over as a cache source. typed() below is the way back.
template <class M>
rx::Signal<Object> erased(const rx::Signal<M>& signal) {
  return signal.map([](const M& model) { return KWTVCachedModel<M>::wrap(model); });
}

// Unwrapping can fail when the cached object holds some other model. The subscriber then gets a
// wrong-result error through the signal, so callers handle a mismatched cache entry like a failed
// fetch.
template <class M>
rx::Signal<M> typed(const rx::Signal<Object>& signal) {
  return signal.flattenMap([](const Object& object) {
    auto model = KWTVCachedModel<M>::unwrap(object);
    return model ? rx::Signal<M>::just(*model) : rx::Signal<M>::error(KWErrorUtility::wrongResultError());
  });
}

// The common builder behind the cache options here. It also names the wrapper class expected at
// the path, so a type M used here needs its wrapper registered in registerLiveCachedModels(). The
// shared flag shows up as useRoot in the options: false keeps the entry with the signed-in user,
// true puts it where another account finds it as well.
template <class M>
KWManagerCacheOptions options(std::string path, rx::Signal<M> source, double timeout, bool shared) {
  auto opts = KWManagerCacheOptions::withPath(std::move(path), erased(source), timeout, shared);
  opts.valueClasses = {KWTVCachedModel<M>::className()};
  return opts;
}

// Only letters and digits of a region code go into a file name.
std::string pathSafe(const std::string& text) {
  std::string out;
  // The cast matters because isalnum() is undefined for negative values, which a plain char above
  // 127 can be. A code such as "S/G-1" comes out as "SG1", so a separator can't change the path;
  // an empty code stays empty.
  for (char c : text)
    if (std::isalnum(static_cast<unsigned char>(c))) out.push_back(c);
  return out;
}

// The resubscribe alert dates as one archived object: channel id to seconds since 1970.
class KWTVSubscriptionAlertMap : public platform::Archivable {
 public:
  // The same name is written into the archive, registered below and asked for when the file is
  // read. The three have to agree, or a stored map can't be turned back into this class.
  static constexpr const char* kClassName = "KWTVSubscriptionAlertMap";
  explicit KWTVSubscriptionAlertMap(std::map<uint64_t, platform::WallTime> dates)
      : dates_(std::move(dates)) {}
  // Decoding is lenient by entry: a missing or non-object "dates" leaves the map empty, and one
  // bad entry is dropped while the others are kept.
  explicit KWTVSubscriptionAlertMap(platform::KeyedUnarchiver& coder) {
    auto json = coder.decodeJSON("dates");
    if (!json || !json->is_object()) return;
    // The range test is written as a negated "less than" so that a NaN, for which every such
    // comparison is false, is skipped as well. It has to come before the conversion, since casting
    // an out-of-range double to integer ticks is undefined.
    for (const auto& [key, value] : json->items()) {
      // A time past what a wall time holds (its nanoseconds end in 2262) is
      // a damaged entry, not a converted one.
      if (!value.is_number() || !(std::fabs(value.get<double>()) < 9e9)) continue;
      // stoull() throws for a key that doesn't start with a number, such as "abc", and for one
      // past 64 bits. Catching inside the loop limits the loss to that entry.
      try {
        dates_[std::stoull(key)] =
            platform::WallTime(std::chrono::duration_cast<platform::WallTime::duration>(
                std::chrono::duration<double>(value.get<double>())));
      } catch (const std::exception&) {
      }
    }
  }
  std::string archiveClassName() const override { return kClassName; }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override {
    // Starting from an explicit object makes an empty map encode as {}; a default json value would
    // be null, which the decoder doesn't take for an object.
    nlohmann::json json = nlohmann::json::object();
    // JSON object keys are strings, so the channel id is written as decimal text and read back
    // with stoull(). Dates are written as double seconds: near 1700000000 a double resolves to
    // about a quarter of a microsecond, so whole seconds survive the round trip exactly and finer
    // parts may be rounded.
    for (const auto& [channel, date] : dates_)
      json[std::to_string(channel)] = std::chrono::duration<double>(date.time_since_epoch()).count();
    coder.encodeJSON(json, "dates");
  }
  const std::map<uint64_t, platform::WallTime>& dates() const { return dates_; }

 private:
  std::map<uint64_t, platform::WallTime> dates_;
};

}  // namespace

// Has to run before cached models or alert dates are read back from disk, because archived objects
// are found again by class name. The model types listed are the ones passed to options() in the
// methods below; a new cached type needs a line here too.
void registerLiveCachedModels() {
  KWTVCachedModel<KWTVGiftInfoList>::registerClass();
  KWTVCachedModel<KWTVGiftRankingInfoResults>::registerClass();
  KWTVCachedModel<KWTVChannelProfilePanelListReply>::registerClass();
  KWTVCachedModel<KWTVEmojiInfoByRegion>::registerClass();
  KWTVCachedModel<KWTVChannelSubscriptionInfo>::registerClass();
  KWTVCachedModel<KWTVPlaybackStreamReply>::registerClass();
  KWTVCachedModel<KWTVPlaybackInfoList>::registerClass();
  KWTVCachedModel<KWTVStickerInfoByChannel>::registerClass();
  KWTVCachedModel<KWTVStickerInfo>::registerClass();
  // A function-local static is initialised once, so calling this function again doesn't register
  // the alert map a second time.
  static const bool registered =
      platform::registerArchivable<KWTVSubscriptionAlertMap>(KWTVSubscriptionAlertMap::kClassName);
  (void)registered;
}

// --- Gifts and crystals ---------------------------------------------------------

// Waits for the session key, which may wait for the first login: the fetch
// belongs to the manager and ends with it, never outliving it as a detached
// chain that still holds the login manager's pending key request.
void KWTVManager::fetchGiftInfoMap() {
  // The value handler is empty because requestGiftInfoList() stores the list in giftInfoMap_ on
  // its way through. Subscribing is what starts the request, and tying it to lifetime_ is what
  // ends it with the manager.
  requestGiftInfoList().subscribe(lifetime_, [](const KWTVGiftInfoList&) {});
}

// Goes to the server without looking at the cache, and updates giftInfoMap_ before the subscriber
// sees the list. The signal holds the manager weakly: if the manager is gone when the answer
// comes, the list is still delivered but stored nowhere.
rx::Signal<KWTVGiftInfoList> KWTVManager::requestGiftInfoList() {
  auto weak = platform::weakSelf(this);
  return withSessionKey([](KWTVWebService& web, const KWTVSessionKey& key) {
           return web.requestGiftInfoListWithSessionKey(key);
         })
      .doNext([weak](const KWTVGiftInfoList& list) {
        if (auto self = weak.lock()) self->giftInfoMap_ = list;
      });
}

// The catalogue is stored per user, unlike most content below, and devSuffixed() gives the test
// servers a path of their own, ending in ".dev".
KWManagerCacheOptions KWTVManager::giftInfoListCacheOpts() {
  auto weak = platform::weakSelf(this);
  // Deferring means that building the options starts nothing: the manager is looked up and the
  // request made when the cache subscribes to the source. A manager that has gone by then gives an
  // error instead of a dangling pointer.
  auto source = rx::Signal<KWTVGiftInfoList>::defer([weak] {
    auto self = weak.lock();
    return self ? self->requestGiftInfoList()
                : rx::Signal<KWTVGiftInfoList>::error(KWErrorUtility::nilResultError());
  });
  return options(devSuffixed("com.tolvan.tarpo.giftInfoList.v1"), source, kGiftTimeout, false);
}

// With a stale copy this signal delivers twice, first the stored list and then the fetched one.
// The handler runs for both in that order, so giftInfoMap_ ends up with the newer list.
rx::Signal<KWTVGiftInfoList> KWTVManager::giftInfoList() {
  auto weak = platform::weakSelf(this);
  // A stored catalogue that comes back becomes the known one too.
  return typed<KWTVGiftInfoList>(cache_objectWithOptionsResendingUponExpired(giftInfoListCacheOpts()))
      .doNext([weak](const KWTVGiftInfoList& list) {
        if (auto self = weak.lock()) self->giftInfoMap_ = list;
      });
}

// Reduces the reply to its number. As it runs through requestCrystalBalance(), crystalBalance_ is
// already updated when the subscriber receives the value.
rx::Signal<uint32_t> KWTVManager::crystalBalanceProducer() {
  return requestCrystalBalance().map(
      [](const KWTVPointGiftBalanceReply& reply) { return reply.pointBalance; });
}

// The stored balance changes on an answer; a failed request leaves the last known one in place and
// sends no change signal.
rx::Signal<KWTVPointGiftBalanceReply> KWTVManager::requestCrystalBalance() {
  auto weak = platform::weakSelf(this);
  return withSessionKey([](KWTVWebService& web, const KWTVSessionKey& key) {
           return web.requestGiftPointBalanceWithSessionKey(key);
         })
      .doNext([weak](const KWTVPointGiftBalanceReply& reply) {
        if (auto self = weak.lock()) self->setCrystalBalance(reply.pointBalance);
      });
}

// The price is not part of the request: the server charges for the item and answers with what is
// left. With 500 crystals, three of an item at 50 come back as 350, and that number is stored as
// it is. On failure the handler is skipped and the balance stays.
rx::Signal<KWTVPointGiftSendReply> KWTVManager::sendGift(const KWTVGiftInfo& gift, uint32_t amount,
                                                         uint64_t channelID) {
  KWTVPointGiftSendRequest request;
  request.region = region();
  request.itemID = static_cast<uint32_t>(gift.itemID);
  request.channelID = channelID;
  request.amount = amount;
  request.clientType = kClientType;
  auto weak = platform::weakSelf(this);
  return withSessionKey([request](KWTVWebService& web, const KWTVSessionKey& key) {
           return web.requestSendGiftPoint(key, request);
         })
      .doNext([weak](const KWTVPointGiftSendReply& reply) {
        auto self = weak.lock();
        if (!self) return;
        self->setCrystalBalance(reply.pointBalance);
        // A paid gift may earn free-gift coins: the coin balance is read
        // back from the server, never worked out here.
        self->requestFreeGiftCoinBalance().subscribe([](const auto&) {}).detach();
      });
}

// Takes a balance the caller already knows, without asking the server. subscribeChannel() uses it
// for the balance in its reply.
void KWTVManager::locallyUpdateCrystalBalance(uint32_t balance) {
  setCrystalBalance(balance);
}

// The value is stored before the signal goes out, so a listener that reads the manager in its
// handler sees the new balance. The signal is sent even if the number is the same as before.
void KWTVManager::setCrystalBalance(uint32_t balance) {
  crystalBalance_ = balance;
  didChangeBalances_.sendNext(Unit());
}

// asOf is the number a request drew from coinRequestsSent_ when it went out. Say a read goes out
// as 1 and a claim as 2, and the claim answers first: it stores its balance with asOf 2, and the
// read's older balance arrives with 1 and is dropped. Passing a number not drawn from that counter
// would break this order.
void KWTVManager::setCoinBalance(uint32_t balance, uint64_t asOf) {
  // A read of the balance and a claim may be under way together; whichever
  // went out last holds the newer balance, however their answers cross.
  if (asOf < coinBalanceAsOf_) return;
  coinBalanceAsOf_ = asOf;
  coinBalance_ = balance;
  didChangeBalances_.sendNext(Unit());
}

KWManagerCacheOptions KWTVManager::cacheOptionsForGiftRankingWithChannelID(uint64_t channelID) {
  // Here the test-server mark stands before the channel id, as in "ranking.dev.9", where
  // devSuffixed() would append it. Stored rankings are found by this exact form.
  const std::string path = std::string(useTestServers() ? "com.tolvan.quorvalen.tvmanager.gift.ranking.dev."
                                                        : "com.tolvan.quorvalen.tvmanager.gift.ranking.") +
                           std::to_string(channelID);
  // The ranking needs no session key and isn't tied to a user, so it is shared between accounts.
  // The request signal is built on every call, but it is sent when the cache subscribes, so a
  // lookup served from the cache costs no request.
  return options(path, webService()->requestGiftRankingForChannelID(channelID), kGiftTimeout, true);
}

// A ranking younger than 120 s is answered from the cache without a request.
rx::Signal<KWTVGiftRankingInfoResults> KWTVManager::giftRankingForChannelID(uint64_t channelID) {
  return typed<KWTVGiftRankingInfoResults>(
      cache_objectWithOptions(cacheOptionsForGiftRankingWithChannelID(channelID)));
}

// Looks at the stored copy at once, without a signal or a request. The result is empty when
// nothing usable is stored, so callers need a path for that case. The other cached... methods that
// peek work the same way.
std::optional<KWTVGiftRankingInfoResults> KWTVManager::cachedGiftRankingForChannelID(uint64_t channelID) {
  return KWTVCachedModel<KWTVGiftRankingInfoResults>::unwrap(
      cache_peekValueWithOptions(cacheOptionsForGiftRankingWithChannelID(channelID)));
}

// --- Subscriptions ----------------------------------------------------------------

rx::Signal<Unit> KWTVManager::subscribeChannel(uint64_t channelID, uint32_t subscriptionType) {
  // Success is reported as soon as the purchase has gone through and the balance is stored. The
  // refresh of the subscription info runs on its own afterwards, and its failure is ignored, since
  // it must not make a completed purchase look failed.
  KWTVSubscriptionRequest request;
  request.region = region();
  request.channelID = channelID;
  request.subscriptionType = subscriptionType;
  request.clientType = kClientType;
  auto weak = platform::weakSelf(this);
  return withSessionKey([request](KWTVWebService& web, const KWTVSessionKey& key) {
           return web.requestSubscribeChannel(request, key);
         })
      .map([weak, channelID](uint32_t balance) {
        auto self = weak.lock();
        // Without a manager there is nothing left to update, but the purchase did succeed, so the
        // subscriber still gets its value.
        if (!self) return Unit();
        self->locallyUpdateCrystalBalance(balance);
        // The info is requested directly because a cached copy may be up to 300 s old and predate
        // the purchase. Writing the answer over the cache entry makes the next
        // subscriptionInfoForChannelID() return the new state.
        self->requestChannelSubscriptionInfoForChannelID(channelID)
            .subscribe(
                [weak, channelID](const KWTVChannelSubscriptionInfo& info) {
                  if (auto me = weak.lock())
                    me->cache_writeValue(KWTVCachedModel<KWTVChannelSubscriptionInfo>::wrap(info),
                                         me->subscriptionInfoCacheOptsForChannelID(channelID));
                },
                [](const platform::Error&) {})
            .detach();
        return Unit();
      });
}

// Publishes the info to the didUpdateSubscriptionInfo_ listeners. That happens for answers from
// the server; a value served from the cache doesn't pass through here and announces nothing.
rx::Signal<KWTVChannelSubscriptionInfo> KWTVManager::requestChannelSubscriptionInfoForChannelID(
    uint64_t channelID) {
  auto weak = platform::weakSelf(this);
  return withSessionKey([channelID](KWTVWebService& web, const KWTVSessionKey& key) {
           return web.requestChannelSubscriptionInfoForChannelID(channelID, key);
         })
      .doNext([weak](const KWTVChannelSubscriptionInfo& info) {
        if (auto self = weak.lock()) self->didUpdateSubscriptionInfo_.sendNext(info);
      });
}

KWManagerCacheOptions KWTVManager::subscriptionInfoCacheOptsForChannelID(uint64_t channelID) {
  auto weak = platform::weakSelf(this);
  auto source = rx::Signal<KWTVChannelSubscriptionInfo>::defer([weak, channelID] {
    auto self = weak.lock();
    return self ? self->requestChannelSubscriptionInfoForChannelID(channelID)
                : rx::Signal<KWTVChannelSubscriptionInfo>::error(KWErrorUtility::nilResultError());
  });
  // The entry lives in the shared place although it describes one user, so the user id has to be
  // in the path: channel 1001 for user 42 gives "com.tolvan.tarpo.subscriptions.1001.42". Without
  // it one account would read another's subscription.
  return options(devSuffixed("com.tolvan.tarpo.subscriptions." + std::to_string(channelID) + "." +
                             std::to_string(stream().currentUserID())),
                 source, kContentTimeout, true);
}

// Answers from the cache for up to 300 s; after that the deferred source asks the server with a
// session key.
rx::Signal<KWTVChannelSubscriptionInfo> KWTVManager::subscriptionInfoForChannelID(uint64_t channelID) {
  return typed<KWTVChannelSubscriptionInfo>(
      cache_objectWithOptions(subscriptionInfoCacheOptsForChannelID(channelID)));
}

std::optional<KWTVChannelSubscriptionInfo> KWTVManager::cachedSubscriptionInfoForChannelID(
    uint64_t channelID) {
  return KWTVCachedModel<KWTVChannelSubscriptionInfo>::unwrap(
      cache_peekValueWithOptions(subscriptionInfoCacheOptsForChannelID(channelID)));
}

// An unset alertMap_ means that dates are not kept for this session, while an empty one means that
// none has been recorded yet. Has to be called again after a change of session, since the map
// belongs to one user.
void KWTVManager::setupSubscriptionAlertMap() {
  // Cleared before anything else so that an early return can't leave the previous user's dates
  // behind.
  alertMap_.reset();
  if (stream().sessionType() != 1) return;
  alertMap_.emplace();
  auto files = stream().managerFile();
  // With no file store or no stored file, the empty map made above stays in use.
  auto data = files ? files->loadFromUserDisk(kAlertMapFile) : std::nullopt;
  if (!data) return;
  auto stored = platform::KeyedUnarchiver::unarchivedObjectOfClassFromData<KWTVSubscriptionAlertMap>(
      *data, KWTVSubscriptionAlertMap::kClassName);
  // Both the result and the object inside it are checked, so data that can't be decoded also
  // leaves the empty map.
  if (stored && *stored) alertMap_ = (*stored)->dates();
}

// Empty both when the session keeps no map and when the channel has no date; the caller can't tell
// the two apart from this result.
std::optional<platform::WallTime> KWTVManager::subscriptionAlertLastShownDateForChannel(
    uint64_t channelID) const {
  if (!alertMap_) return std::nullopt;
  auto it = alertMap_->find(channelID);
  if (it == alertMap_->end()) return std::nullopt;
  return it->second;
}

// Sessions of a type other than 1 are ignored. Otherwise the date replaces an earlier one for the
// channel and the whole map is saved, so setupSubscriptionAlertMap() should have loaded the stored
// dates first: a map begun here starts out empty.
void KWTVManager::updateSubscriptionAlertLastShownDate(platform::WallTime date, uint64_t channelID) {
  if (!alertMap_ && stream().sessionType() == 1) alertMap_.emplace();
  if (!alertMap_) return;
  (*alertMap_)[channelID] = date;
  writeSubscriptionAlertMap();
}

void KWTVManager::writeSubscriptionAlertMap() {
  auto files = stream().managerFile();
  if (!files || !alertMap_) return;
  // The whole map is archived on each update, not just the changed channel. If archiving gives no
  // data, nothing is written and the file on disk stays as it was.
  auto data = platform::KeyedArchiver::archivedDataWithRootObject(KWTVSubscriptionAlertMap(*alertMap_));
  if (data) files->writeToUserDisk(kAlertMapFile, platform::Bytes(data->begin(), data->end()));
}

// --- Free gifts ------------------------------------------------------------------------

rx::Signal<KWTVChannelFreeGiftByViewingStatusReply> KWTVManager::requestFreeGiftByViewingStatusByChannel(
    uint64_t channelID) {
  // A plain status read: it neither draws a request number nor touches the coin balance.
  return withSessionKey([channelID](KWTVWebService& web, const KWTVSessionKey& key) {
    return web.requestFreeGiftByViewingStatusForChannelID(channelID, key);
  });
}

rx::Signal<KWTVChannelFreeGiftByViewingClaimReply> KWTVManager::requestFreeGiftByViewingClaimByChannel(
    uint64_t channelID) {
  auto weak = platform::weakSelf(this);
  // Shared between the two callbacks below: the first fills it in, the second passes it on.
  // Drawing it here would be too early, because the wait for a session key could let a later call
  // go out first and still carry the higher number.
  auto number = std::make_shared<uint64_t>(0);  // taken as the request goes out
  return withSessionKey([weak, number, channelID](KWTVWebService& web, const KWTVSessionKey& key) {
           // Number and request belong in the same callback, so that the numbers follow the order
           // in which requests go out.
           if (auto self = weak.lock()) *number = ++self->coinRequestsSent_;
           return web.requestFreeGiftByViewingClaimForChannelID(channelID, key);
         })
      .doNext([weak, number](const KWTVChannelFreeGiftByViewingClaimReply& reply) {
        if (auto self = weak.lock()) self->setCoinBalance(reply.coinBalance, *number);
      })
      .doError([weak](const platform::Error& error) {
        // Reaching the limit suggests that the stored balance may be behind the server's, so it is
        // read again. Other errors start no read, and the caller receives the error in either
        // case.
        auto self = weak.lock();
        if (self && error.code() == KWTVChannelErrorFreeGiftLimit)
          self->requestFreeGiftCoinBalance().subscribe([](const auto&) {}).detach();
      });
}

rx::Signal<KWTVChannelFreeGiftByGiftingStatusReply> KWTVManager::requestFreeGiftByGiftingStatus() {
  auto weak = platform::weakSelf(this);
  // The explicit this-> is needed because the local variable hides the method inside its own
  // initialiser. The region is fixed at the call, not when the session key arrives.
  const std::string region = this->region();
  return withSessionKey([region](KWTVWebService& web, const KWTVSessionKey& key) {
           return web.requestFreeGiftByGiftingStatusForRegion(region, key);
         })
      .doNext([weak](const KWTVChannelFreeGiftByGiftingStatusReply&) {
        // The coins earned are already in the server's balance: adding them
        // here would count them again with every status read.
        if (auto self = weak.lock())
          self->requestFreeGiftCoinBalance().subscribe([](const auto&) {}).detach();
      });
}

// The one read of the coin balance, also started after a paid gift, a claim over the limit and a
// gifting status. Those callers pass an empty handler because the balance is stored here, subject
// to its request number.
rx::Signal<KWTVChannelFreeGiftCoinBalanceReply> KWTVManager::requestFreeGiftCoinBalance() {
  auto weak = platform::weakSelf(this);
  auto number = std::make_shared<uint64_t>(0);  // taken as the request goes out
  return withSessionKey([weak, number](KWTVWebService& web, const KWTVSessionKey& key) {
           if (auto self = weak.lock()) *number = ++self->coinRequestsSent_;
           return web.requestFreeGiftCoinBalanceWithSessionKey(key);
         })
      .doNext([weak, number](const KWTVChannelFreeGiftCoinBalanceReply& reply) {
        if (auto self = weak.lock()) self->setCoinBalance(reply.coinBalance, *number);
      });
}

// Spends coins, not crystals, so crystalBalance_ is left alone. The answer carries the balance
// after the gift, for example 6 after sending 4 out of 10, and is numbered like a claim so that a
// slower, older read can't put the 10 back.
rx::Signal<KWTVChannelFreeGiftSendReply> KWTVManager::requestSendFreeGiftWithChannel(uint64_t channelID,
                                                                                     uint32_t amount) {
  KWTVFreeGiftSendRequest request;
  request.region = region();
  request.channelID = channelID;
  request.amount = amount;
  request.clientType = kClientType;
  auto weak = platform::weakSelf(this);
  auto number = std::make_shared<uint64_t>(0);  // taken as the request goes out
  return withSessionKey([weak, number, request](KWTVWebService& web, const KWTVSessionKey& key) {
           if (auto self = weak.lock()) *number = ++self->coinRequestsSent_;
           return web.requestFreeGiftSendWithSessionKey(key, request);
         })
      .doNext([weak, number](const KWTVChannelFreeGiftSendReply& reply) {
        if (auto self = weak.lock()) self->setCoinBalance(reply.coinBalance, *number);
      });
}

// --- Cached channel content ------------------------------------------------------------

KWManagerCacheOptions KWTVManager::streamerProfileCacheOptsForChannelID(uint64_t channelID) {
  // Profile panels are the same for each viewer: no session key is needed, and the channel id
  // alone identifies the entry.
  return options(devSuffixed("com.tolvan.tarpo.streamerprofile." + std::to_string(channelID)),
                 webService()->requestStreamerProfile(channelID), kContentTimeout, true);
}

rx::Signal<KWTVChannelProfilePanelListReply> KWTVManager::streamerProfileForChannelID(uint64_t channelID) {
  return typed<KWTVChannelProfilePanelListReply>(
      cache_objectWithOptions(streamerProfileCacheOptsForChannelID(channelID)));
}

std::optional<KWTVChannelProfilePanelListReply> KWTVManager::cachedTVChannelProfilePanel(uint64_t channelID) {
  return KWTVCachedModel<KWTVChannelProfilePanelListReply>::unwrap(
      cache_peekValueWithOptions(streamerProfileCacheOptsForChannelID(channelID)));
}

KWManagerCacheOptions KWTVManager::emojiListCacheOpts() {
  const std::string region = this->region();
  // The request gets the region as it is, while the path gets the filtered form. For "SG" the two
  // are the same.
  return options(devSuffixed("com.tolvan.tarpo.emojiList." + pathSafe(region)),
                 webService()->requestEmojiInfoByRegion(region), kContentTimeout, true);
}

rx::Signal<KWTVEmojiInfoByRegion> KWTVManager::tvEmojisByRegion() {
  return typed<KWTVEmojiInfoByRegion>(cache_objectWithOptions(emojiListCacheOpts()));
}

std::optional<KWTVEmojiInfoByRegion> KWTVManager::cachedTVEmojisByRegion() {
  return KWTVCachedModel<KWTVEmojiInfoByRegion>::unwrap(cache_peekValueWithOptions(emojiListCacheOpts()));
}

// Unlike the single sticker below, a channel's list is requested with the session key, which is
// why its cache source is deferred like the catalogue's.
rx::Signal<KWTVStickerInfoByChannel> KWTVManager::requestStickerInfoByChannel(uint64_t channelID) {
  return withSessionKey([channelID](KWTVWebService& web, const KWTVSessionKey& key) {
    return web.requestStickerInfoByChannel(channelID, key);
  });
}

KWManagerCacheOptions KWTVManager::stickerListCacheOpts(uint64_t channelID) {
  auto weak = platform::weakSelf(this);
  auto source = rx::Signal<KWTVStickerInfoByChannel>::defer([weak, channelID] {
    auto self = weak.lock();
    return self ? self->requestStickerInfoByChannel(channelID)
                : rx::Signal<KWTVStickerInfoByChannel>::error(KWErrorUtility::nilResultError());
  });
  // A timeout of 0 makes the stored list stale at once. Together with the resending lookup in
  // tvStickerByChannel(), a stored list is shown immediately and a fetch still follows. The list
  // is kept per user.
  return options(devSuffixed("com.tolvan.tarpo.stickerList." + std::to_string(channelID)), source, 0, false);
}

// Subscribers must expect one value on the first call and two once a list is stored, the second
// being the fresh one.
rx::Signal<KWTVStickerInfoByChannel> KWTVManager::tvStickerByChannel(uint64_t channelID) {
  return typed<KWTVStickerInfoByChannel>(
      cache_objectWithOptionsResendingUponExpired(stickerListCacheOpts(channelID)));
}

std::optional<KWTVStickerInfoByChannel> KWTVManager::cachedTVStickerByChannel(uint64_t channelID) {
  return KWTVCachedModel<KWTVStickerInfoByChannel>::unwrap(
      cache_peekValueWithOptions(stickerListCacheOpts(channelID)));
}

KWManagerCacheOptions KWTVManager::stickerInfoCacheOpts(uint64_t stickerID) {
  // Keyed by the sticker alone, so a sticker met in several channels is fetched once while its
  // copy is fresh.
  return options(devSuffixed("com.tolvan.tarpo.stickerInfo." + std::to_string(stickerID)),
                 webService()->requestStickerInfo(stickerID), kContentTimeout, true);
}

rx::Signal<KWTVStickerInfo> KWTVManager::tvStickerByID(uint64_t stickerID) {
  return typed<KWTVStickerInfo>(cache_objectWithOptions(stickerInfoCacheOpts(stickerID)));
}

KWManagerCacheOptions KWTVManager::playbackStreamCacheOpts(uint64_t vodID) {
  // Keyed by the video id, apart from the channel's list of videos, which has its own path and is
  // refreshed separately.
  return options(devSuffixed("com.tolvan.tarpo.VODInfo." + std::to_string(vodID)),
                 webService()->requestPlaybackStreamWithVOD(vodID), kContentTimeout, true);
}

rx::Signal<KWTVPlaybackStreamReply> KWTVManager::playbackStreamForVideo(uint64_t vodID) {
  return typed<KWTVPlaybackStreamReply>(cache_objectWithOptions(playbackStreamCacheOpts(vodID)));
}

KWManagerCacheOptions KWTVManager::playbackListCacheOptions(uint64_t channelID) {
  // The fixed 0 asks for the first page. The path has no page in it, so these options fit that
  // page and no other.
  return options(devSuffixed("com.tolvan.tarpo.VODInfoList." + std::to_string(channelID)),
                 webService()->requestPlaybackInfoList(channelID, 0), kContentTimeout, true);
}

rx::Signal<KWTVPlaybackInfoList> KWTVManager::playbackInfoListForChannelID(uint64_t channelID,
                                                                           uint64_t lastID) {
  // Later pages bypass the cache; stored under the channel's path they would replace the first
  // page. For example, lastID 7005 goes to the server on each call, while 0 may be answered from
  // the stored copy.
  if (lastID != 0) return webService()->requestPlaybackInfoList(channelID, lastID);
  return typed<KWTVPlaybackInfoList>(cache_objectWithOptions(playbackListCacheOptions(channelID)));
}

std::optional<KWTVPlaybackInfoList> KWTVManager::cachedFirstPagePlaybackListForChannelID(uint64_t channelID) {
  return KWTVCachedModel<KWTVPlaybackInfoList>::unwrap(
      cache_peekValueWithOptions(playbackListCacheOptions(channelID)));
}

}  // namespace tolvan
