#pragma once
// The portal page's script as the portal benchmarks run it: the portal
// configuration both sides read, and for the bare side the native end
// stubbed in script (every call answered at once, the configuration fetched
// from memory), so duktape runs the bundle and module with nothing native.
#include <string>

#include <nlohmann/json.hpp>

namespace bench {

inline nlohmann::json portalConfig() {
  nlohmann::json tabs = nlohmann::json::array();
  for (const char* type : {"Home", "Videos", "ForumV2", "Tournaments", "LuckyDraw", "Me"})
    tabs.push_back({{"name", type}, {"type", type}});
  return {{"title", "Puzzle Night"}, {"tabs", tabs}, {"tabBar", {{"bgColor", "#1B1E2B"}}}};
}

inline std::string portalScriptStubs(const std::string& configText) {
  using nlohmann::json;
  json table = {
      {"modules",
       {{"GameConfigManager",
         {{"methods", {"setGameConfig", "finishedGameConfigUpdateAfterThemeChange"}},
          {"constants", json::object()}}},
        {"LocaleManager", {{"methods", {"phrases", "currentLanguage"}}, {"constants", json::object()}}}}},
      {"viewManagers",
       {{"KWZelt", json::object()},
        {"KWForumV2", json::object()},
        {"KWTournament", json::object()},
        {"KWLuckyDraw", json::object()},
        {"KWMe", json::object()},
        {"KWViewCycleWrapper", json::object()},
        {"KWPortalBar", {{"height", 44}}}}}};
  return "var __native = { modules: function () { return " + json(table.dump()).dump() +
         "; }, call: function (m, f, a, id) { __host.reply(id, 'null', '{}'); },"
         " ui: function (batch) { __native.last = batch; },"
         " fetch: function (u, id) { __host.reply(id, 'null', " +
         json(configText).dump() +
         "); },"
         " log: function () {} };";
}

}  // namespace bench
