#pragma once
// Errors of the statistics domain: a reply whose header carries a non-zero
// result (1 wrong parameters, 2 server error, 3 forbidden).

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/foundation/Error.h"

namespace tolvan {

class MoxStreamStatsPacketHeader;

inline constexpr const char* kKWStatsErrorDomain = "com.tolvan.quorvalen.stats.tcp.header";

// Nullopt for an absent header or result 0; else the error whose code is the
// result, with the header's properties under the user-info key "header".
std::optional<platform::Error> stats_errorWithHeader(
    const std::shared_ptr<const MoxStreamStatsPacketHeader>& header);
bool stats_isErrorOfCode(const platform::Error& error, int64_t code);

}  // namespace tolvan
