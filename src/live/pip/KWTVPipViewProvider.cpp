#include "live/pip/KWTVPipViewProvider.h"

#include <nlohmann/json.hpp>

namespace tolvan {

std::optional<nlohmann::json> KWTVPipViewProvider::analyticsTimestampWithStart(platform::WallTime) {
  return std::nullopt;
}

}  // namespace tolvan
