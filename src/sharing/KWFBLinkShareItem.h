#pragma once
// A link for Facebook. Only the content URL reaches the dialog; title,
// description and picture describe the share for the app's own use (the QR
// code shares fill them).

#include <cstdint>
#include <memory>
#include <string>

#include "sharing/KWFBShareItem.h"

namespace tolvan {

class KWFBLinkShareItem : public KWFBShareItem {
 public:
  std::string contentDescription;
  std::string contentTitle;
  std::string imageURL;
  std::string contentURL;

  // Share type 0: the user's own QR code; 1: a group's; other types leave
  // title and description empty.
  static std::shared_ptr<KWFBLinkShareItem> QRCodeItemWithImageURL(std::string imageURL,
                                                                   std::string contentURL, int32_t shareType);

  bool conformsToFBSharing() const override { return true; }
  std::optional<platform::facebook::FBShareContent> toFacebookShareContent() const override;
  rx::Signal<platform::facebook::FBShareLinkContent> toFacebookLinkContent(
      const KWFBShareUploader& upload) const override;
};

}  // namespace tolvan
