#pragma once
// Free gifts, paid with free-gift coins: the viewing levels of a channel, the
// coins earned by gifting in a region, a level's claim, the coin balance and
// sending coins to a channel.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "webapi/KWJSONModel.h"

namespace tolvan {

struct KWTVChannelFreeGiftInfo {
  uint32_t level = 0;
  uint32_t waitTime = 0;
  uint32_t amount = 0;
  bool isClaimed = false;
  bool isWaiting = false;
  uint32_t timeRemaining = 0;
  bool isAvailable = false;
  bool isLocked = false;
  KW_JSON_MODEL(KWTVChannelFreeGiftInfo)
};

struct KWTVChannelFreeGiftByViewingStatusReply {
  std::optional<std::vector<KWTVChannelFreeGiftInfo>> freeGifts;  // lenient
  KW_JSON_MODEL(KWTVChannelFreeGiftByViewingStatusReply)
};

struct KWTVChannelFreeGiftByGiftingStatusReply {
  uint32_t claimedAmount = 0;
  uint32_t maxAmount = 0;
  KW_JSON_MODEL(KWTVChannelFreeGiftByGiftingStatusReply)
};

struct KWTVChannelFreeGiftByViewingClaimReply {
  uint32_t claimedLevel = 0;
  uint32_t claimedAmount = 0;
  uint32_t coinBalance = 0;
  KW_JSON_MODEL(KWTVChannelFreeGiftByViewingClaimReply)
};

struct KWTVChannelFreeGiftCoinBalanceReply {
  uint32_t coinBalance = 0;
  KW_JSON_MODEL(KWTVChannelFreeGiftCoinBalanceReply)
};

struct KWTVFreeGiftSendRequest {
  std::optional<std::string> region;  // left out of the body when absent
  uint64_t channelID = 0;
  uint32_t amount = 0;
  uint32_t clientType = 0;
  KW_JSON_MODEL(KWTVFreeGiftSendRequest)
};

struct KWTVChannelFreeGiftSendReply {
  uint32_t coinBalance = 0;
  uint32_t channelCoinAmount = 0;
  KW_JSON_MODEL(KWTVChannelFreeGiftSendReply)
};

}  // namespace tolvan
