#pragma once
// What opens a Forum V2 screen: the forum, its game and where the screen sits
// in the game portal (0 a top-level tab, 1 inside another tab). The nest
// level is carried for the older forum's options, whose screens read it.
// Options objects are compared by identity (shared pointers), never by value.
//
// `forumV2ScriptOptsFields` is the one conversion of a script screen's
// properties, the script host's "opts" of the view and the portal's own
// view alike: "forumID" (required, a whole unsigned 64-bit number), "gameID"
// (a whole 32-bit integer not below 0, 0 when absent), "nestLevel"
// "tab"/"subtab" (anything else "tab"). A dictionary with an id that does not
// convert, or without a forum, gives no options, so a bad portal
// configuration shows no forum rather than another one.

#include <cstdint>
#include <memory>
#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "ports/KWForumOpts.h"
#include "util/KWJSONFields.h"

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

// A script screen's properties as the fields read them.
struct ForumV2ScriptOpts {
  uint64_t forumID = 0;
  int32_t gameID = 0;
  uint32_t nestLevel = KWGamePortalNestLevelTab;
};
const KWJSONFields<ForumV2ScriptOpts>& forumV2ScriptOptsFields();
std::shared_ptr<ForumV2Opts> forumV2OptsFromScriptOpts(const ForumV2ScriptOpts& values);
// The properties read by those fields; none when they are refused.
std::shared_ptr<ForumV2Opts> forumV2OptsFromScriptProps(const nlohmann::json& props);

}  // namespace tolvan
