#pragma once
// Tests' stand-in for the script host's keeper of portal configurations:
// the configurations registered while the test runs, mapped as the host
// maps them, and nothing for any other game (no shipped file behind it).

#include <cstdint>
#include <map>
#include <optional>

#include <nlohmann/json.hpp>

#include "games/KWGameConfig.h"
#include "games/ports/KWGamePortalConfigs.h"

namespace tolvan::testing {

class KWRegisteredGamePortalConfigs : public KWGamePortalConfigs {
 public:
  void registerGameConfig(const nlohmann::json& document, uint32_t gameID) { documents_[gameID] = document; }
  std::optional<KWGameConfig> gameConfigForGameID(uint32_t gameID) const override {
    auto it = documents_.find(gameID);
    return it == documents_.end() ? std::nullopt : KWGameConfig::fromJSON(it->second).config;
  }

 private:
  std::map<uint32_t, nlohmann::json> documents_;
};

}  // namespace tolvan::testing
