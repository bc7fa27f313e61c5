/*
 * Ties the free-gift structs to the JSON keys they travel under; there is no logic here beyond
 * these tables. The replies are filled through them, and the send request is turned into its body
 * the same way.
 */
#include "live/KWTVFreeGiftModels.h"

#include "live/KWTVJSONBinders.h"

namespace tolvan {

// Every member the header declares has a binding in this file, and a new one needs its own line to
// be carried. The keys are the service's names, so they stay fixed even if a member is renamed.
// Three replies (claim, balance and send) share the key "coin_balance", each with its own member.
// The list of viewing levels is the one binding made with kwLenientList; the rest are plain
// properties.
KW_JSON_SCHEMA(KWTVChannelFreeGiftInfo, kwProperty(&KWTVChannelFreeGiftInfo::level, "level"),
               kwProperty(&KWTVChannelFreeGiftInfo::waitTime, "wait_time"),
               kwProperty(&KWTVChannelFreeGiftInfo::amount, "amount"),
               kwProperty(&KWTVChannelFreeGiftInfo::isClaimed, "is_claimed"),
               kwProperty(&KWTVChannelFreeGiftInfo::isWaiting, "is_waiting"),
               kwProperty(&KWTVChannelFreeGiftInfo::timeRemaining, "time_remaining"),
               kwProperty(&KWTVChannelFreeGiftInfo::isAvailable, "is_available"),
               kwProperty(&KWTVChannelFreeGiftInfo::isLocked, "is_locked"))

KW_JSON_SCHEMA(KWTVChannelFreeGiftByViewingStatusReply,
               kwLenientList(&KWTVChannelFreeGiftByViewingStatusReply::freeGifts, "free_gifts"))

KW_JSON_SCHEMA(KWTVChannelFreeGiftByGiftingStatusReply,
               kwProperty(&KWTVChannelFreeGiftByGiftingStatusReply::claimedAmount, "claimed_amount"),
               kwProperty(&KWTVChannelFreeGiftByGiftingStatusReply::maxAmount, "max_amount"))

KW_JSON_SCHEMA(KWTVChannelFreeGiftByViewingClaimReply,
               kwProperty(&KWTVChannelFreeGiftByViewingClaimReply::claimedLevel, "claimed_level"),
               kwProperty(&KWTVChannelFreeGiftByViewingClaimReply::claimedAmount, "claimed_amount"),
               kwProperty(&KWTVChannelFreeGiftByViewingClaimReply::coinBalance, "coin_balance"))

KW_JSON_SCHEMA(KWTVChannelFreeGiftCoinBalanceReply,
               kwProperty(&KWTVChannelFreeGiftCoinBalanceReply::coinBalance, "coin_balance"))

KW_JSON_SCHEMA(KWTVFreeGiftSendRequest, kwProperty(&KWTVFreeGiftSendRequest::region, "region"),
               kwProperty(&KWTVFreeGiftSendRequest::channelID, "channel_id"),
               kwProperty(&KWTVFreeGiftSendRequest::amount, "amount"),
               kwProperty(&KWTVFreeGiftSendRequest::clientType, "client_type"))

KW_JSON_SCHEMA(KWTVChannelFreeGiftSendReply,
               kwProperty(&KWTVChannelFreeGiftSendReply::coinBalance, "coin_balance"),
               kwProperty(&KWTVChannelFreeGiftSendReply::channelCoinAmount, "channel_coin_amount"))

}  // namespace tolvan
