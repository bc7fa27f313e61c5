#pragma once
// Several photos for Facebook, in order. Without the Facebook app only the
// first is uploaded and linked.

#include <memory>
#include <vector>

#include "sharing/KWFBImageShareItem.h"

namespace tolvan {

class KWFBImageListShareItem : public KWFBShareItem {
 public:
  std::vector<std::shared_ptr<KWFBImageShareItem>> images;

  bool conformsToFBSharing() const override { return true; }
  std::optional<platform::facebook::FBShareContent> toFacebookShareContent() const override;
  rx::Signal<platform::facebook::FBShareLinkContent> toFacebookLinkContent(
      const KWFBShareUploader& upload) const override;
};

}  // namespace tolvan
