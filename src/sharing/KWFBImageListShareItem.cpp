/*
 * Turns a list of photo items into Facebook content: the dialog path collects the non-null photos
 * in order, while the link path hands over to the front item alone.
 */
#include "sharing/KWFBImageListShareItem.h"

#include "util/KWErrorUtility.h"

namespace tolvan {

std::optional<platform::facebook::FBShareContent> KWFBImageListShareItem::toFacebookShareContent() const {
  platform::facebook::FBSharePhotoContent content;
  for (const auto& image : images)
    if (image) content.photos.push_back(image->photo());
  return content;
}

rx::Signal<platform::facebook::FBShareLinkContent> KWFBImageListShareItem::toFacebookLinkContent(
    const KWFBShareUploader& upload) const {
  // A null first entry fails here even when later entries hold photos.
  if (images.empty() || !images.front())
    return rx::Signal<platform::facebook::FBShareLinkContent>::error(KWErrorUtility::nilResultError());
  return images.front()->toFacebookLinkContent(upload);
}

}  // namespace tolvan
