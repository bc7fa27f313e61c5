/*
 * Measures picture rows and loads their pictures. A derived row supplies baseSize, which is padded
 * with the content insets and fitted to the maximum to give the bubble; the row height builds on
 * that. Both results are cached, so a derived row has to call resetAllDependentSizes whenever its
 * picture changes. Every load ends in the same callback, with null standing for failure, as long
 * as the row still exists.
 */
#include "chat/screens/KWMessageDatasourceElementPicture.h"

#include "platform/foundation/WeakSelf.h"

#include <cmath>

#include "chat/screens/KWMessagePictureRules.h"
#include "chat/screens/KWMessagePictures.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"

namespace tolvan {

using platform::ui::Size;

std::shared_ptr<platform::ui::Image> KWMessageDatasourceElementPicture::brokenPicture() {
  return platform::ui::ImageAssets::shared().named("icon_broken_picture");
}

platform::ui::EdgeInsets KWMessageDatasourceElementPicture::contentInsets() const {
  return KWNonSystemMessageCell::contentInsetForMessage(isOutgoing());
}

Size KWMessageDatasourceElementPicture::imageBubbleSize() {
  if (imageBubbleSize_.width > 0 && imageBubbleSize_.height > 0) return imageBubbleSize_;
  const Size base = baseSize();
  // The placeholder isn't cached here, but requiredHeightForWidth does keep the row height built
  // from it. That is why the sizes must be reset when the picture arrives.
  if (!(base.width > 0) || !(base.height > 0)) return {150, 150};
  const auto in = contentInsets();
  const auto max = maximumSize();
  // A base of 100 by 50 with insets of 5 on each side enters the fit as 110 by 60.
  imageBubbleSize_ = kwFitBubbleSize({base.width + in.left + in.right, base.height + in.top + in.bottom},
                                     max.width, max.height);
  return imageBubbleSize_;
}

double KWMessageDatasourceElementPicture::requiredHeightForWidth(double width) {
  const Size name = nameLabelSize();
  // Here myBubbleSize_ covers the whole row, with cell insets and name label, so its height is the
  // row height itself.
  if (myBubbleSize_.width > 0 && myBubbleSize_.height > 0 && name == myNameSize_ &&
      kwCachedHeightIsUsable(width, myWidth_, myBubbleSize_.height)) {
    return myBubbleSize_.height;
  }
  // A width the table cannot have measures nothing and keeps nothing.
  if (!(width > 0) || !std::isfinite(width)) return 0;
  const Size c = imageBubbleSize();
  myNameSize_ = name;
  const auto in = KWNonSystemMessageCell::cellInset();
  // The picture part counts as at least 40 high: a bubble of 30 with insets of 4 and 4 and a name
  // of 20 gives 40 + 8 + 20 = 68.
  myBubbleSize_ = {c.width + in.left + in.right, std::max(c.height, 40.0) + in.top + in.bottom + name.height};
  myWidth_ = width;
  return myBubbleSize_.height;
}

void KWMessageDatasourceElementPicture::nonSystemMessageCellDidTapStatusView(KWNonSystemMessageCell&) {
  if (auto d = delegate_.lock(); d && messageElementVM()) d->didTapStatusView(*messageElementVM());
}

// The row is passed to the callback, so callers needn't capture it and keep it alive during the
// download. If the row is gone by then, the callback isn't run.
void KWMessageDatasourceElementPicture::loadPicture(
    const std::string& url,
    std::function<void(KWMessageDatasourceElementPicture&, std::shared_ptr<platform::ui::Image>)> done) {
  auto webURL = kwWebURL(url);
  auto weak = platform::weakSelf(this);
  if (!webURL) {
    // Not a web address: never fetched; the row shows its fallback on the
    // next turn, as a failed download would.
    platform::dispatchMain([weak, done] {
      if (auto self = weak.lock()) done(*self, nullptr);
    });
    return;
  }
  auto pictures = listContext().port<KWMessagePictures>();
  if (!pictures) {
    // A release build without the port: the fallback, as for a failed download.
    platform::dispatchMain([weak, done] {
      if (auto self = weak.lock()) done(*self, nullptr);
    });
    return;
  }
  // The address goes out in the form kwWebURL parsed, not as the raw string from the message.
  pictures->loadImage(webURL->absoluteString(), [weak, done](std::shared_ptr<platform::ui::Image> image) {
    if (auto self = weak.lock()) done(*self, std::move(image));
  });
}

}  // namespace tolvan
