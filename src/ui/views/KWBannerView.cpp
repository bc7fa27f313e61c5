/*
 * Shows one picture loaded from a URL and reports taps to a delegate. setImageURL() puts up the
 * placeholder at once, and the load's callback later swaps in the picture or a broken-picture
 * icon. imageURL_ ties the two together: a result counts only while it still equals the URL that
 * was requested.
 */
#include "ui/views/KWBannerView.h"

#include "platform/foundation/URL.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/webimage/WebImageManager.h"
#include "platform/webimage/WebImageOperation.h"

namespace tolvan {

using platform::ui::ContentMode;
using platform::ui::ImageAssets;

KWBannerView::KWBannerView(const platform::ui::Rect& frame) : View(frame) {
  banner_ = std::make_shared<platform::ui::ImageView>();
  // A picture in ScaleAspectFill can extend beyond the frame, so it is clipped.
  banner_->setClipsToBounds(true);
  banner_->setFrame(bounds());
  banner_->setAutoresizingMask(platform::ui::AutoresizingFlexibleWidth |
                               platform::ui::AutoresizingFlexibleHeight);
  addSubview(banner_);
  setUserInteractionEnabled(true);
  placeholder_ = ImageAssets::shared().named("image_g_loading");
}

std::shared_ptr<KWBannerView> KWBannerView::create(const platform::ui::Rect& frame) {
  auto view = std::make_shared<KWBannerView>(frame);
  installTap(view);
  return view;
}

void KWBannerView::installTap(const std::shared_ptr<KWBannerView>& view) {
  auto tap = std::make_shared<platform::ui::TapGestureRecognizer>();
  // The view holds the recognizer and the recognizer its action, so a strong pointer here would
  // keep the view alive for good.
  std::weak_ptr<KWBannerView> weak = view;
  tap->addAction([weak](platform::ui::GestureRecognizer& g) {
    auto self = weak.lock();
    if (!self) return;
    if (auto d = self->delegate_.lock()) d->didTapBannerView(*self, g.locationInView(self.get()));
  });
  view->addGestureRecognizer(tap);
}

void KWBannerView::setImageURL(std::string url) {
  imageURL_ = std::move(url);
  // An empty URL leaves the current picture in place, yet a load still under way is dropped,
  // because its URL no longer matches.
  if (imageURL_.empty()) return;
  banner_->setImage(placeholder_);
  banner_->setContentMode(ContentMode::Center);
  auto parsed = platform::URL::parse(imageURL_);
  std::weak_ptr<KWBannerView> weak = platform::weakSelf(this);
  // Serves both failures, a URL that is not fetched and a load that fails, and does nothing once
  // the view is gone.
  auto broken = [weak] {
    if (auto self = weak.lock()) {
      self->banner_->setImage(ImageAssets::shared().named("icon_broken_picture"));
      self->banner_->setContentMode(ContentMode::Center);
    }
  };
  // Only web addresses are fetched.
  if (!parsed || !parsed->isHTTP()) {
    broken();
    return;
  }
  // The callback needs its own copy, since imageURL_ may have changed by the time it runs.
  const std::string requested = imageURL_;
  load_ = platform::webimage::WebImageManager::shared()->loadImage(
      *parsed, platform::webimage::WebImageRetryFailed,
      [weak, requested, broken](const std::shared_ptr<platform::ui::Image>& image, const auto& error, auto,
                                const auto&) {
        auto self = weak.lock();
        // A later URL owns the banner now.
        if (!self || self->imageURL_ != requested) return;
        if (image && !error) {
          self->banner_->setImage(image);
          self->banner_->setContentMode(ContentMode::ScaleAspectFill);
        } else {
          broken();
        }
      });
}

}  // namespace tolvan
