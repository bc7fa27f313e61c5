#pragma once
// The paid side of live channels: the gift catalogue and crystal balance, the
// gift-send request and reply, a channel's gift ranking, and channel
// subscriptions (plans, the viewer's state, the subscribe request and reply).
// Crystals are the paid currency ("point" in the server's keys).

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/foundation/URL.h"
#include "webapi/KWJSONModel.h"

namespace tolvan {

inline constexpr int64_t kKWTVGiftFlagFree = 4;

struct KWTVGiftInfo {
  uint64_t itemID = 0;  // a number or a numeric text on the wire
  std::string name;
  std::optional<platform::URL> icon;
  uint32_t pointPrice = 0;
  std::string region;
  int64_t flag = 0;

  bool isFreeGift() const { return flag == kKWTVGiftFlagFree; }
  KW_JSON_MODEL(KWTVGiftInfo)
};

struct KWTVGiftInfoList {
  std::optional<std::vector<KWTVGiftInfo>> gifts;

  // The gifts of exactly this region (case-sensitive), cheapest first, equal
  // prices in catalogue order; absent for an absent region or catalogue.
  std::optional<std::vector<KWTVGiftInfo>> sortedGifts(const std::optional<std::string>& region) const;
  // Item id to gift (a later entry wins), built on the first call once the
  // catalogue is there and kept from then on; null while there is none.
  const std::map<uint64_t, KWTVGiftInfo>* giftMap() const;

  KW_JSON_MODEL(KWTVGiftInfoList)

 private:
  mutable std::optional<std::map<uint64_t, KWTVGiftInfo>> giftMap_;
};

struct KWTVPointGiftBalanceReply {
  uint32_t pointBalance = 0;
  KW_JSON_MODEL(KWTVPointGiftBalanceReply)
};

struct KWTVPointGiftSendRequest {
  std::optional<std::string> region;  // left out of the body when absent
  uint32_t itemID = 0;
  uint64_t channelID = 0;
  uint32_t amount = 0;
  uint32_t clientType = 0;
  KW_JSON_MODEL(KWTVPointGiftSendRequest)
};

struct KWTVPointGiftSendReply {
  uint32_t pointBalance = 0;
  uint32_t freeGiftAmount = 0;
  KW_JSON_MODEL(KWTVPointGiftSendReply)
};

struct KWTVGiftRankingInfo {
  uint64_t userID = 0;
  std::string username;
  std::string nickname;
  std::string avatar;
  uint32_t crystals = 0;
  KW_JSON_MODEL(KWTVGiftRankingInfo)
};

struct KWTVGiftRankingInfoResults {
  std::optional<std::vector<KWTVGiftRankingInfo>> weeklyRanking;
  std::optional<std::vector<KWTVGiftRankingInfo>> overallRanking;
  KW_JSON_MODEL(KWTVGiftRankingInfoResults)
};

struct KWTVSubscriptionInfo {
  uint32_t subscriptionType = 0;
  uint32_t subscriptionPeriod = 0;  // days
  uint32_t vornPrice = 0;
  uint32_t crystalCost = 0;
  uint32_t crystalValue = 0;
  std::optional<platform::URL> badgeImageURL;
  uint32_t badgeImageUpdateTime = 0;
  uint32_t chatUserRole = 0;

  // Whole months of the plan (days / 30, remainder dropped).
  uint32_t months() const { return subscriptionPeriod / 30; }
  // The phrase "subscription_title" filled with the month count.
  std::string subscriptionTitle() const;
  KW_JSON_MODEL(KWTVSubscriptionInfo)
};

struct KWTVChannelSubscriptionInfo {
  uint64_t channelID = 0;  // not sent: the web service sets it from the request
  std::optional<std::vector<KWTVSubscriptionInfo>> subscriptions;  // lenient
  std::optional<platform::WallTime> expiryTime;
  uint32_t totalSubscribedPeriod = 0;
  uint32_t currentSubscriptionType = 0;

  // The badge of the first plan whose role bits meet `role`.
  std::optional<platform::URL> badgeURLForRole(uint32_t role) const;
  KW_JSON_MODEL(KWTVChannelSubscriptionInfo)
};

struct KWTVSubscriptionRequest {
  std::optional<std::string> region;
  uint64_t channelID = 0;
  uint32_t subscriptionType = 0;
  uint32_t clientType = 0;
  KW_JSON_MODEL(KWTVSubscriptionRequest)
};

struct KWTVSubscriptionReply {
  uint32_t crystalBalance = 0;
  KW_JSON_MODEL(KWTVSubscriptionReply)
};

}  // namespace tolvan
