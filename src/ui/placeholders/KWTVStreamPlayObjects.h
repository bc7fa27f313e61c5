#pragma once
// Stand-ins of the live TV core's play objects (what a stream or video to
// play in picture-in-picture is) until that subsystem builds them.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/ui/Geometry.h"

namespace tolvan {

class KWTVStreamPlayObject {
 public:
  virtual ~KWTVStreamPlayObject() = default;
  // Where the tap that started playback was, in window coordinates.
  platform::ui::Rect triggerRectInWindow;
};

class KWTVChannelPlayObject : public KWTVStreamPlayObject {
 public:
  std::optional<std::string> channelAlias;
  uint64_t channelID = 0;
  std::optional<uint64_t> tournamentMatchID;
};

class KWTVForumViewPlayObject : public KWTVStreamPlayObject {
 public:
  std::optional<std::string> commentObjectID;
  uint64_t forumID = 0;
  // The forum video's address, when the post has one.
  std::optional<std::string> video;
  std::optional<uint64_t> tournamentMatchID;
};

class KWTVChannelVODPlayObject : public KWTVStreamPlayObject {
 public:
  uint64_t channelID = 0;
  std::string vodInfo;
};

}  // namespace tolvan
