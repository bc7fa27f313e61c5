#pragma once
// What the video lists read from the video site's search replies, and the
// cut-off date of the top-viewed list.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/Clock.h"

namespace tolvan {

// Each "items" element's "id"."videoId", in reply order; elements without
// one are skipped, and a reply without "items" gives none.
std::vector<std::string> kwZeltVideoIDsFromSearchReply(const nlohmann::json& reply);
// "nextPageToken"; none on the last page.
std::optional<std::string> kwZeltNextPageToken(const nlohmann::json& reply);
// Midnight of `now`'s day on the viewer's clock (`viewerTimeZone`; empty:
// the device's) less 30 days, in UTC as "yyyy-MM-ddTHH:mm:ssZ".
std::string kwZeltTopViewedCutoff(platform::WallTime now, const std::string& viewerTimeZone = {});

}  // namespace tolvan
