#include "chat/screens/KWMessageImageIndividualView.h"

#include "chat/KWMessageElementVM.h"
#include "chat/screens/KWMessageListServices.h"
#include "chat/screens/KWMessagePictureRules.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/webimage/WebImageManager.h"
#include "protocol/body/KWMessageElement.h"
#include "ui/views/XJProgressHUD.h"

namespace tolvan {

namespace {

constexpr int kFullPictureCache = 2;

// The device-held picture of an element, when it has one.
std::shared_ptr<platform::ui::Image> heldPicture(const KWMessageElement& e,
                                                 const KWMessageListServices& services) {
  const auto& cached = services.cachedImageOfType;
  if (!cached) return nullptr;
  if (e.type == KWMessageElement::Image && e.imageKind == KWMessageElement::LocalCache)
    return cached(kFullPictureCache, e.cacheURL);
  if (e.type == KWMessageElement::App && !e.cacheURL.empty()) return cached(kFullPictureCache, e.cacheURL);
  return nullptr;
}

bool isHeld(const KWMessageElement& e) {
  return (e.type == KWMessageElement::Image && e.imageKind == KWMessageElement::LocalCache) ||
         (e.type == KWMessageElement::App && !e.cacheURL.empty());
}

}  // namespace

std::shared_ptr<KWMessageImageIndividualView> KWMessageImageIndividualView::create(
    const platform::ui::Rect& frame, std::shared_ptr<const KWMessageListServices> services) {
  auto view = std::make_shared<KWMessageImageIndividualView>(frame);
  view->services_ = std::move(services);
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
  setImage(nullptr);
  loading_ = false;
  XJProgressHUD::dismissHUDInView(*this);
  if (!messageElementVM_) return;
  const auto& e = messageElementVM_->messageElement();
  if (isHeld(e)) {
    // Held on the device: shown at once or not at all, never downloaded.
    setImage(heldPicture(e, services_ ? *services_ : KWMessageListServices::none()));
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
  if (const auto& load = (services_ ? *services_ : KWMessageListServices::none()).loadImage) {
    load(webURL->absoluteString(), show);
    return;
  }
  platform::webimage::WebImageManager::shared()->loadImage(
      *webURL, platform::webimage::WebImageRetryFailed,
      [weak, url](const std::shared_ptr<platform::ui::Image>& image, const std::optional<platform::Error>&,
                  platform::webimage::ImageCacheType, const std::optional<platform::URL>&) {
        auto self = weak.lock();
        // A page reused for another picture keeps waiting for its own.
        if (!self || self->pictureURL() != url) return;
        self->loading_ = false;
        self->setImage(image ? image : platform::ui::ImageAssets::shared().named("icon_broken_picture"));
        XJProgressHUD::dismissHUDInView(*self);
      });
}

}  // namespace tolvan
