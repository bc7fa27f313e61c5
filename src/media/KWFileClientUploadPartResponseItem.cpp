/*
 * Turns the status and body of a chunk reply into one item: any status but 200 goes to
 * kwFileClientRefusal and returns with the error set, while 200 reads the JSON fields and leaves
 * the error unset.
 */
#include "media/KWFileClientUploadPartResponseItem.h"

#include <nlohmann/json.hpp>

#include "media/KWFileClientUploadHeaderResponseItem.h"
#include "platform/foundation/BoundedJSON.h"
#include "util/JSONNumbers.h"

namespace tolvan {

KWFileClientUploadPartResponseItem KWFileClientUploadPartResponseItem::itemFromData(
    const platform::Bytes& body, int statusCode) {
  KWFileClientUploadPartResponseItem item;
  if (statusCode != 200) {
    item.error = kwFileClientRefusal(body, statusCode);
    return item;
  }
  auto json = platform::parseBoundedJSON(std::span<const uint8_t>(body.data(), body.size()));
  if (!json || !json->is_object()) return item;
  // A missing or unusable id becomes 0, so the item cannot tell it from a 0 the server sent.
  item.chunkID = jsonIntegerAt<int64_t>(*json, "ChunkID").value_or(0);
  if (const nlohmann::json* v = jsonMember(*json, "FileName"); v && v->is_string())
    item.filename = v->get<std::string>();
  if (const nlohmann::json* v = jsonMember(*json, "RequestID"); v && v->is_string())
    item.requestID = v->get<std::string>();
  return item;
}

}  // namespace tolvan
