#pragma once
// What opens a Forum V2 screen: the forum, its game and where the screen sits
// in the game portal (0 a top-level tab, 1 inside another tab). The nest
// level is carried for the older forum's options, whose screens read it.
// Options objects are compared by identity (shared pointers), never by value.
//
// `forumV2OptsFromScriptProps` reads a script screen's properties ("forumID",
// "gameID", "nestLevel" "tab"/"subtab"): an id that is not a whole JSON
// number of its width (64 bits for the forum, 32 for the game) gives no
// options, so a bad portal configuration shows no forum rather than another one.

#include <cstdint>
#include <memory>
#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "ports/KWForumOpts.h"

namespace tolvan {

class ForumV2Opts {
 public:
  ForumV2Opts(uint64_t forumID, uint32_t gameID) : forumID_(forumID), gameID_(gameID) {}
  explicit ForumV2Opts(const KWForumOpts& v1);

  uint64_t forumID() const { return forumID_; }
  uint32_t gameID() const { return gameID_; }
  uint32_t nestLevel() const { return nestLevel_; }
  void setNestLevel(uint32_t level) { nestLevel_ = level; }
  KWForumOpts v1Opts() const;

 private:
  uint64_t forumID_;
  uint32_t gameID_;
  uint32_t nestLevel_ = 0;
};

std::shared_ptr<ForumV2Opts> forumV2OptsFromScriptProps(const nlohmann::json& props);

}  // namespace tolvan
