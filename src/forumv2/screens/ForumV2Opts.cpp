/*
 * Carries forum options between three shapes: the older forum's struct, a script's JSON and the
 * shared ForumV2Opts object. JSON passes through the field table into a plain ForumV2ScriptOpts
 * first, and only a successful read becomes an options object.
 */
#include "forumv2/screens/ForumV2Opts.h"

#include <nlohmann/json.hpp>

#include "scriptui/views/KWRCTOptsConversion.h"

namespace tolvan {

ForumV2Opts::ForumV2Opts(const KWForumOpts& v1)
    : forumID_(v1.forumID), gameID_(v1.gameID), nestLevel_(v1.nestLevel) {}

KWForumOpts ForumV2Opts::v1Opts() const {
  KWForumOpts o;
  o.forumID = forumID_;
  o.gameID = gameID_;
  o.nestLevel = nestLevel_;
  return o;
}

const KWJSONFields<ForumV2ScriptOpts>& forumV2ScriptOptsFields() {
  static const auto fields = KWJSONFields<ForumV2ScriptOpts>()
                                 .field("forumID", &ForumV2ScriptOpts::forumID, KWJSONField::Required)
                                 .field("gameID", &ForumV2ScriptOpts::gameID,
                                        [](const nlohmann::json& value) {
                                          // Read as signed so that a negative id is seen and
                                          // refused here: -1 gives nullopt, where the later cast
                                          // to uint32_t would make it 4294967295.
                                          int32_t game = 0;
                                          return kwJSONFieldValue(value, game) && game >= 0
                                                     ? std::optional<int32_t>(game)
                                                     : std::nullopt;
                                        })
                                 .field("nestLevel", &ForumV2ScriptOpts::nestLevel, kwRCTNestLevelField);
  return fields;
}

// Makes a new object on each call, so reading the same properties twice gives options that compare
// as different.
std::shared_ptr<ForumV2Opts> forumV2OptsFromScriptOpts(const ForumV2ScriptOpts& values) {
  auto opts = std::make_shared<ForumV2Opts>(values.forumID, static_cast<uint32_t>(values.gameID));
  opts->setNestLevel(values.nestLevel);
  return opts;
}

std::shared_ptr<ForumV2Opts> forumV2OptsFromScriptProps(const nlohmann::json& props) {
  auto values = forumV2ScriptOptsFields().read(props);
  return values ? forumV2OptsFromScriptOpts(*values) : nullptr;
}

}  // namespace tolvan
