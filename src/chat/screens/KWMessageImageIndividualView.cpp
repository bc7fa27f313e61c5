/*
 * Shows one element's picture on a zoomable page, taken from the device's cache or downloaded.
 * setMessageElementVM first clears what the previous element left and then takes one of the two
 * ways. pictureURL, worked out afresh from the current element, is both the address to load and
 * the mark by which a late answer is recognised.
 */
#include "chat/screens/KWMessageImageIndividualView.h"

#include "chat/KWMessageElementVM.h"
#include "chat/screens/KWMessagePictureRules.h"
#include "chat/screens/KWMessagePictures.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "protocol/body/KWMessageElement.h"
#include "ui/views/XJProgressHUD.h"

namespace tolvan {

namespace {

constexpr int kFullPictureCache = 2;

// The device-held picture of an element, when it has one.
std::shared_ptr<platform::ui::Image> heldPicture(const KWMessageElement& e,
                                                 const KWMessagePictures* pictures) {
  if (!pictures) return nullptr;
  if (e.type == KWMessageElement::Image && e.imageKind == KWMessageElement::LocalCache)
    return pictures->cachedImageOfType(kFullPictureCache, e.cacheURL);
  if (e.type == KWMessageElement::App && !e.cacheURL.empty())
    return pictures->cachedImageOfType(kFullPictureCache, e.cacheURL);
  return nullptr;
}

// Tests the same conditions as heldPicture, and the two must change together. It is separate
// because a held picture can be missing from the cache, and the null from heldPicture alone would
// not tell that from an element to download.
bool isHeld(const KWMessageElement& e) {
  return (e.type == KWMessageElement::Image && e.imageKind == KWMessageElement::LocalCache) ||
         (e.type == KWMessageElement::App && !e.cacheURL.empty());
}

}  // namespace

std::shared_ptr<KWMessageImageIndividualView> KWMessageImageIndividualView::create(
    const platform::ui::Rect& frame, std::shared_ptr<const KWMessagePictures> pictures) {
  auto view = std::make_shared<KWMessageImageIndividualView>(frame);
  view->pictures_ = std::move(pictures);
  // The page is its own zoom delegate. This is done here and not in the constructor, where no
  // shared pointer to the view exists yet.
  view->setDelegate(std::static_pointer_cast<KWZoomScrollView>(view->shared()));
  return view;
}

KWMessageImageIndividualView::KWMessageImageIndividualView(const platform::ui::Rect& frame)
    : KWZoomScrollView(frame) {
  setBackgroundColor(platform::ui::Color::black());
}

std::string KWMessageImageIndividualView::pictureURL() const {
  if (!messageElementVM_) return {};
  const auto& e = messageElementVM_->messageElement();
  if (isHeld(e)) return {};
  if (e.type == KWMessageElement::Image) return e.imageURL;
  if (e.type == KWMessageElement::App) return e.app->image;
  return {};
}

void KWMessageImageIndividualView::setMessageElementVM(std::shared_ptr<KWMessageElementVM> element) {
  messageElementVM_ = std::move(element);
  // Picture, flag and loading box are all reset before the early returns below, so a null element
  // or an unusable address leaves an empty black page.
  setImage(nullptr);
  loading_ = false;
  XJProgressHUD::dismissHUDInView(*this);
  if (!messageElementVM_) return;
  const auto& e = messageElementVM_->messageElement();
  if (isHeld(e)) {
    // Held on the device: shown at once or not at all, never downloaded.
    setImage(heldPicture(e, pictures_.get()));
    return;
  }
  const std::string url = pictureURL();
  auto webURL = kwWebURL(url);
  if (!webURL) return;
  loading_ = true;
  XJProgressHUD::showLoadingHUDInView(*this);
  std::weak_ptr<KWMessageImageIndividualView> weak = platform::weakSelf(this);
  auto show = [weak, url](const std::shared_ptr<platform::ui::Image>& image) {
    auto self = weak.lock();
    // A page reused for another picture keeps waiting for its own.
    if (!self || self->pictureURL() != url) return;
    self->loading_ = false;
    self->setImage(image ? image : platform::ui::ImageAssets::shared().named("icon_broken_picture"));
    XJProgressHUD::dismissHUDInView(*self);
  };
  if (!pictures_) {
    // A release build without the port: shown as a failed download.
    platform::dispatchMain([show] { show(nullptr); });
    return;
  }
  pictures_->loadImage(webURL->absoluteString(), show);
}

}  // namespace tolvan
