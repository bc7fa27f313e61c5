/*
 * Carries the resume state of an interrupted upload in two forms: a keyed archive, and a JSON
 * object nested in an error's user info. Both use the same two keys and leave out "uploadURL"
 * while there is none, so a reader takes its absence as normal.
 */
#include "sharing/model/KWVideoSharingResult.h"

#include <nlohmann/json.hpp>

#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"

namespace tolvan {

KWVideoSharingResult::KWVideoSharingResult(platform::KeyedUnarchiver& coder)
    : exportedVideo(coder.decodeBytes("exportedVideo").value_or(platform::Bytes())),
      uploadURL(coder.decodeString("uploadURL")) {}

void KWVideoSharingResult::encodeWithCoder(platform::KeyedArchiver& coder) const {
  coder.encodeBytes(exportedVideo, "exportedVideo");
  if (uploadURL) coder.encodeString(*uploadURL, "uploadURL");
}

void KWVideoSharingResult::registerClass() {
  static const bool registered = platform::registerArchivable<KWVideoSharingResult>("KWVideoSharingResult");
  (void)registered;
}

platform::Error KWVideoSharingResult::errorByInsertSharingResult(
    const std::optional<KWVideoSharingResult>& result, const platform::Error& error) {
  if (!result) return error;
  // User info that is not an object gives way to an empty one, because a key can only be set in an
  // object. Other entries are kept; an earlier result under the same key is replaced.
  nlohmann::json info = error.userInfo().is_object() ? error.userInfo() : nlohmann::json::object();
  nlohmann::json entry = {{"exportedVideo", nlohmann::json::binary(result->exportedVideo)}};
  if (result->uploadURL) entry["uploadURL"] = *result->uploadURL;
  info[kUserInfoKey] = std::move(entry);
  return platform::Error(error.domain(), error.code(), info);
}

std::optional<KWVideoSharingResult> KWVideoSharingResult::sharingResultFromError(
    const platform::Error& error) {
  const auto& info = error.userInfo();
  auto it = info.is_object() ? info.find(kUserInfoKey) : info.end();
  if (it == info.end() || !it->is_object()) return std::nullopt;
  KWVideoSharingResult result;
  // The fields are type-checked separately: an entry whose bytes are missing still gives a result,
  // with an empty video.
  if (auto bytes = it->find("exportedVideo"); bytes != it->end() && bytes->is_binary())
    result.exportedVideo = bytes->get_binary();
  if (auto url = it->find("uploadURL"); url != it->end() && url->is_string())
    result.uploadURL = url->get<std::string>();
  return result;
}

}  // namespace tolvan
