/*
 * Reads the partner's live-channel reply into channels with streams and decides which stream can
 * be played. The reply parser fills the channel map through the schemas below, streams are
 * classified by the host of their address, and the choice of a playable stream builds on that
 * classification. No state is kept between calls.
 */
#include "videochannel/KWZeltChannel.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include <nlohmann/json.hpp>

#include "webapi/KWJSONAdaptor.h"

namespace tolvan {
namespace {

constexpr std::array<std::string_view, 3> kVideoSiteDomains = {"youtube.com", "youtube-nocookie.com",
                                                               "youtu.be"};
constexpr std::array<std::string_view, 1> kTwitchDomains = {"twitch.tv"};

std::string lowered(std::string text) {
  // The parameter is unsigned because std::tolower is undefined for negative values other than
  // EOF, which a plain char can hold for bytes above 127.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The comparison is case-sensitive, so the host must already be in lower case like the domains.
template <size_t N>
bool hostIsIn(const std::string& host, const std::array<std::string_view, N>& domains) {
  return std::any_of(domains.begin(), domains.end(), [&host](std::string_view domain) {
    if (host == domain) return true;
    // "m.youtube.com" matches because a dot stands before the domain, while "notyoutube.com" has a
    // "t" there and does not. The size check keeps the index from going below zero.
    return host.size() > domain.size() && host.ends_with(domain) &&
           host[host.size() - domain.size() - 1] == '.';
  });
}

}  // namespace

KW_JSON_SCHEMA(KWZeltChannelStream, kwProperty(&KWZeltChannelStream::icon, "ChannelSource.icon_url"),
               kwProperty(&KWZeltChannelStream::name, "ChannelSource.name"),
               kwProperty(&KWZeltChannelStream::streamKey, "ChannelDetail.streamkey"),
               kwProperty(&KWZeltChannelStream::mobileURL, "ChannelDetail.mobileurl"))

KW_JSON_SCHEMA(KWZeltChannel, kwProperty(&KWZeltChannel::channelID, "id"),
               kwProperty(&KWZeltChannel::title, "title"),
               kwProperty(&KWZeltChannel::streams, "channeldetails"))

KWZeltStreamType KWZeltChannelStream::streamType() const {
  // A stream without an address also counts as direct, so that type alone does not promise an
  // address to play.
  if (!mobileURL) return KWZeltStreamTypeDirect;
  const std::string host = lowered(mobileURL->host());
  if (hostIsIn(host, kVideoSiteDomains)) return KWZeltStreamTypeVideoSite;
  if (hostIsIn(host, kTwitchDomains)) return KWZeltStreamTypeTwitch;
  return KWZeltStreamTypeDirect;
}

platform::Result<KWZeltGameLiveChannel> KWZeltGameLiveChannel::fromReply(const nlohmann::json& reply) {
  KWZeltGameLiveChannel out;
  // A reply that is not an object gives an empty map and not an error; only a "channels" value
  // that cannot be read as channels is an error.
  if (!reply.is_object()) return out;
  auto it = reply.find("channels");
  if (it == reply.end() || it->is_null()) return out;
  auto channels = KWJSONAdaptor::modelsOfClass<KWZeltChannel>(*it);
  if (!channels) return channels.error();
  for (auto& channel : *channels) {
    if (channel.channelID.empty()) continue;
    // The id is copied first because the channel that holds it is moved away in the same call that
    // uses the id as key.
    const std::string id = channel.channelID;
    out.channelMap.insert_or_assign(id, std::move(channel));
  }
  return out;
}

bool KWZeltGameLiveChannel::isChannelOnline(const std::string& channelID) const {
  auto it = channelMap.find(channelID);
  return it != channelMap.end() && !it->second.streams.empty();
}

std::optional<KWZeltPlayableStream> KWZeltPlayableStream::of(const KWZeltChannel& channel) {
  // The direct streams are searched through the whole list before any video-site stream is
  // considered. With a video-site stream first and an https stream second, the second is chosen.
  for (const auto& stream : channel.streams) {
    if (stream.streamType() != KWZeltStreamTypeDirect || !stream.mobileURL) continue;
    const auto& scheme = stream.mobileURL->scheme();
    if (scheme == "http" || scheme == "https")
      return KWZeltPlayableStream{stream.mobileURL->absoluteString(), std::nullopt};
  }
  for (const auto& stream : channel.streams)
    if (stream.streamType() == KWZeltStreamTypeVideoSite)
      return KWZeltPlayableStream{std::nullopt, stream.streamKey};
  return std::nullopt;
}

}  // namespace tolvan
