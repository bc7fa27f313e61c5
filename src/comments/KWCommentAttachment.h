#pragma once
// A picture (or any other attachment) of a comment's content, and the two
// ways its list arrives: as a JSON array, or as a string holding the JSON
// text of one. A list that does not read gives no attachments at all; the
// comment itself still maps.

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace tolvan {

struct KWCommentAttachment {
  std::string type;  // "image" for a picture, the only kind the lists show
  std::string url;

  bool operator==(const KWCommentAttachment&) const = default;
};

// "extra_data.attachments": an array of {"type", "url"} objects, or a string
// with the JSON text of one (nulls pruned). Anything else, or any element that
// is not an object with string members, gives an empty list.
std::vector<KWCommentAttachment> kwCommentAttachmentsFromJSON(const nlohmann::json& value);
nlohmann::json kwCommentAttachmentsToJSON(const std::vector<KWCommentAttachment>& attachments);

}  // namespace tolvan
