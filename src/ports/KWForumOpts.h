#pragma once
// The options that open forum screens: the forum, its game, the background
// colour of list items and where the forum sits on a game portal page.
// Read from JSON (a script's options, a portal configuration) except the
// nest level; equal when all four fields are. Kept with the ports: the
// games' portal configurations, the script host and the web bridge hand
// them to the forum's screens without naming the forum.

#include <cstdint>
#include <optional>

#include "platform/foundation/Color.h"
#include "util/KWGamePortalNestLevel.h"
#include "webapi/KWJSONModel.h"

namespace tolvan {

struct KWForumOpts {
  uint64_t forumID = 0;
  uint32_t gameID = 0;
  std::optional<platform::Color> listItemBgColor;
  uint32_t nestLevel = KWGamePortalNestLevelTab;
  bool operator==(const KWForumOpts&) const = default;
  static const KWJSONSchema& jsonSchema() {
    static const KWJSONSchema schema(
        "KWForumOpts",
        {kwProperty(&KWForumOpts::forumID, "forumID"), kwProperty(&KWForumOpts::gameID, "gameID"),
         kwProperty(&KWForumOpts::listItemBgColor, "listItemBgColor")});
    return schema;
  }
};

}  // namespace tolvan
