#pragma once
// The players the portal hosts over its page (ports/KWPortalPlayers.h): the
// window's provider by the kind of play object (a channel's stream with its
// chat, a forum video with or without its comments, a channel's recorded
// video with the video channel's pane when that feature is there), in a
// KWTVPIPPortalLayer, and the portal's own live channel for the page's live
// entry ("live.portalChannelAlias", "demo" unless the configuration names
// another). The live module provides one per hub (live/module).

#include <memory>

#include "hub/KWScreenContext.h"
#include "ports/KWPortalPlayers.h"

namespace tolvan {

class KWClientStream;

class KWTVPortalPlayers final : public KWPortalPlayers {
 public:
  explicit KWTVPortalPlayers(KWScreenContext context) : context_(std::move(context)) {}

  std::shared_ptr<KWPortalPlayerLayer> makePlayerLayer(std::shared_ptr<const KWTVStreamPlayObject> play,
                                                       std::weak_ptr<KWPortalPlayerHost> host) override;
  std::shared_ptr<const KWTVStreamPlayObject> portalLiveEntryPlay() override;

 private:
  KWScreenContext context_;
};

}  // namespace tolvan
