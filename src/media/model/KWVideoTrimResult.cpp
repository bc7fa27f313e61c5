/*
 * Writes a trim result under fixed keys and reads it back under the same ones, so a renamed key
 * would lose that field in existing archives.
 */
#include "media/model/KWVideoTrimResult.h"

#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"

namespace tolvan {

namespace {

// An absent key and a text that does not parse both give no address.
std::optional<platform::URL> decodeURL(platform::KeyedUnarchiver& coder, const std::string& key) {
  auto text = coder.decodeString(key);
  return text ? platform::URL::parse(*text) : std::nullopt;
}

}  // namespace

KWVideoTrimResult::KWVideoTrimResult(platform::KeyedUnarchiver& coder)
    : videoURL(decodeURL(coder, "videoURL")),
      downloadVideoURL(decodeURL(coder, "downloadVideoURL")),
      startTime(coder.decodeDouble("startTime")),
      endTime(coder.decodeDouble("endTime")) {
  // Runs after the initialisers, so `videoURL` is already decoded.
  if (videoURL) video = platform::media::VideoAsset::assetWithURL(videoURL->absoluteString());
}

KWVideoTrimResult KWVideoTrimResult::withDownloadURL(platform::URL downloadURL) {
  KWVideoTrimResult result;
  result.downloadVideoURL = std::move(downloadURL);
  return result;
}

// `video` is left out, so losing the local file does not make two results differ.
bool KWVideoTrimResult::operator==(const KWVideoTrimResult& other) const {
  // Times compare as stored: an archive keeps doubles exactly.
  return videoURL == other.videoURL && downloadVideoURL == other.downloadVideoURL &&
         startTime == other.startTime && endTime == other.endTime;
}

void KWVideoTrimResult::encodeWithCoder(platform::KeyedArchiver& coder) const {
  // An absent address writes no key, which decoding turns back into an absent one.
  if (videoURL) coder.encodeString(videoURL->absoluteString(), "videoURL");
  if (downloadVideoURL) coder.encodeString(downloadVideoURL->absoluteString(), "downloadVideoURL");
  coder.encodeDouble(startTime, "startTime");
  coder.encodeDouble(endTime, "endTime");
}

void KWVideoTrimResult::registerClass() {
  // The static makes repeated calls register the class just once.
  static const bool registered = platform::registerArchivable<KWVideoTrimResult>(kClassName);
  (void)registered;
}

}  // namespace tolvan
