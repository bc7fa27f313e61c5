/*
 * Builds, archives and maps attachments whose `type` text decides which optional field the
 * thumbnail getters look at. The factory functions set that text together with the field it needs.
 * Two encodings exist side by side: the keyed archive covers all seven fields, while the JSON
 * schema covers the type, the two text addresses and the video's download address. The free
 * function at the end runs a list through that schema to get the request text.
 */
#include "forum/KWForumThreadAttachment.h"

#include <nlohmann/json.hpp>

#include "forum/KWForumArchiving.h"
#include "forum/KWForumJSONBinders.h"
#include "media/model/KWVideoLinks.h"
#include "webapi/KWJSONAdaptor.h"

namespace tolvan {

// The address is stored unchecked; firstThumbURL parses it when a picture is wanted.
KWForumThreadAttachment KWForumThreadAttachment::imageWithURL(std::string absoluteURL) {
  KWForumThreadAttachment a;
  a.type = "image";
  a.imageURL = std::move(absoluteURL);
  return a;
}

KWForumThreadAttachment KWForumThreadAttachment::linkWithURL(std::string absoluteURL) {
  KWForumThreadAttachment a;
  a.type = "link";
  a.linkURL = std::move(absoluteURL);
  return a;
}

KWForumThreadAttachment KWForumThreadAttachment::localImageWithAssetIdentifier(std::string identifier) {
  KWForumThreadAttachment a;
  a.type = "local_image";
  a.assetIdentifier = std::move(identifier);
  return a;
}

KWForumThreadAttachment KWForumThreadAttachment::localImageWithKey(std::string key) {
  KWForumThreadAttachment a;
  a.type = "local_image";
  a.localImageKey = std::move(key);
  return a;
}

KWForumThreadAttachment KWForumThreadAttachment::videoWithTrimResult(KWVideoTrimResult trimResult) {
  KWForumThreadAttachment a;
  // Must be decided before the next line moves trimResult away, since the address cannot be relied
  // on after the move.
  a.type = trimResult.downloadVideoURL ? "video" : "local_video";
  a.video = std::move(trimResult);
  return a;
}

KWForumThreadAttachment KWForumThreadAttachment::videoWithTrimResult(KWVideoTrimResult trimResult,
                                                                     KWVideoSharingResult sharingResult) {
  KWForumThreadAttachment a;
  // Set without looking at trimResult.downloadVideoURL, so videoThumbURL gives nothing here even
  // when an address is present.
  a.type = "local_video";
  a.video = std::move(trimResult);
  a.sharingResult = std::move(sharingResult);
  return a;
}

KWForumThreadAttachment KWForumThreadAttachment::videoWithDownloadURL(platform::URL downloadURL) {
  KWForumThreadAttachment a;
  a.type = "video";
  a.video = KWVideoTrimResult::withDownloadURL(std::move(downloadURL));
  return a;
}

// A true result guarantees that linkURL holds a value; both thumbnail getters dereference it on
// the strength of this call alone.
bool KWForumThreadAttachment::isYoutubeLink() const {
  return type == "link" && linkURL && KWVideoLinks::isYoutubeURL(*linkURL);
}

std::optional<platform::URL> KWForumThreadAttachment::videoThumbURL() const {
  // A "video" whose trim result is missing passes nullopt on instead of dereferencing an empty
  // optional.
  if (type == "video")
    return KWVideoLinks::thumbURLFromTolvanVideoURL(video ? video->downloadVideoURL : std::nullopt);
  if (isYoutubeLink()) return KWVideoLinks::thumbURLFromYoutubeURL(*linkURL);
  return std::nullopt;
}

std::optional<platform::URL> KWForumThreadAttachment::HDVideoThumbURL() const {
  if (isYoutubeLink()) return KWVideoLinks::HDThumbURLFromYoutubeURL(*linkURL);
  return std::nullopt;
}

std::optional<platform::URL> KWForumThreadAttachment::firstThumbURL() const {
  if (auto thumb = videoThumbURL()) return thumb;
  if (type == "image" && imageURL) return platform::URL::parse(*imageURL);
  return std::nullopt;
}

// An absent field writes no key, so it decodes as absent again; a present but empty text is still
// written and stays distinct from an absent one. The keys must match those in decodeWithCoder.
void KWForumThreadAttachment::encodeWithCoder(platform::KeyedArchiver& coder) const {
  coder.encodeString(type, "type");
  if (imageURL) coder.encodeString(*imageURL, "imageURL");
  if (linkURL) coder.encodeString(*linkURL, "linkURL");
  if (video) coder.encodeObject(&*video, "video");
  if (sharingResult) coder.encodeObject(&*sharingResult, "sharingResult");
  if (localImageKey) coder.encodeString(*localImageKey, "localImageKey");
  if (assetIdentifier) coder.encodeString(*assetIdentifier, "assetIdentifier");
}

KWForumThreadAttachment KWForumThreadAttachment::decodeWithCoder(platform::KeyedUnarchiver& coder) {
  KWForumThreadAttachment a;
  // A missing type does not fail the decode: it becomes an empty text, which matches none of the
  // known kinds.
  a.type = coder.decodeString("type").value_or("");
  a.imageURL = coder.decodeString("imageURL");
  a.linkURL = coder.decodeString("linkURL");
  if (auto v = coder.decodeObjectOfClass<KWVideoTrimResult>("video", KWVideoTrimResult::kClassName))
    a.video = *v;
  if (auto s = coder.decodeObjectOfClass<KWVideoSharingResult>("sharingResult", "KWVideoSharingResult"))
    a.sharingResult = *s;
  a.localImageKey = coder.decodeString("localImageKey");
  a.assetIdentifier = coder.decodeString("assetIdentifier");
  return a;
}

namespace {

// "video_url": the download address of an uploaded video, both ways.
KWJSONReadError readVideoURL(const nlohmann::json* value, KWForumThreadAttachment& a) {
  // Read into a local first, so a read error leaves a.video as it was. A read without an address
  // clears the video, and one with an address replaces the whole trim result, not just its URL.
  std::optional<platform::URL> url;
  if (auto e = kwjson::readURL(value, url)) return e;
  if (url) {
    a.video = KWVideoTrimResult::withDownloadURL(std::move(*url));
  } else {
    a.video.reset();
  }
  return std::nullopt;
}

bool writeVideoURL(const KWForumThreadAttachment& a, nlohmann::json& out) {
  // Returns before touching `out` when there is no address to write, as for a trimmed video that
  // has not been uploaded.
  if (!a.video || !a.video->downloadVideoURL) return false;
  out = a.video->downloadVideoURL->absoluteString();
  return true;
}

}  // namespace

KW_JSON_SCHEMA(KWForumThreadAttachment, kwProperty(&KWForumThreadAttachment::type, "type"),
               kwProperty(&KWForumThreadAttachment::imageURL, "image_url"),
               kwProperty(&KWForumThreadAttachment::linkURL, "link_url"),
               kwForumCustom<KWForumThreadAttachment>("video_url", readVideoURL, writeVideoURL))

std::optional<std::string> kwForumAttachmentsJSONText(
    const std::vector<KWForumThreadAttachment>& attachments) {
  // Made an array explicitly because a default-constructed json value is null: an empty list must
  // give "[]", not "null".
  nlohmann::json array = nlohmann::json::array();
  for (const auto& a : attachments) {
    nlohmann::json object;
    KWJSONAdaptor::JSONDictionaryFromModel(a, object);
    array.push_back(std::move(object));
  }
  // dump() throws on invalid UTF-8 by default, so one bad text among three attachments yields no
  // text for all three.
  try {
    return array.dump();
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;  // a text that is not valid UTF-8
  }
}

}  // namespace tolvan
