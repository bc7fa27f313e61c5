/*
 * Builds a zoom view and starts loading its picture in the same step. An injected loader and the
 * shared image library both end in one callback, which shows the picture or, for null, the broken
 * one. That callback may run before create() returns.
 */
#include "media/screens/KWImageURLZoomScrollView.h"

#include "platform/foundation/Color.h"
#include "platform/foundation/URL.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/webimage/WebImageManager.h"
#include "platform/webimage/WebImageOperation.h"

namespace tolvan {

KWImageURLZoomScrollView::KWImageURLZoomScrollView(std::string url)
    : KWZoomScrollView(platform::ui::Rect(0, 0, 0, 0)), url_(std::move(url)) {
  setBackgroundColor(platform::Color::clear());
  setAutoresizingMask(platform::ui::AutoresizingFlexibleWidth | platform::ui::AutoresizingFlexibleHeight);
}

std::shared_ptr<KWImageURLZoomScrollView> KWImageURLZoomScrollView::create(const std::string& url,
                                                                           Loader loader) {
  auto view = std::make_shared<KWImageURLZoomScrollView>(url);
  // Done here and not in the constructor, because shared() needs the shared pointer that
  // make_shared has only now set up.
  view->setDelegate(std::static_pointer_cast<KWZoomScrollView>(view->shared()));
  // Weak, so a load under way does not keep a closed view alive; a late answer is then dropped.
  std::weak_ptr<KWImageURLZoomScrollView> weak = view;
  auto show = [weak](ImagePtr image) {
    auto self = weak.lock();
    if (!self) return;
    self->setImage(image ? std::move(image)
                         : platform::ui::ImageAssets::shared().named("icon_broken_picture"));
  };
  if (loader) {
    // A given loader receives the address as it stands; the HTTP check below guards only the
    // library's path.
    loader(url, show);
    return view;
  }
  auto parsed = platform::URL::parse(url);
  if (!parsed || !parsed->isHTTP()) {
    show(nullptr);
    return view;
  }
  platform::webimage::WebImageManager::shared()->loadImage(
      *parsed, platform::webimage::WebImageRetryFailed,
      [show](const ImagePtr& image, const std::optional<platform::Error>&, platform::webimage::ImageCacheType,
             const std::optional<platform::URL>&) { show(image); });
  return view;
}

}  // namespace tolvan
