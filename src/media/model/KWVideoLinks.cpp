/*
 * Matches link texts with two cached patterns and builds addresses from what they find. The link
 * pattern must cover the whole text, while the id pattern searches anywhere in it, so an id can
 * come from a text that is not a watch link. Thumbnails rest on the id search alone; the preview
 * address is made by rewriting the path.
 */
#include "media/model/KWVideoLinks.h"

#include "platform/foundation/Utf16.h"
#include "util/Regex.h"

namespace tolvan {

namespace {

// The public hosts of the video site: its short links, its pages and its pictures.
constexpr std::string_view kShortHost = "youtu\\.be/";
constexpr std::string_view kMainHost = "youtube\\.com/";
constexpr const char* kWatchHost = "www.youtube.com";
constexpr const char* kImageHost = "img.youtube.com";

// After the short host the id follows directly; the main host needs one of its path forms first.
// The pattern text is built once, on the first call.
const Regex& linkPattern() {
  // Scheme, a "www."/"m."-like prefix, the host and its path forms, an id
  // of eleven characters, then anything up to the end but white space.
  static const std::string pattern = std::string("(?:https?://)?(?:[wm]*\\.)?(?:") + std::string(kShortHost) +
                                     "|" + std::string(kMainHost) +
                                     "(?:embed/|v/|watch\\?v=|watch\\?.+&v=))[A-Za-z0-9_-]{11}\\S*";
  return Regex::cached(pattern);
}

// Lookbehinds keep the marker out of the match, so the match is the id itself. Its length is not
// checked: "embed/xyz" yields "xyz".
const Regex& idPattern() {
  return Regex::cached("((?<=(v|V)/)|(?<=be/)|(?<=(\\?|\\&)v=)|(?<=embed/))([\\w-]++)",
                       Regex::kCaseInsensitive);
}

std::optional<platform::URL> thumbnail(std::string_view text, const char* file) {
  auto id = KWVideoLinks::youtubeIDFromURL(text);
  if (!id) return std::nullopt;
  auto url = platform::URL::make("https", kImageHost);
  if (!url) return std::nullopt;
  url->setPath("/vi/" + *id + "/" + file);
  return url;
}

}  // namespace

bool KWVideoLinks::isYoutubeURL(std::string_view text) {
  if (text.empty() || text.size() > kMaxLinkLength) return false;
  return linkPattern().matchesWhole(text);
}

std::optional<std::string> KWVideoLinks::youtubeIDFromURL(std::string_view text) {
  if (text.empty() || text.size() > kMaxLinkLength) return std::nullopt;
  // The match range is applied to this UTF-16 text, so the id is cut from it and then converted
  // back.
  const std::u16string utf16 = platform::utf8ToUtf16(text);
  auto match = idPattern().firstMatch(utf16);
  if (!match || match->range().length == 0) return std::nullopt;
  return platform::utf16ToUtf8(
      std::u16string_view(utf16).substr(match->range().location, match->range().length));
}

std::optional<platform::URL> KWVideoLinks::HDThumbURLFromYoutubeURL(std::string_view text) {
  return thumbnail(text, "hqdefault.jpg");
}

std::optional<platform::URL> KWVideoLinks::thumbURLFromYoutubeURL(std::string_view text) {
  return thumbnail(text, "mqdefault.jpg");
}

std::optional<platform::URL> KWVideoLinks::youtubeURLFromID(std::string_view videoID) {
  auto url = platform::URL::make("https", kWatchHost, std::nullopt, "/watch");
  if (!url) return std::nullopt;
  url->setQueryItems({{"v", std::string(videoID)}});
  return url;
}

std::optional<platform::URL> KWVideoLinks::thumbURLFromTolvanVideoURL(
    const std::optional<platform::URL>& videoURL) {
  if (!videoURL) return std::nullopt;
  constexpr std::string_view kVideo = "/video/";
  constexpr std::string_view kPreview = "/preview/";
  const std::string& path = videoURL->percentEncodedPath();
  std::string replaced;
  size_t from = 0;
  bool found = false;
  // The search resumes behind the slash that ended the last match, so "/video/video/a" becomes
  // "/preview/video/a".
  for (size_t at = path.find(kVideo); at != std::string::npos; at = path.find(kVideo, from)) {
    replaced.append(path, from, at - from).append(kPreview);
    from = at + kVideo.size();
    found = true;
  }
  if (!found) return std::nullopt;
  replaced.append(path, from, std::string::npos);
  // Starting from a copy keeps the host, query and fragment; only the path is replaced.
  platform::URL preview = *videoURL;
  preview.setPercentEncodedPath(replaced);
  return preview;
}

}  // namespace tolvan
