#pragma once
// The live routes (live/KWLiveRoutes.h): plays in the picture-in-picture
// window through the UI stack, the channel's profile page through the web
// pages' link route, and the script UI's live screens pushed as component
// screens of the script host's modules.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/ui/Geometry.h"

namespace tolvan {

class KWClientStream;
class KWRoutes;

void kwAddLiveRoutes(KWRoutes& routes, const std::weak_ptr<KWClientStream>& hub);

// x 0, y the screen's vertical middle minus 50, the screen's width, height 100.
platform::ui::Rect kwLiveTriggerRect(const platform::ui::Rect& screenBounds);
// The profile page of a channel with "hideNavBar=true" in its query.
std::string kwLiveProfilePageURL(uint64_t channelID, bool useTestServers);
// The script UI screens' props: the common ones, plus "categoryID" for a category.
nlohmann::json kwLiveScreenProps(const nlohmann::json& commonProps, std::optional<uint32_t> categoryID);

}  // namespace tolvan
