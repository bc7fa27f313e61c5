#pragma once
// One attachment of an older-forum thread, by its exact `type` text:
// "image" (a picture on the service), "local_image" (a picture still on the
// device, by photo-library identifier or by the key it was saved under),
// "link" (a web link; a video-site link counts as a video), "video" (a video
// with a download address on the service) and "local_video" (a trimmed
// video not uploaded yet, with what an interrupted upload left). Other types
// from the service are kept as they are and match none of these.
//
// A value: equal when all seven fields are (the trim result by its stored
// fields). Its JSON mapping is used both ways: from thread replies and into
// the create and update parameters.

#include <optional>
#include <string>
#include <vector>

#include "media/model/KWVideoTrimResult.h"
#include "platform/foundation/KeyedCodingForward.h"
#include "platform/foundation/URL.h"
#include "sharing/model/KWVideoSharingResult.h"
#include "webapi/KWJSONModel.h"

namespace tolvan {

struct KWForumThreadAttachment {
  static constexpr const char* kArchiveClassName = "KWForumThreadAttachment";

  std::string type;
  std::optional<std::string> imageURL;  // address as text
  std::optional<std::string> linkURL;
  std::optional<KWVideoTrimResult> video;
  std::optional<KWVideoSharingResult> sharingResult;
  std::optional<std::string> localImageKey;
  std::optional<std::string> assetIdentifier;

  static KWForumThreadAttachment imageWithURL(std::string absoluteURL);
  static KWForumThreadAttachment imageWithURL(const platform::URL& url) {
    return imageWithURL(url.absoluteString());
  }
  static KWForumThreadAttachment linkWithURL(std::string absoluteURL);
  static KWForumThreadAttachment localImageWithAssetIdentifier(std::string identifier);
  static KWForumThreadAttachment localImageWithKey(std::string key);
  // "video" when the result has a download address, else "local_video".
  static KWForumThreadAttachment videoWithTrimResult(KWVideoTrimResult trimResult);
  // Always "local_video": the upload is still to be finished.
  static KWForumThreadAttachment videoWithTrimResult(KWVideoTrimResult trimResult,
                                                     KWVideoSharingResult sharingResult);
  static KWForumThreadAttachment videoWithDownloadURL(platform::URL downloadURL);

  // The preview picture of a "video" (its download address with "/preview/"
  // for "/video/") or of a video-site "link" (the medium thumbnail).
  std::optional<platform::URL> videoThumbURL() const;
  // The high-quality thumbnail of a video-site "link".
  std::optional<platform::URL> HDVideoThumbURL() const;
  // What stands for the attachment in a preview: the video's picture, else
  // the picture of an "image" whose address is a URL.
  std::optional<platform::URL> firstThumbURL() const;
  // A "link" to the video site.
  bool isYoutubeLink() const;

  bool operator==(const KWForumThreadAttachment&) const = default;

  void encodeWithCoder(platform::KeyedArchiver& coder) const;
  static KWForumThreadAttachment decodeWithCoder(platform::KeyedUnarchiver& coder);
  KW_JSON_MODEL(KWForumThreadAttachment)
};

// The list as the JSON text of an array of attachment objects (compact),
// as the create and update requests send it; nothing when a text in it is
// not valid UTF-8 (the request is then not sendable).
std::optional<std::string> kwForumAttachmentsJSONText(
    const std::vector<KWForumThreadAttachment>& attachments);

}  // namespace tolvan
