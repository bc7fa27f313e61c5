/*
 * Builds link items for QR code shares and converts a link item for both share paths. Both
 * conversions read only contentURL, so they lead to the same link whether or not the Facebook app
 * is installed.
 */
#include "sharing/KWFBLinkShareItem.h"

#include "ui/language/KWLanguage.h"

namespace tolvan {

std::shared_ptr<KWFBLinkShareItem> KWFBLinkShareItem::QRCodeItemWithImageURL(std::string imageURL,
                                                                             std::string contentURL,
                                                                             int32_t shareType) {
  auto item = std::make_shared<KWFBLinkShareItem>();
  item->imageURL = std::move(imageURL);
  item->contentURL = std::move(contentURL);
  // The phrases are looked up once and stored as text, so an existing item does not follow a later
  // change of language.
  if (shareType == 0) {
    item->contentTitle = localizedPhraseForKey("ky_qrcode_fb_me_share_title");
    item->contentDescription = localizedPhraseForKey("ky_qrcode_fb_me_share_desc");
  } else if (shareType == 1) {
    item->contentTitle = localizedPhraseForKey("ky_qrcode_fb_group_share_title");
    item->contentDescription = localizedPhraseForKey("ky_qrcode_fb_group_share_desc");
  }
  return item;
}

std::optional<platform::facebook::FBShareContent> KWFBLinkShareItem::toFacebookShareContent() const {
  return platform::facebook::FBShareLinkContent{contentURL};
}

rx::Signal<platform::facebook::FBShareLinkContent> KWFBLinkShareItem::toFacebookLinkContent(
    const KWFBShareUploader&) const {
  // The link already exists, so the uploader goes unused and may be empty.
  return rx::Signal<platform::facebook::FBShareLinkContent>::just({contentURL});
}

}  // namespace tolvan
