#pragma once
// The request and reply bodies of the broadcast API, JSON keys as the server
// spells them ("chat_rooom_id" with three o's). Request strings are optional:
// an unset one is left out of the body, while an unset number goes out as 0.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/foundation/Clock.h"
#include "platform/foundation/URL.h"
#include "webapi/KWJSONModel.h"

namespace tolvan {

// Body of channel registration and of channel update.
struct KWTVChannelRegisterRequest {
  std::optional<std::string> name;
  std::optional<std::string> profilePic;
  std::optional<std::string> desc;
  KW_JSON_MODEL(KWTVChannelRegisterRequest)
};

struct KWTVChannelRegisterReply {
  uint64_t channelID = 0;
  uint64_t chatRoomID = 0;
  KW_JSON_MODEL(KWTVChannelRegisterReply)
};

struct KWTVHeartbeatReply {
  // Present only when the server hands out a new session token.
  std::optional<std::string> sessionKey;
  std::optional<platform::WallTime> updateTime;
  uint32_t viewersCount = 0;
  KW_JSON_MODEL(KWTVHeartbeatReply)
};

struct KWTVStreamInitRequest {
  std::optional<std::string> region;
  uint32_t categoryID = 0;
  uint32_t resolution = 0;
  uint32_t bitrate = 0;
  std::optional<std::string> machineID;
  KW_JSON_MODEL(KWTVStreamInitRequest)
};

struct KWTVStreamInitReply {
  std::string streamServerAddress;
  std::string streamKey;
  uint32_t categoryID = 0;

  // The RTMP publish URL: the server address, "/" and the stream key; none
  // when that is no valid URL. It carries the stream key: never log it.
  std::optional<platform::URL> fullStreamURL() const;
  KW_JSON_MODEL(KWTVStreamInitReply)
};

struct KWTVSessionTokenGetReply {
  std::string sessionToken;
  KW_JSON_MODEL(KWTVSessionTokenGetReply)
};

enum KWTVStreamStatus : int32_t {
  KWTVStreamStatusUnknown = -1,
  KWTVStreamStatusInit = 0,
  KWTVStreamStatusStreaming = 1,
  KWTVStreamStatusBanned = 2,
  KWTVStreamStatusFinished = 3,
  KWTVStreamStatusExpired = 4,
  KWTVStreamStatusUnupdated = 5,
  KWTVStreamStatusDisconnected = 6,
  KWTVStreamStatusKicked = 7,
};

// The status string as the server sends it; -1 for anything else, a value
// that is no string included.
KWTVStreamStatus KWTVStreamStatusFromJSON(const nlohmann::json* value);

struct KWTVStreamVerifyReply {
  KWTVStreamStatus status = KWTVStreamStatusUnknown;
  KW_JSON_MODEL(KWTVStreamVerifyReply)
};

struct KWTVStreamStopRequest {
  std::optional<std::string> reason;
  std::optional<std::string> machineID;
  uint32_t forceKick = 0;
  KW_JSON_MODEL(KWTVStreamStopRequest)
};

}  // namespace tolvan
