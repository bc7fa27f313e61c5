/*
 * Looks requests up by request id in one batch and follows the link from a request back to its
 * message.
 */
#include "store/MoxMessageRequest.h"

#include "store/MoxFetching.h"
#include "store/MoxMessage.h"

namespace tolvan {

using platform::store::FetchRequest;
using platform::store::key;

std::unordered_map<uint64_t, MoxMessageRequest> MoxMessageRequest::fetchMessageRequestMap(
    const std::vector<uint64_t>& requestIDs, platform::store::ObjectContext& context) {
  std::unordered_map<uint64_t, MoxMessageRequest> map;
  if (requestIDs.empty()) return map;
  for (auto& o : mox::fetchIn(context, kEntityName, "requestID", mox::idValues(requestIDs))) {
    if (o->value("requestID").isNull()) continue;
    MoxMessageRequest r(o);
    // Ids are stored signed and keyed unsigned. If two rows carried one id, the later one fetched
    // would stay in the map.
    map[static_cast<uint64_t>(r.requestIDValue())] = r;
  }
  return map;
}

MoxMessage MoxMessageRequest::message() const {
  return MoxMessage(object()->toOne("message"));
}

}  // namespace tolvan
