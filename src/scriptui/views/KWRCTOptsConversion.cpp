#include "scriptui/views/KWRCTOptsConversion.h"

#include <nlohmann/json.hpp>

#include "platform/script/ScriptConvert.h"

namespace tolvan {

namespace {

using nlohmann::json;
namespace convert = platform::script;

// Reads `key` into `out` with `conversion`; false when present and unconvertible.
template <class T, class F>
bool read(const json& opts, const char* key, T& out, F conversion) {
  const auto* value = convert::member(opts, key);
  if (!value || value->is_null()) return true;
  auto converted = conversion(*value);
  if (!converted) return false;
  out = *converted;
  return true;
}

}  // namespace

uint32_t kwRCTNestLevel(const json* value) {
  return value && value->is_string() && value->get_ref<const std::string&>() == "subtab"
             ? KWGamePortalNestLevelSubtab
             : KWGamePortalNestLevelTab;
}

uint32_t kwRCTThemeType(const json* value) {
  return value && value->is_string() && value->get_ref<const std::string&>() == "light" ? 1u : 0u;
}

std::optional<KWForumOpts> kwRCTForumOpts(const json& opts) {
  if (!opts.is_object()) return std::nullopt;
  KWForumOpts out;
  if (!read(opts, "gameID", out.gameID, convert::toUInt32) ||
      !read(opts, "forumID", out.forumID, convert::toUInt64))
    return std::nullopt;
  // An unreadable colour is no colour, as the list draws without one.
  if (const auto* c = convert::member(opts, "listItemBgColor")) out.listItemBgColor = convert::toColor(*c);
  out.nestLevel = kwRCTNestLevel(convert::member(opts, "nestLevel"));
  return out;
}

std::optional<KWRCTForumV2Values> kwRCTForumV2Opts(const json& opts) {
  if (!opts.is_object()) return std::nullopt;
  KWRCTForumV2Values out;
  int32_t game = 0;
  if (!read(opts, "forumID", out.forumID, convert::toUInt64) ||
      !read(opts, "gameID", game, convert::toInt32) || game < 0)
    return std::nullopt;
  out.gameID = static_cast<uint32_t>(game);
  out.nestLevel = kwRCTNestLevel(convert::member(opts, "nestLevel"));
  return out;
}

std::optional<KWZeltOpts> kwRCTZeltOpts(const json& opts) {
  if (!opts.is_object()) return std::nullopt;
  KWZeltOpts out;
  if (!read(opts, "theme", out.theme, convert::toInt64) ||
      !read(opts, "channelID", out.channelID, convert::toString) ||
      !read(opts, "bottomInset", out.bottomInset, convert::toDouble) ||
      !read(opts, "gameAlias", out.gameAlias, convert::toString))
    return std::nullopt;
  return out;
}

std::optional<KWTournamentOpts> kwRCTTournamentOpts(const json& opts) {
  if (!opts.is_object()) return std::nullopt;
  KWTournamentOpts out;
  if (!read(opts, "gameID", out.gameID, convert::toUInt32)) return std::nullopt;
  out.nestLevel = static_cast<KWGamePortalNestLevel>(kwRCTNestLevel(convert::member(opts, "nestLevel")));
  return out;
}

std::optional<KWRCTViewCycleOpts> kwRCTViewCycleOpts(const json& opts) {
  if (!opts.is_object()) return std::nullopt;
  KWRCTViewCycleOpts out;
  if (!read(opts, "selected", out.selected, convert::toBool)) return std::nullopt;
  return out;
}

}  // namespace tolvan
