#pragma once
// Which stream of a channel or recorded video to play. Only HLS streams
// (format 3) have a player here; the other format the server sends (1) is
// listed for the resolution choice only when it could be played, so a list
// without HLS streams chooses nothing and the channel shows its offline
// state. On Wi-Fi the highest resolution, otherwise the lowest.

#include <optional>
#include <string_view>
#include <vector>

#include "live/KWTVChannel.h"

namespace tolvan {

class KWTVStreamChoice {
 public:
  // `playableFormats`: the formats a player exists for (HLS alone here).
  explicit KWTVStreamChoice(std::vector<uint32_t> playableFormats = {kKWTVStreamFormatHLS});

  // A live channel's stream: see the header comment; a lone HLS stream list
  // whose lowest entry has resolution 0 picks that entry on any network.
  std::optional<KWTVChannelStreamInfo> optimalStreamFromStreams(const KWTVChannelStreams& streams,
                                                                bool onWiFi) const;
  // The streams the resolution picker offers, lowest first.
  std::vector<KWTVChannelStreamInfo> choosableStreamsFromStreams(const KWTVChannelStreams& streams) const;
  // A recorded video's stream: HLS only, highest on Wi-Fi, else lowest.
  std::optional<KWTVChannelStreamInfo> optimalVODStreamFromStreamList(
      const std::vector<KWTVChannelStreamInfo>& streams, bool onWiFi) const;

  bool isPlayable(uint32_t format) const;

 private:
  std::vector<uint32_t> playable_;
};

// True when `host` is `domain` or ends with "." and `domain` (case-insensitive):
// "cdn.example.com" is of "example.com", "badexample.com" and
// "example.com.evil.test" are not. Hosts are told apart by this rule alone,
// never by a substring test.
bool kwHostIsInDomain(std::string_view host, std::string_view domain);

// A viewer or follower count in compact form, worked out in integers so no
// count is ever rounded up: "0", "999", "1.9k", "16.9M".
std::string kwTVCountText(uint64_t count);

}  // namespace tolvan
