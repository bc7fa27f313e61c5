#pragma once
// The partner's schedule reply ("v2": days, each with games, each with
// channels and their programmes) read into the schedule of one game alias.

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/Result.h"
#include "videochannel/KWZeltSchedule.h"

namespace tolvan {

// Days ("yyyy-MM-dd") become their midnight on the viewer's clock
// (`viewerTimeZone`, an Olson id; empty: the device's). Fails with the
// nil-result error without "v2", and with "game is unparesable" when a game
// of the alias cannot be read; other entries with missing fields are skipped.
platform::Result<KWZeltSchedule> kwZeltScheduleFromReply(const nlohmann::json& reply,
                                                         const std::string& gameAlias,
                                                         const std::string& viewerTimeZone = {});

}  // namespace tolvan
