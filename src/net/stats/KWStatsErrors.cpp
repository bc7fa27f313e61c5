/*
 * Turns a reply header's non-zero result into an error of the statistics domain and recognises
 * such errors by code; a header that carries no result counts as success, like result 0.
 */
#include "net/stats/KWStatsErrors.h"

#include <nlohmann/json.hpp>

#include "protocol/MoxStreamStatsPacketHeader.h"

namespace tolvan {

std::optional<platform::Error> stats_errorWithHeader(
    const std::shared_ptr<const MoxStreamStatsPacketHeader>& header) {
  if (!header || header->result().value_or(0) == 0) return std::nullopt;
  return platform::Error(kKWStatsErrorDomain, *header->result(),
                         {{"header", header->propertiesDescription()}});
}

bool stats_isErrorOfCode(const platform::Error& error, int64_t code) {
  return error.is(kKWStatsErrorDomain, code);
}

}  // namespace tolvan
