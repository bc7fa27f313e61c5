#pragma once
// The partner's live channels: a channel with the ways to watch it (its
// streams), and the live channels of one game by id. A channel is live when
// it is known and has at least one stream.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/Result.h"
#include "webapi/KWJSONModel.h"

namespace tolvan {

enum KWZeltStreamType : int64_t {
  KWZeltStreamTypeDirect = 0,  // played by the app's own player
  KWZeltStreamTypeVideoSite = 1,
  KWZeltStreamTypeTwitch = 2,
};

struct KWZeltChannelStream {
  std::optional<platform::URL> icon;
  std::string name;
  std::string streamKey;
  std::optional<platform::URL> mobileURL;

  // By the host of mobileURL: the video site's domains first, then
  // Twitch's; a host matches a domain when it equals it or ends in "." and
  // the domain (a host that merely contains the name is some other site).
  KWZeltStreamType streamType() const;
  KW_JSON_MODEL(KWZeltChannelStream)
};

struct KWZeltChannel {
  std::string channelID;
  std::string title;
  std::vector<KWZeltChannelStream> streams;
  KW_JSON_MODEL(KWZeltChannel)
};

// What a live channel plays: its first direct stream with a web address,
// wherever it stands in the list, else its first video-site stream's video
// (the stream key). Twitch streams, and direct streams of any other scheme,
// are never played; none of either: nothing to play.
struct KWZeltPlayableStream {
  std::optional<std::string> directURL;
  std::optional<std::string> videoID;
  static std::optional<KWZeltPlayableStream> of(const KWZeltChannel& channel);
};

struct KWZeltGameLiveChannel {
  std::map<std::string, KWZeltChannel> channelMap;

  // The partner's live-channel reply: its "channels" array, read all or
  // nothing; channels without an id are left out, and of two with one id
  // the later wins. No "channels" gives no channels.
  static platform::Result<KWZeltGameLiveChannel> fromReply(const nlohmann::json& reply);
  bool isChannelOnline(const std::string& channelID) const;
};

}  // namespace tolvan
