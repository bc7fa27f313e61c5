/*
 * Narrows a stream list to one format, sorts it by resolution and takes one end of it according to
 * the network. The live choice starts from the same list the resolution picker gets, so it is one
 * of the streams offered there; recorded videos share the filter and the network rule but skip the
 * format preference. The host test and the count formatter below share no state with the class.
 */
#include "live/KWTVStreamChoice.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace tolvan {

namespace {

using Streams = std::vector<KWTVChannelStreamInfo>;

// The streams of one format, lowest resolution first (equal ones keep their order).
Streams ofFormat(const KWTVChannelStreams& streams, uint32_t format) {
  Streams out;
  if (!streams.streams) return out;
  for (const auto& s : *streams.streams)
    if (s.format == format) out.push_back(s);
  std::stable_sort(out.begin(), out.end(),
                   [](const KWTVChannelStreamInfo& a, const KWTVChannelStreamInfo& b) {
                     return a.resolution < b.resolution;
                   });
  return out;
}

// Relies on the ascending order ofFormat gives: of 480, 720 and 1080 it takes 1080 on Wi-Fi and
// 480 elsewhere.
std::optional<KWTVChannelStreamInfo> byNetwork(const Streams& list, bool onWiFi) {
  if (list.empty()) return std::nullopt;
  return onWiFi ? list.back() : list.front();
}

}  // namespace

KWTVStreamChoice::KWTVStreamChoice(std::vector<uint32_t> playableFormats)
    : playable_(std::move(playableFormats)) {}

bool KWTVStreamChoice::isPlayable(uint32_t format) const {
  return std::find(playable_.begin(), playable_.end(), format) != playable_.end();
}

std::vector<KWTVChannelStreamInfo> KWTVStreamChoice::choosableStreamsFromStreams(
    const KWTVChannelStreams& streams) const {
  // The other format is preferred when it can be played; a format without a
  // player is never offered, so nothing unplayable is ever chosen.
  Streams other = isPlayable(kKWTVStreamFormatOther) ? ofFormat(streams, kKWTVStreamFormatOther) : Streams();
  if (!other.empty()) return other;
  return isPlayable(kKWTVStreamFormatHLS) ? ofFormat(streams, kKWTVStreamFormatHLS) : Streams();
}

std::optional<KWTVChannelStreamInfo> KWTVStreamChoice::optimalStreamFromStreams(
    const KWTVChannelStreams& streams, bool onWiFi) const {
  Streams list = choosableStreamsFromStreams(streams);
  if (list.empty()) return std::nullopt;
  // The sort puts a resolution of 0 first, so testing the front is enough. Of 0, 480 and 720 this
  // takes 0, where byNetwork would take 720 on Wi-Fi.
  if (list.front().format == kKWTVStreamFormatHLS && list.front().resolution == 0) return list.front();
  return byNetwork(list, onWiFi);
}

std::optional<KWTVChannelStreamInfo> KWTVStreamChoice::optimalVODStreamFromStreamList(const Streams& streams,
                                                                                      bool onWiFi) const {
  // Wrapped only to suit ofFormat; playable_ is not consulted here.
  KWTVChannelStreams wrapped;
  wrapped.streams = streams;
  return byNetwork(ofFormat(wrapped, kKWTVStreamFormatHLS), onWiFi);
}

bool kwHostIsInDomain(std::string_view host, std::string_view domain) {
  auto lower = [](std::string_view text) {
    std::string out(text);
    // std::tolower is undefined for most negative values, so the char goes through unsigned char
    // first.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    while (!out.empty() && out.back() == '.') out.pop_back();
    return out;
  };
  const std::string h = lower(host);
  const std::string d = lower(domain);
  if (h.empty() || d.empty()) return false;
  if (h == d) return true;
  // The size test comes first because the subtractions would wrap for a shorter host. For
  // cdn.example.com (15) and example.com (11) the tail from index 4 matches and index 3 holds the
  // dot.
  return h.size() > d.size() && h.compare(h.size() - d.size(), d.size(), d) == 0 &&
         h[h.size() - d.size() - 1] == '.';
}

std::string kwTVCountText(uint64_t count) {
  if (count < 1000) return std::to_string(count);
  if (count < 1000000) {
    // The division drops the remainder: 1950 gives 19 tenths, so 1.9k.
    const uint64_t tenths = count / 100;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "k";
  }
  const uint64_t tenths = count / 100000;
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "M";
}

}  // namespace tolvan
