#include "games/KWGameContentWithoutLogin.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/BoundedJSON.h"

namespace tolvan {
namespace {

// Resource files are small; anything larger is not one of ours.
constexpr size_t kMaxResourceBytes = 1024 * 1024;

bool kwIsSafeRegion(const std::string& region) {
  if (region.empty() || region.size() > 8) return false;
  for (char c : region)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  return true;
}

std::optional<nlohmann::json> kwReadResourceJSON(const std::filesystem::path& path) {
  auto bytes = platform::readFile(path, kMaxResourceBytes);
  if (!bytes.ok()) return std::nullopt;
  return platform::parseBoundedJSON(*bytes);
}

// A game id: a whole number within 32 bits, else none.
std::optional<uint32_t> kwGameIDOf(const nlohmann::json& v) {
  if (v.is_number_unsigned()) {
    const auto n = v.get<uint64_t>();
    if (n <= UINT32_MAX) return static_cast<uint32_t>(n);
  } else if (v.is_number_integer()) {
    const auto n = v.get<int64_t>();
    if (n >= 0 && n <= int64_t(UINT32_MAX)) return static_cast<uint32_t>(n);
  }
  return std::nullopt;
}

bool kwTabIsOpenToGuests(const nlohmann::json& tab) {
  if (!tab.is_object()) return false;
  auto require = tab.find("requireLogin");
  return require == tab.end() || !require->is_boolean() || !require->get<bool>();
}

}  // namespace

bool KWGameContentWithoutLogin::hasGameContentWithoutLoginForGame(const std::string& region,
                                                                  uint32_t gameID) const {
  if (!kwIsSafeRegion(region)) return false;
  auto config =
      kwReadResourceJSON(resources_ / ("portal." + region + "." + std::to_string(gameID) + ".json"));
  if (!config || !config->is_object()) return false;
  auto tabs = config->find("tabs");
  if (tabs == config->end() || !tabs->is_array()) return false;
  for (const auto& tab : *tabs) {
    if (kwTabIsOpenToGuests(tab)) return true;
    if (!tab.is_object()) continue;
    auto subtabs = tab.find("subtabs");
    if (subtabs == tab.end() || !subtabs->is_array()) continue;
    for (const auto& sub : *subtabs)
      if (kwTabIsOpenToGuests(sub)) return true;
  }
  return false;
}

bool KWGameContentWithoutLogin::hasGameContentWithoutLogin(const std::string& region) const {
  if (!kwIsSafeRegion(region)) return false;
  auto info = kwReadResourceJSON(resources_ / ("gamelist.ccms_info." + region + ".json"));
  if (!info || !info->is_object()) return false;
  auto games = info->find("games");
  if (games == info->end() || !games->is_array()) return false;
  for (const auto& game : *games) {
    if (!game.is_object()) continue;
    auto id = game.find("gameID");
    if (id == game.end()) continue;
    if (auto gameID = kwGameIDOf(*id); gameID && hasGameContentWithoutLoginForGame(region, *gameID))
      return true;
  }
  return false;
}

}  // namespace tolvan
