/*
 * Binds gifts, rankings and subscriptions to their JSON keys and answers the questions asked of
 * the loaded lists: the gifts of a region by price, a gift by its id, a plan's title and the badge
 * for a chat role. These methods read the decoded members, so they are of use only once the reply
 * has been mapped. The id map is the one result kept between calls.
 */
#include "live/KWTVGiftModels.h"

#include <algorithm>

#include "live/KWTVJSONBinders.h"
#include "util/PhraseFormatter.h"
#include "util/PhraseLookup.h"

namespace tolvan {

// Several members are named differently from their keys: crystalCost is read from "point_price",
// crystalBalance from "point_balance" and overallRanking from "gift_ranking_lifetime". In the
// subscription schemas expiryTime is bound as a date from 1970, whereas badgeImageUpdateTime is a
// plain property.
KW_JSON_SCHEMA(KWTVGiftInfo, kwProperty(&KWTVGiftInfo::itemID, "item_id"),
               kwProperty(&KWTVGiftInfo::name, "name"), kwProperty(&KWTVGiftInfo::icon, "icon"),
               kwProperty(&KWTVGiftInfo::pointPrice, "point_price"),
               kwProperty(&KWTVGiftInfo::region, "region"), kwProperty(&KWTVGiftInfo::flag, "flag"))

KW_JSON_SCHEMA(KWTVGiftInfoList, kwProperty(&KWTVGiftInfoList::gifts, "gifts"))

KW_JSON_SCHEMA(KWTVPointGiftBalanceReply,
               kwProperty(&KWTVPointGiftBalanceReply::pointBalance, "point_balance"))

KW_JSON_SCHEMA(KWTVPointGiftSendRequest, kwProperty(&KWTVPointGiftSendRequest::region, "region"),
               kwProperty(&KWTVPointGiftSendRequest::itemID, "item_id"),
               kwProperty(&KWTVPointGiftSendRequest::channelID, "channel_id"),
               kwProperty(&KWTVPointGiftSendRequest::amount, "amount"),
               kwProperty(&KWTVPointGiftSendRequest::clientType, "client_type"))

KW_JSON_SCHEMA(KWTVPointGiftSendReply, kwProperty(&KWTVPointGiftSendReply::pointBalance, "point_balance"),
               kwProperty(&KWTVPointGiftSendReply::freeGiftAmount, "free_gift_amount"))

KW_JSON_SCHEMA(KWTVGiftRankingInfo, kwProperty(&KWTVGiftRankingInfo::userID, "uid"),
               kwProperty(&KWTVGiftRankingInfo::username, "username"),
               kwProperty(&KWTVGiftRankingInfo::nickname, "nickname"),
               kwProperty(&KWTVGiftRankingInfo::avatar, "avatar_url"),
               kwProperty(&KWTVGiftRankingInfo::crystals, "crystals"))

KW_JSON_SCHEMA(KWTVGiftRankingInfoResults,
               kwProperty(&KWTVGiftRankingInfoResults::weeklyRanking, "gift_ranking_weekly"),
               kwProperty(&KWTVGiftRankingInfoResults::overallRanking, "gift_ranking_lifetime"))

KW_JSON_SCHEMA(KWTVSubscriptionInfo, kwProperty(&KWTVSubscriptionInfo::subscriptionType, "subscription_type"),
               kwProperty(&KWTVSubscriptionInfo::subscriptionPeriod, "subscription_period"),
               kwProperty(&KWTVSubscriptionInfo::vornPrice, "vorn_price"),
               kwProperty(&KWTVSubscriptionInfo::crystalCost, "point_price"),
               kwProperty(&KWTVSubscriptionInfo::crystalValue, "crystal_value"),
               kwProperty(&KWTVSubscriptionInfo::badgeImageURL, "badge_image_url"),
               kwProperty(&KWTVSubscriptionInfo::badgeImageUpdateTime, "badge_image_update_time"),
               kwProperty(&KWTVSubscriptionInfo::chatUserRole, "chat_user_role"))

KW_JSON_SCHEMA(KWTVChannelSubscriptionInfo,
               kwLenientList(&KWTVChannelSubscriptionInfo::subscriptions, "subscriptions"),
               kwDate(&KWTVChannelSubscriptionInfo::expiryTime, "expiry_time", KWDateEpoch::Since1970),
               kwProperty(&KWTVChannelSubscriptionInfo::totalSubscribedPeriod, "total_subscribed_period"),
               kwProperty(&KWTVChannelSubscriptionInfo::currentSubscriptionType, "current_subscription_type"))

KW_JSON_SCHEMA(KWTVSubscriptionRequest, kwProperty(&KWTVSubscriptionRequest::region, "region"),
               kwProperty(&KWTVSubscriptionRequest::channelID, "channel_id"),
               kwProperty(&KWTVSubscriptionRequest::subscriptionType, "subscription_type"),
               kwProperty(&KWTVSubscriptionRequest::clientType, "client_type"))

KW_JSON_SCHEMA(KWTVSubscriptionReply, kwProperty(&KWTVSubscriptionReply::crystalBalance, "point_balance"))

std::optional<std::vector<KWTVGiftInfo>> KWTVGiftInfoList::sortedGifts(
    const std::optional<std::string>& region) const {
  // No region or no list gives nullopt; a region that matches no gift gives an empty vector
  // instead, so callers can tell the two apart.
  if (!region || !gifts) return std::nullopt;
  std::vector<KWTVGiftInfo> out;
  for (const auto& gift : *gifts)
    if (gift.region == *region) out.push_back(gift);
  // Stable, so gifts of equal price keep the order of the list: prices 30, 10 (first) and 10
  // (second) become 10 (first), 10 (second), 30. Only the copies are sorted.
  std::stable_sort(out.begin(), out.end(),
                   [](const KWTVGiftInfo& a, const KWTVGiftInfo& b) { return a.pointPrice < b.pointPrice; });
  return out;
}

const std::map<uint64_t, KWTVGiftInfo>* KWTVGiftInfoList::giftMap() const {
  // Built on the first call that finds a list and then reused, so gifts has to be filled before
  // that. While the list is absent nothing is stored, and a later call can still build the map.
  if (!giftMap_) {
    if (!gifts) return nullptr;
    giftMap_.emplace();
    // When two gifts share an itemID, the later one replaces the earlier.
    for (const auto& gift : *gifts) (*giftMap_)[gift.itemID] = gift;
  }
  // Points into this object, so the pointer must not outlive it.
  return &*giftMap_;
}

std::string KWTVSubscriptionInfo::subscriptionTitle() const {
  return formatPhrase(localizedPhrase("subscription_title"), {months()});
}

std::optional<platform::URL> KWTVChannelSubscriptionInfo::badgeURLForRole(uint32_t role) const {
  if (!subscriptions) return std::nullopt;
  // Roles are compared as bit masks, and one shared bit is enough: role 6 matches a plan with
  // chatUserRole 4, since 4 & 6 is 4. Role 0 matches no plan. The first match in list order ends
  // the search.
  for (const auto& plan : *subscriptions)
    if ((plan.chatUserRole & role) != 0) return plan.badgeImageURL;
  return std::nullopt;
}

}  // namespace tolvan
