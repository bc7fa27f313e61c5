/*
 * Fills the icon view from an address, with a coloured background standing in until a picture is
 * there. setIconURL stores the address and resets the view before it starts a load, and the answer
 * is used only if the stored address is still the requested one.
 */
#include "ui/views/KWGameIconView.h"

#include "platform/foundation/WeakSelf.h"

#include "platform/foundation/URL.h"
#include "platform/ui/Layer.h"
#include "platform/webimage/WebImageManager.h"
#include "ui/views/KWColorAdditions.h"

namespace tolvan {

KWGameIconView::KWGameIconView(const platform::ui::Rect& frame) {
  setFrame(frame);
  setBackgroundColor(platform::ui::Color::clear());
  setClipsToBounds(true);
}

void KWGameIconView::layoutSubviews() {
  ImageView::layoutSubviews();
  layer()->setCornerRadius(bounds().width() / 10);
}

void KWGameIconView::setIconURL(std::string url) {
  iconURL_ = std::move(url);
  // Cleared at once, so the former icon does not stand under the new address while the load runs.
  setImage(nullptr);
  setBackgroundColor(colorFromHexString(kPlaceholderHex).value_or(platform::ui::Color::clear()));
  if (iconURL_.empty()) return;
  auto parsed = platform::URL::parse(iconURL_);
  if (!parsed) return;  // not a URL: the placeholder stays
  auto weak = platform::weakSelf(this);
  auto manager = platform::webimage::WebImageManager::shared();
  if (!manager) return;
  (void)manager->loadImage(
      *parsed, platform::webimage::WebImageRetryFailed,
      [weak, requested = iconURL_](const std::shared_ptr<platform::ui::Image>& image,
                                   const std::optional<platform::Error>&, platform::webimage::ImageCacheType,
                                   const std::optional<platform::URL>&) {
        auto self = weak.lock();
        // No image means there is nothing to show, and the placeholder stays. Earlier loads are
        // not cancelled here; their answers end at this check once iconURL_ differs from
        // requested.
        if (!self || !image || self->iconURL_ != requested) return;
        self->setImage(image);
        // Transparent parts of the icon would otherwise show the placeholder colour.
        self->setBackgroundColor(platform::ui::Color::clear());
      });
}

}  // namespace tolvan
