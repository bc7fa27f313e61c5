#pragma once
// Play requests: what a screen asks the portal stack to play in the
// picture-in-picture window (presentPIPStreamPlay). Plain value holders.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "live/KWTVContentModels.h"
#include "live/pip/KWTVPipViewingRecord.h"
#include "media/model/KWForumVideo.h"
#include "platform/ui/Geometry.h"

namespace tolvan {

class KWTVStreamPlayObject {
 public:
  virtual ~KWTVStreamPlayObject() = default;
  // Where the window grows from, in window coordinates; zero when not set.
  platform::ui::Rect triggerRectInWindow;
  // What the window logs when dismissed; none logs nothing.
  std::shared_ptr<const KWTVPipViewingRecord> viewingRecord;
};

class KWTVChannelPlayObject : public KWTVStreamPlayObject {
 public:
  uint64_t channelID = 0;
  // When set, used instead of channelID.
  std::optional<std::string> channelAlias;
};

class KWTVForumViewPlayObject : public KWTVStreamPlayObject {
 public:
  std::optional<KWForumVideo> video;
  // When set, the thread's comments show under the video.
  std::optional<std::string> commentObjectID;
  std::optional<uint64_t> forumID;
};

class KWTVChannelVODPlayObject : public KWTVStreamPlayObject {
 public:
  KWTVChannelVODPlayObject(uint64_t channelID, KWTVPlaybackInfo vodInfo)
      : channelID(channelID), vodInfo(std::move(vodInfo)) {}
  const uint64_t channelID;
  const KWTVPlaybackInfo vodInfo;
};

}  // namespace tolvan
