#pragma once
// Where a notification's path leads, bound to the UI manager as its
// `navigateToPath`: the "data" value of a queued notification payload (a
// dictionary, a JSON text or a short path: "s/<user>", "d/<discussion>",
// "c/<clan>", "system_chat") opens the matching chat. Kinds whose
// subsystems are not here yet (the live channel of a schedule reminder, deep
// links, clan chats) open nothing.

#include <optional>

#include <nlohmann/json_fwd.hpp>

namespace tolvan {

class KWClientStream;

// The typed payload dictionary a path stands for; none when it names nothing.
std::optional<nlohmann::json> kwNotificationPayloadForPath(const nlohmann::json& path);

void installNotificationNavigation(KWClientStream& hub);

}  // namespace tolvan
