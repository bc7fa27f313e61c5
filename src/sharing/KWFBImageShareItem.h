#pragma once
// A photo for Facebook: the picture and whether the user made it (the
// caption stays with the app). Without the Facebook app the picture is
// uploaded and its address shared as a link.

#include <memory>
#include <string>

#include "sharing/KWFBShareItem.h"

namespace tolvan {

class KWFBImageShareItem : public KWFBShareItem {
 public:
  std::shared_ptr<platform::ui::Image> image;
  std::string caption;
  bool userGenerated = false;

  static std::shared_ptr<KWFBImageShareItem> imageShareItemWithImage(
      std::shared_ptr<platform::ui::Image> image, std::string caption, bool isUserGenerated);
  static std::shared_ptr<KWFBImageShareItem> imageShareItemWithImage(
      std::shared_ptr<platform::ui::Image> image, bool isUserGenerated) {
    return imageShareItemWithImage(std::move(image), {}, isUserGenerated);
  }

  bool conformsToFBSharing() const override { return true; }
  std::optional<platform::facebook::FBShareContent> toFacebookShareContent() const override;
  rx::Signal<platform::facebook::FBShareLinkContent> toFacebookLinkContent(
      const KWFBShareUploader& upload) const override;
  platform::facebook::FBSharePhoto photo() const { return {image, userGenerated}; }
};

}  // namespace tolvan
