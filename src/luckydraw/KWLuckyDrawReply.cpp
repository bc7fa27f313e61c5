/*
 * Sorts a host's reply into error, empty or usable before any mapping is done.
 */
#include "luckydraw/KWLuckyDrawReply.h"

#include <nlohmann/json.hpp>

#include "luckydraw/KWLuckyDrawError.h"
#include "util/KWErrorUtility.h"

namespace tolvan {

// The error is looked for first, so a reply with both an "error" and a "result" fails. False means
// a valid but empty answer, not a failure.
platform::Result<bool> KWLuckyDrawReply::check(const nlohmann::json& reply) {
  if (!reply.is_object()) return mappingError();
  if (auto error = KWLuckyDrawErrorUtility::parseErrorFromDictionary(reply)) return *error;
  return reply.contains("result");
}

platform::Result<std::optional<std::vector<KWLuckyDrawServerObject>>> KWLuckyDrawReply::decodeServers(
    const nlohmann::json& reply) {
  using Servers = std::optional<std::vector<KWLuckyDrawServerObject>>;
  if (!reply.is_object()) return mappingError();
  if (auto error = KWLuckyDrawErrorUtility::parseErrorFromDictionary(reply)) return *error;
  auto roles = reply.find("roles");
  if (roles == reply.end() || !roles->is_array()) return Servers();
  auto servers = KWJSONAdaptor::modelsOfClass<KWLuckyDrawServerObject>(*roles);
  // One entry that does not map drops the whole list, and the caller sees no servers rather than
  // an error.
  if (!servers) return Servers();
  return Servers(std::move(*servers));
}

platform::Error KWLuckyDrawReply::mappingError() {
  return KWErrorUtility::wrongResultError();
}

}  // namespace tolvan
