/*
 * Builds photo items and converts them: the dialog path wraps the picture directly, while the link
 * path passes it to the caller's uploader and turns the first address sent into link content.
 */
#include "sharing/KWFBImageShareItem.h"

#include "util/KWErrorUtility.h"

namespace tolvan {

std::shared_ptr<KWFBImageShareItem> KWFBImageShareItem::imageShareItemWithImage(
    std::shared_ptr<platform::ui::Image> image, std::string caption, bool isUserGenerated) {
  auto item = std::make_shared<KWFBImageShareItem>();
  item->image = std::move(image);
  item->caption = std::move(caption);
  item->userGenerated = isUserGenerated;
  return item;
}

std::optional<platform::facebook::FBShareContent> KWFBImageShareItem::toFacebookShareContent() const {
  return photo();
}

rx::Signal<platform::facebook::FBShareLinkContent> KWFBImageShareItem::toFacebookLinkContent(
    const KWFBShareUploader& upload) const {
  using Link = platform::facebook::FBShareLinkContent;
  // Calling an empty std::function throws, so a missing uploader is answered with an error signal
  // instead.
  if (!upload) return rx::Signal<Link>::error(KWErrorUtility::nilResultError());
  return upload(image).take(1).map([](const std::string& address) { return Link{address}; });
}

}  // namespace tolvan
