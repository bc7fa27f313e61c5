#pragma once
// The older forum's videos as the app assembles them (see hub/KWFeature.h
// and videochannel/module, the template every feature module follows).

#include "hub/KWFeature.h"

namespace tolvan {

class KWForumVideoFeature : public KWFeature {
 public:
  std::string_view name() const override { return "forumvideo"; }
  // The ports KWTVForumVideoPlayerMaker (live/pip) and KWForumVideoPresenter
  // (forum/video).
  void install(const KWFeatureContext& context) override;
};

}  // namespace tolvan
