#pragma once
// The one client of the live web API: every operation POSTs a JSON body to
// "<base>/api/<name>" and reads the envelope {"result", "reply"}. It keeps no
// state: each subscription of a returned signal builds and sends one new
// request (disposing cancels it), then sends one value and completes, or
// fails once; values and errors arrive on the main loop.
//
// Cookies: "sso_session" (only with a session key) and "csrftoken", in the
// request's own "Cookie" header (never the shared cookie store); the same
// fresh random token goes into "X-CSRFToken". The log line of the request
// carries only the parameters, and the reply's line passes the redaction, so
// neither the session key nor the token is ever logged.
//
// Errors: server 1 (transfer) and 2 (HTTP status, under
// "KWHTTPErrorStatusCode"); client 1 (no data), 3 (a model expected and no
// "reply" object); the JSON reader's error; the adaptor's mapping error; the
// live domain for a "result" other than "success" (KWTVError.h). A body that
// is JSON but no object gives client error 2.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "live/KWTVChannel.h"
#include "live/KWTVContentModels.h"
#include "live/KWTVFreeGiftModels.h"
#include "live/KWTVGiftModels.h"
#include "rx/Signal.h"

namespace platform::net {
class URLSession;
}

namespace tolvan {

using KWTVSessionKey = std::optional<std::string>;

class KWTVWebService {
 public:
  // `useTestServers` is read at every request (the internal settings' switch
  // when empty); `session` null: the shared URL session.
  explicit KWTVWebService(std::function<bool()> useTestServers = {},
                          platform::net::URLSession* session = nullptr);

  // Scheme, host and port of the live web host; no path.
  std::string tvChannelServiceURL() const;
  // "<base>/profile/<id>" and "<base>/<id>".
  std::string profileURLForChannelID(uint64_t channelID) const;
  std::string channelURLForChannelID(uint64_t channelID) const;
  // A new 32-character lower-case hexadecimal token of 16 random bytes.
  static std::string makeCSRFToken();

  // One request. `path` is "/api/<name>"; `expectsModel`: a missing "reply"
  // object fails with client error 3. The value is the reply object, or null.
  rx::Signal<nlohmann::json> requestTVChannelAPI(const std::string& path, const nlohmann::json& params,
                                                 const KWTVSessionKey& sessionKey, bool expectsModel) const;

  rx::Signal<KWTVChannel> requestTVChannelInfoWithChannelID(uint64_t channelID,
                                                            const KWTVSessionKey& key) const;
  // No alias: nothing is sent and an empty value comes at once.
  rx::Signal<std::optional<KWTVChannel>> requestTVChannelInfoWithAlias(
      const std::optional<std::string>& alias, const KWTVSessionKey& key) const;
  // The channel id is the one asked for.
  rx::Signal<KWTVChannelStreams> requestTVChannelStreamsWithChannelID(uint64_t channelID,
                                                                      const KWTVSessionKey& key) const;
  // The reply object as it came (null when missing).
  rx::Signal<nlohmann::json> requestFollowWithChannelID(uint64_t channelID, const KWTVSessionKey& key) const;
  rx::Signal<nlohmann::json> requestUnFollowWithChannelID(uint64_t channelID,
                                                          const KWTVSessionKey& key) const;
  rx::Signal<KWTVGiftInfoList> requestGiftInfoListWithSessionKey(const KWTVSessionKey& key) const;
  rx::Signal<KWTVPointGiftBalanceReply> requestGiftPointBalanceWithSessionKey(
      const KWTVSessionKey& key) const;
  rx::Signal<KWTVPointGiftSendReply> requestSendGiftPoint(const KWTVSessionKey& key,
                                                          const KWTVPointGiftSendRequest& request) const;
  // The new crystal balance.
  rx::Signal<uint32_t> requestSubscribeChannel(const KWTVSubscriptionRequest& request,
                                               const KWTVSessionKey& key) const;
  // The account's user, or none when the reply has no "account_info".
  rx::Signal<std::optional<KWTVUser>> requestAccountInfoWithSessionKey(const KWTVSessionKey& key) const;
  rx::Signal<KWTVEmojiInfoByRegion> requestEmojiInfoByRegion(const std::string& region) const;
  rx::Signal<KWTVStickerInfoByChannel> requestStickerInfoByChannel(uint64_t channelID,
                                                                   const KWTVSessionKey& key) const;
  rx::Signal<KWTVStickerInfo> requestStickerInfo(uint64_t stickerID) const;
  // The channel id is the one asked for.
  rx::Signal<KWTVChannelSubscriptionInfo> requestChannelSubscriptionInfoForChannelID(
      uint64_t channelID, const KWTVSessionKey& key) const;
  rx::Signal<KWTVGiftRankingInfoResults> requestGiftRankingForChannelID(uint64_t channelID) const;
  rx::Signal<KWTVChannelFreeGiftByViewingStatusReply> requestFreeGiftByViewingStatusForChannelID(
      uint64_t channelID, const KWTVSessionKey& key) const;
  rx::Signal<KWTVChannelFreeGiftByGiftingStatusReply> requestFreeGiftByGiftingStatusForRegion(
      const std::string& region, const KWTVSessionKey& key) const;
  rx::Signal<KWTVChannelFreeGiftByViewingClaimReply> requestFreeGiftByViewingClaimForChannelID(
      uint64_t channelID, const KWTVSessionKey& key) const;
  rx::Signal<KWTVChannelFreeGiftCoinBalanceReply> requestFreeGiftCoinBalanceWithSessionKey(
      const KWTVSessionKey& key) const;
  rx::Signal<KWTVChannelFreeGiftSendReply> requestFreeGiftSendWithSessionKey(
      const KWTVSessionKey& key, const KWTVFreeGiftSendRequest& request) const;
  // Only the panels with content, in their order.
  rx::Signal<KWTVChannelProfilePanelListReply> requestStreamerProfile(uint64_t channelID) const;
  rx::Signal<KWTVPlaybackStreamReply> requestPlaybackStreamWithVOD(uint64_t vodID) const;
  // The recommended ids in server order, without the channel itself.
  rx::Signal<std::vector<uint64_t>> requestRecommendedChannelIDArrForChannelID(uint64_t channelID) const;
  // Empty when the reply holds no "channels" list.
  rx::Signal<std::vector<KWTVChannel>> requestChannelArrWithIDArr(const std::vector<uint64_t>& channelIDs,
                                                                  const KWTVSessionKey& key) const;
  // "last_id" only when not 0.
  rx::Signal<KWTVPlaybackInfoList> requestPlaybackInfoList(uint64_t channelID, uint64_t lastID) const;

 private:
  bool useTestServers() const;
  std::function<bool()> useTestServers_;
  platform::net::URLSession* session_;
};

}  // namespace tolvan
