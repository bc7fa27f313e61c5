#pragma once
// A live channel, its playable streams and the live account of a user, as the
// live web API sends them (JSON keys exactly as the server spells them,
// "ownder_uid" included).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/URL.h"
#include "webapi/KWJSONModel.h"

namespace tolvan {

struct KWTVChannel {
  uint64_t storedUid = 0;  // "uid"; read it through uid()
  uint64_t ownerUid = 0;
  std::string nickname;
  std::string username;
  uint64_t channelID = 0;
  uint64_t chatRoomID = 0;
  std::string name;
  std::string alias;
  std::string profilePic;
  std::string offlinePic;
  std::string desc;
  std::optional<platform::URL> url;
  uint32_t followerCount = 0;
  uint32_t viewersCount = 0;
  uint32_t createTime = 0;
  uint32_t updateTime = 0;
  std::string thumbnail;
  bool isFollowing = false;
  bool isStreaming = false;
  bool isPartner = false;

  // The owner when the channel names one, else the channel's own user id.
  uint64_t uid() const { return ownerUid != 0 ? ownerUid : storedUid; }
  // The channel's page on the live web site: the site root (ending in "/")
  // and the alias, or the decimal id when there is no alias.
  std::string channelLink(bool useTestServers) const;
  // Equal in every field: the window ignores a poll that brings nothing new.
  bool operator==(const KWTVChannel&) const = default;

  KW_JSON_MODEL(KWTVChannel)
};

// Stream format codes.
inline constexpr uint32_t kKWTVStreamFormatOther = 1;
inline constexpr uint32_t kKWTVStreamFormatHLS = 3;

struct KWTVChannelStreamInfo {
  uint32_t format = 0;
  uint32_t resolution = 0;
  uint32_t bitrate = 0;
  std::optional<platform::URL> url;
  // Equal in every field: the stream screen keeps a stream that is offered again.
  bool operator==(const KWTVChannelStreamInfo&) const = default;
  KW_JSON_MODEL(KWTVChannelStreamInfo)
};

struct KWTVChannelStreams {
  uint64_t channelID = 0;  // not sent: the web service sets it from the request
  std::optional<std::vector<KWTVChannelStreamInfo>> streams;
  std::optional<std::vector<std::string>> backupDomains;

  // Nothing to play: the channel id, an empty (not absent) list, no backup domains.
  static KWTVChannelStreams emptyWithChannelID(uint64_t channelID);
  KW_JSON_MODEL(KWTVChannelStreams)
};

struct KWTVUser {
  uint64_t userID = 0;
  std::string username;
  std::string nickname;
  uint64_t channelID = 0;
  std::optional<platform::URL> avatarURL;
  KW_JSON_MODEL(KWTVUser)
};

struct KWTVAccountInfoGet {
  std::optional<KWTVUser> user;
  KW_JSON_MODEL(KWTVAccountInfoGet)
};

}  // namespace tolvan
