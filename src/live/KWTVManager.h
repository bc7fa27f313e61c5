#pragma once
// The live manager: the one road by which the app's live features reach the
// live web API (KWTVWebService) and the live chat (KWTVChatNetworkClient).
// It lives as long as the hub and survives logouts and session changes.
//
// Its work is in three files: set-up, channels, follow, polling, stream
// choice and recommendations (KWTVManager.cpp); the chat room
// (KWTVManagerChat.cpp); gifts, balances, subscriptions, free gifts and the
// cached channel content (KWTVManagerGifts.cpp). Signals are cold unless
// said otherwise and deliver on the main loop. Main loop only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "hub/KWManager.h"
#include "hub/KWNonSessionManager.h"
#include "live/KWTVChatModels.h"
#include "live/KWTVStreamChoice.h"
#include "live/KWTVWebService.h"
#include "live/ports/KWTVChannelThumbnails.h"
#include "platform/ui/Forward.h"
#include "ports/KWLiveApp.h"
#include "rx/Subject.h"

namespace platform::net {
class Reachability;
}
namespace tolvan {

class KWTVChatNetworkClient;
class KWTVManagerServices;

enum KWTVChatLoginState : uint32_t {
  KWTVChatLoginStateLoggedOut = 0,
  KWTVChatLoginStateDisconnected = 1,
  KWTVChatLoginStateLoggingIn = 2,
  KWTVChatLoginStateLoggedIn = 3,
};

class KWTVManager : public KWManager, public KWNonSessionManager, public KWTVChannelThumbnails {
 public:
  static constexpr uint32_t liveAppID = kKWLiveAppID;
  static constexpr uint32_t kClientType = 4096;
  static constexpr double kPollingInterval = 60;
  static constexpr size_t kRecommendationBatch = 20;

  // `services` is required (a debug build stops without it).
  KWTVManager(KWClientStream& stream, std::shared_ptr<KWTVManagerServices> services);
  ~KWTVManager() override;

  // --- Life cycle --------------------------------------------------------
  void streamDidLoadAllManagers() override;
  void willLogout() override;
  void didBecomeActive(Application* application) override;
  void didEnterBackground(Application* application) override;
  void willEnterForeground(Application* application) override;

  // --- Plain values --------------------------------------------------------
  std::string shareURLForChannel(uint64_t channelID) const;
  // The ten name colours of a theme type (0 dark, 1 light), as 0xRRGGBB; empty for others.
  static const std::vector<uint32_t>& TVChatRoomUsernameColorForTheme(uint32_t themeType);
  const std::shared_ptr<KWTVWebService>& webService();
  bool useTestServers() const;

  // --- Session key ---------------------------------------------------------
  // The live app's key, or none when it cannot be had; never fails.
  rx::Signal<KWTVSessionKey> sessionKey();

  // --- Channels --------------------------------------------------------------
  // Shared while in flight per environment and channel (60 s at most).
  rx::Signal<KWTVChannel> channelInfoForID(uint64_t channelID);
  // The channel information's "thumbnail".
  rx::Signal<std::string> channelThumbnailForID(uint64_t channelID) override;
  rx::Signal<std::optional<KWTVChannel>> channelInfoForAlias(const std::optional<std::string>& alias);
  void updateCurrentChannelIfNeeded(const KWTVChannel& channel);
  // Hot: every channel that polling fetched.
  rx::Signal<KWTVChannel> didUpdateTVChannel();
  rx::Signal<KWTVChannel> didUpdateTVChannelWithID(uint64_t channelID);
  rx::Signal<nlohmann::json> follow(bool follow, uint64_t channelID);
  // Hot: {channel id: follow} per accepted change.
  rx::Signal<std::map<uint64_t, bool>> didUpdateChannelFollow();
  // Polls at once and every 60 s, when the network comes back, when the app
  // becomes active and at every value of `otherSources`, until `until` sends
  // or completes. Failed polls are dropped; channels go to didUpdateTVChannel.
  void setupPollingForChannelID(uint64_t channelID, const rx::Signal<rx::Unit>& until,
                                const rx::Signal<rx::Unit>& otherSources);

  // --- Streams ----------------------------------------------------------------
  // A channel that is not streaming gives an empty stream list, not an error.
  rx::Signal<KWTVChannelStreams> tvChannelStreamWithChannelID(uint64_t channelID);
  std::optional<KWTVChannelStreamInfo> optimalStreamFromStreams(const KWTVChannelStreams& streams) const;
  std::vector<KWTVChannelStreamInfo> choosableStreamsFromStreams(const KWTVChannelStreams& streams) const;
  std::optional<KWTVChannelStreamInfo> optimalVODStreamFromStreamList(
      const std::vector<KWTVChannelStreamInfo>& streams) const;
  bool isOnWiFi() const;

  // --- Recommendations -----------------------------------------------------------
  rx::Signal<std::shared_ptr<KWTVChannelRecommendationList>> initialChannelRecommendationForChannelID(
      uint64_t channelID);
  std::shared_ptr<KWTVChannelRecommendationList> cachedChannelRecommendationForChannelID(uint64_t channelID);
  std::string channelRecommendationCachePathForChannelID(uint64_t channelID) const;
  rx::Signal<std::vector<KWTVChannel>> channelArrWithIDArr(const std::vector<uint64_t>& ids,
                                                           bool requireLogin);

  // --- Foreign playback -------------------------------------------------------------
  // Hot: true when another full-screen player starts, false when it stops
  // (from the notification "KWVideoPlayingNotification").
  rx::Signal<bool> foreignContentPlaying() const { return foreignContentPlaying_.signal(); }

  // --- Chat room (KWTVManagerChat.cpp) ------------------------------------------------
  uint32_t loginState() const { return loginState_; }
  void setLoginState(uint32_t state);
  uint64_t reconnectCount() const { return reconnectCount_; }
  // The joins the next join would wait behind (those not yet ended).
  uint64_t chainedJoinCount() const { return chainedJoins_; }
  const std::optional<KWTVChannel>& currentChannel() const { return currentChannel_; }
  const std::optional<KWTVChatRoomJoinRoomResponse>& currentChatRoomOnServer() const {
    return currentChatRoomOnServer_;
  }
  const std::map<std::string, int32_t>& messageSent() const { return messageSent_; }
  const std::shared_ptr<KWTVChatNetworkClient>& chatClient();
  std::string chatURLForCurrentEnv() const;

  rx::Signal<rx::Unit> loginToChatIfNeeded();
  // Logs in, then joins the current channel's room (the join reply's room
  // id as the value), or sends an empty value without one.
  rx::Signal<std::optional<KWTVChatRoomJoinRoomResponse>> loginToChatAndJoinRoomIfNeeded();
  // The room of a channel. While one join is in flight, further joins (of
  // any channel) share it; the room is keyed by the channel id and its chat
  // room id together, so two channels never share a joined room.
  rx::Signal<KWTVChatRoomJoinRoomResponse> joinRoomWithChannel(const KWTVChannel& channel);
  // Fails with client error 1 "VC not in Stack" when the screen has left the UI stack.
  rx::Signal<KWTVChatRoomJoinRoomResponse> joinRoomWithChannel(
      const KWTVChannel& channel, const platform::ui::ViewController* viewController);
  rx::Signal<rx::Unit> leaveRoomWithID(uint64_t roomID);
  void sendRoomJoinedMessage();
  rx::Signal<KWTVChatRoomMessageSendResponse> sendTextMessage(const std::string& text,
                                                              const KWTVChannel& channel,
                                                              uint32_t usernameColor,
                                                              bool promoteSubscription);
  // A text already in the chat's format (escaped, "[n]" for the n-th of
  // `emotes`, paths of the live emoji set); a failure line repeats `shownText`.
  rx::Signal<KWTVChatRoomMessageSendResponse> sendEncodedTextMessage(
      const std::string& message, const std::vector<std::string>& emotes, const std::string& shownText,
      const KWTVChannel& channel, uint32_t usernameColor, bool promoteSubscription);
  rx::Signal<KWTVChatRoomMessageSendResponse> sendStickerMessage(const KWTVStickerInfo& sticker,
                                                                 const KWTVChannel& channel,
                                                                 uint32_t usernameColor,
                                                                 bool promoteSubscription);
  rx::Signal<KWTVChatRoomMessageSendResponse> sendMessage(
      const KWTVChatRoomMessageSendParams& params, const KWTVChannel& channel,
      std::function<void(const platform::Error&)> onError);
  bool handledSpamMessageError(const platform::Error& error);
  void scheduleReconnect();
  void disconnectChat();
  rx::Signal<KWTVChatLines> didAddMessageForCurrentRoom() const {
    return didAddMessageForCurrentRoom_.signal();
  }
  rx::Signal<KWTVChatLines> didAddOwnMessageForCurrentRoom() const {
    return didAddOwnMessageForCurrentRoom_.signal();
  }

  // --- Gifts and crystals (KWTVManagerGifts.cpp) ---------------------------------------
  const std::optional<KWTVGiftInfoList>& giftInfoMap() const { return giftInfoMap_; }
  uint32_t crystalBalance() const { return crystalBalance_; }
  uint32_t coinBalance() const { return coinBalance_; }
  // Hot: a value after every write of either balance (screens read both then).
  rx::Signal<rx::Unit> didChangeBalances() const { return didChangeBalances_.signal(); }
  rx::Signal<KWTVGiftInfoList> requestGiftInfoList();
  KWManagerCacheOptions giftInfoListCacheOpts();
  // The stored catalogue, then a fresh one when it is stale.
  rx::Signal<KWTVGiftInfoList> giftInfoList();
  rx::Signal<KWTVPointGiftBalanceReply> requestCrystalBalance();
  // requestCrystalBalance's balance (stored as crystalBalance too).
  rx::Signal<uint32_t> crystalBalanceProducer();
  // The balance is read back from the server after the send.
  rx::Signal<KWTVPointGiftSendReply> sendGift(const KWTVGiftInfo& gift, uint32_t amount, uint64_t channelID);
  void locallyUpdateCrystalBalance(uint32_t balance);
  KWManagerCacheOptions cacheOptionsForGiftRankingWithChannelID(uint64_t channelID);
  rx::Signal<KWTVGiftRankingInfoResults> giftRankingForChannelID(uint64_t channelID);
  std::optional<KWTVGiftRankingInfoResults> cachedGiftRankingForChannelID(uint64_t channelID);

  // --- Subscriptions ---------------------------------------------------------------------
  rx::Signal<rx::Unit> subscribeChannel(uint64_t channelID, uint32_t subscriptionType);
  rx::Signal<KWTVChannelSubscriptionInfo> requestChannelSubscriptionInfoForChannelID(uint64_t channelID);
  KWManagerCacheOptions subscriptionInfoCacheOptsForChannelID(uint64_t channelID);
  rx::Signal<KWTVChannelSubscriptionInfo> subscriptionInfoForChannelID(uint64_t channelID);
  std::optional<KWTVChannelSubscriptionInfo> cachedSubscriptionInfoForChannelID(uint64_t channelID);
  rx::Signal<KWTVChannelSubscriptionInfo> didUpdateSubscriptionInfo() const {
    return didUpdateSubscriptionInfo_.signal();
  }
  void setupSubscriptionAlertMap();
  std::optional<platform::WallTime> subscriptionAlertLastShownDateForChannel(uint64_t channelID) const;
  void updateSubscriptionAlertLastShownDate(platform::WallTime date, uint64_t channelID);
  bool hasSubscriptionAlertMap() const { return alertMap_.has_value(); }

  // --- Free gifts -------------------------------------------------------------------------
  rx::Signal<KWTVChannelFreeGiftByViewingStatusReply> requestFreeGiftByViewingStatusByChannel(
      uint64_t channelID);
  rx::Signal<KWTVChannelFreeGiftByViewingClaimReply> requestFreeGiftByViewingClaimByChannel(
      uint64_t channelID);
  rx::Signal<KWTVChannelFreeGiftByGiftingStatusReply> requestFreeGiftByGiftingStatus();
  rx::Signal<KWTVChannelFreeGiftCoinBalanceReply> requestFreeGiftCoinBalance();
  rx::Signal<KWTVChannelFreeGiftSendReply> requestSendFreeGiftWithChannel(uint64_t channelID,
                                                                          uint32_t amount);

  // --- Cached channel content ------------------------------------------------------------
  KWManagerCacheOptions streamerProfileCacheOptsForChannelID(uint64_t channelID);
  rx::Signal<KWTVChannelProfilePanelListReply> streamerProfileForChannelID(uint64_t channelID);
  std::optional<KWTVChannelProfilePanelListReply> cachedTVChannelProfilePanel(uint64_t channelID);
  KWManagerCacheOptions emojiListCacheOpts();
  rx::Signal<KWTVEmojiInfoByRegion> tvEmojisByRegion();
  std::optional<KWTVEmojiInfoByRegion> cachedTVEmojisByRegion();
  rx::Signal<KWTVStickerInfoByChannel> requestStickerInfoByChannel(uint64_t channelID);
  KWManagerCacheOptions stickerListCacheOpts(uint64_t channelID);
  rx::Signal<KWTVStickerInfoByChannel> tvStickerByChannel(uint64_t channelID);
  std::optional<KWTVStickerInfoByChannel> cachedTVStickerByChannel(uint64_t channelID);
  KWManagerCacheOptions stickerInfoCacheOpts(uint64_t stickerID);
  rx::Signal<KWTVStickerInfo> tvStickerByID(uint64_t stickerID);
  KWManagerCacheOptions playbackStreamCacheOpts(uint64_t vodID);
  rx::Signal<KWTVPlaybackStreamReply> playbackStreamForVideo(uint64_t vodID);
  KWManagerCacheOptions playbackListCacheOptions(uint64_t channelID);
  rx::Signal<KWTVPlaybackInfoList> playbackInfoListForChannelID(uint64_t channelID, uint64_t lastID);
  std::optional<KWTVPlaybackInfoList> cachedFirstPagePlaybackListForChannelID(uint64_t channelID);

 private:
  // `call(webService, key)` after the session key (or `key`), while the
  // manager lives; the nil-result error once it has gone. Defined in
  // KWTVManagerWebCall.h, which only the manager's own files include.
  template <class Call>
  auto withSessionKey(Call call) -> std::invoke_result_t<const Call&, KWTVWebService&, const KWTVSessionKey&>;
  template <class Call>
  auto withSessionKey(const rx::Signal<KWTVSessionKey>& key, Call call)
      -> std::invoke_result_t<const Call&, KWTVWebService&, const KWTVSessionKey&>;
  // ".dev" at the end on the test servers.
  std::string devSuffixed(std::string path) const;
  std::string region() const;
  void didReceiveNotify(const KWTVChatNotifyPacket& packet);
  void fetchGiftInfoMap();
  void setCrystalBalance(uint32_t balance);
  // `asOf`: the number the coin request that answered `balance` took as it
  // went out (coinRequestsSent_). An answer to an older request than the
  // one that last set the balance is dropped: it was read before that one.
  void setCoinBalance(uint32_t balance, uint64_t asOf);
  void writeSubscriptionAlertMap();

  std::shared_ptr<KWTVManagerServices> services_;
  std::shared_ptr<KWTVWebService> webService_;
  std::shared_ptr<platform::net::Reachability> reachability_;
  KWTVStreamChoice streamChoice_;
  platform::Lifetime lifetime_;
  rx::Subject<KWTVChannel> didUpdateTVChannel_;
  rx::Subject<std::map<uint64_t, bool>> didUpdateChannelFollow_;
  rx::Subject<bool> foreignContentPlaying_;
  rx::Subject<rx::Unit> didBecomeActive_;
  rx::Subject<KWTVChannelSubscriptionInfo> didUpdateSubscriptionInfo_;
  platform::Subscription videoPlayingObserver_;

  // Chat room.
  std::shared_ptr<KWTVChatNetworkClient> chatClient_;
  std::unique_ptr<platform::Lifetime> chatClientLifetime_;
  // Completes when the join in flight has ended (at once when none is). It
  // goes back to an empty signal when the latest join ends, so the chain of
  // joins holds only those still in flight, never every join since start.
  rx::Signal<rx::Unit> lastJoin_;
  uint64_t joinGeneration_ = 0;
  uint64_t chainedJoins_ = 0;
  // The one pending reconnect attempt; replaced by the next, ended with the chat.
  platform::Subscription reconnectTimer_;
  uint32_t loginState_ = KWTVChatLoginStateLoggedOut;
  uint64_t reconnectCount_ = 0;
  std::optional<KWTVChannel> currentChannel_;
  std::optional<KWTVChatRoomJoinRoomResponse> currentChatRoomOnServer_;
  // The channel whose room currentChatRoomOnServer is.
  uint64_t currentChatRoomChannelID_ = 0;
  std::map<std::string, int32_t> messageSent_;
  rx::Subject<KWTVChatLines> didAddMessageForCurrentRoom_;
  rx::Subject<KWTVChatLines> didAddOwnMessageForCurrentRoom_;

  // Gifts and balances.
  std::optional<KWTVGiftInfoList> giftInfoMap_;
  uint32_t crystalBalance_ = 0;
  uint32_t coinBalance_ = 0;
  uint64_t coinRequestsSent_ = 0;
  uint64_t coinBalanceAsOf_ = 0;
  rx::Subject<rx::Unit> didChangeBalances_;
  std::optional<std::map<uint64_t, platform::WallTime>> alertMap_;
};

}  // namespace tolvan
