#include "forumv2/screens/ForumV2Opts.h"

#include <nlohmann/json.hpp>

#include "util/JSONNumbers.h"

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

std::shared_ptr<ForumV2Opts> forumV2OptsFromScriptProps(const nlohmann::json& props) {
  if (!props.is_object()) return nullptr;
  auto forum = props.find("forumID");
  auto game = props.find("gameID");
  if (forum == props.end() || game == props.end()) return nullptr;
  auto forumID = jsonInteger<uint64_t>(*forum);
  auto gameID = jsonInteger<uint32_t>(*game);
  if (!forumID || !gameID) return nullptr;
  auto opts = std::make_shared<ForumV2Opts>(*forumID, *gameID);
  if (auto level = props.find("nestLevel"); level != props.end() && level->is_string() && *level == "subtab")
    opts->setNestLevel(1);
  return opts;
}

}  // namespace tolvan
