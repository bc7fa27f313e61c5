/*
 * Shows a shared game picture as the bubble's content, with a spinner laid over it during a web
 * load. Each new message first clears the picture and spinner, then takes one of four ways: the
 * picture cache, nothing, the error image or a web load. The load's callback checks that the cell
 * still shows the same share before it touches the views. Separately, an outgoing bubble is
 * recoloured after each base call that may have replaced its artwork: a new message, a selection
 * or a theme change.
 */
#include "chat/screens/KWNonSystemMessageCellGameImage.h"

#include "chat/screens/KWMessagePictureRules.h"
#include "chat/screens/KWMessagePictures.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/webimage/WebImageManager.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeChatMessage.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

using platform::ui::EdgeInsets;

// The sides add up to 17 for both directions; only the side with the wider inset of 12 changes,
// right for outgoing and left for incoming.
EdgeInsets KWNonSystemMessageCellGameImage::contentInsetForMessage(bool outgoing) {
  return outgoing ? EdgeInsets{5, 5, 5, 12} : EdgeInsets{5, 12, 5, 5};
}

std::shared_ptr<platform::ui::Image> KWNonSystemMessageCellGameImage::errorImage() {
  return platform::ui::ImageAssets::shared().named("icon_broken_picture");
}

KWNonSystemMessageCellGameImage::KWNonSystemMessageCellGameImage(platform::ui::TableViewCellStyle style,
                                                                 const std::string& reuseIdentifier)
    : KWNonSystemMessageCellGame(style, reuseIdentifier),
      imageContent_(std::make_shared<platform::ui::ImageView>()),
      hud_(std::make_shared<platform::ui::ActivityIndicatorView>()) {
  imageContent_->setContentMode(platform::ui::ContentMode::ScaleAspectFill);
  imageContent_->setClipsToBounds(true);
  imageContent_->layer()->setCornerRadius(3);
  imageContent_->setAccessibilityIdentifier("message.game.picture");
  hud_->setHidden(true);
  imageContent_->addSubview(hud_);
  setCustomView(imageContent_);
}

bool KWNonSystemMessageCellGameImage::isLoadingShown() const {
  return !hud_->isHidden();
}

void KWNonSystemMessageCellGameImage::setMessageElement(const KWMessageElementVM& element) {
  KWNonSystemMessageCellGame::setMessageElement(element);
  // Clears what a reused cell still shows; the branches below that return early rely on the
  // spinner being hidden already.
  imageContent_->setImage(nullptr);
  hud_->stopAnimating();
  hud_->setHidden(true);
  tintOutgoingBubble();
  const auto& e = element.messageElement();
  // A cache URL rules out the web load: on a miss, or without a picture port, the content stays
  // empty and no spinner is shown.
  if (!e.cacheURL.empty()) {
    auto pictures = listContext().port<KWMessagePictures>();
    imageContent_->setImage(pictures ? pictures->cachedImageOfType(2, e.cacheURL) : nullptr);
    return;
  }
  const std::string image = appMessage().image;
  // A share that names no image stays blank, while one whose address kwWebURL refuses gets the
  // error image.
  if (image.empty()) return;
  auto url = kwWebURL(image);
  if (!url) {
    imageContent_->setImage(errorImage());
    return;
  }
  // The spinner starts before the request, so that a callback arriving at once can still stop it.
  hud_->setHidden(false);
  hud_->startAnimating();
  // Held weakly, so a pending load does not keep the cell alive.
  std::weak_ptr<KWNonSystemMessageCellGameImage> weak = platform::weakSelf(this);
  platform::webimage::WebImageManager::shared()->loadImage(
      *url, platform::webimage::WebImageRetryFailed,
      [weak, image](const std::shared_ptr<platform::ui::Image>& picture,
                    const std::optional<platform::Error>&, platform::webimage::ImageCacheType,
                    const std::optional<platform::URL>&) {
        auto self = weak.lock();
        // A reused cell shows another share by now: not this picture.
        if (!self || self->appMessage().image != image) return;
        self->hud_->stopAnimating();
        self->hud_->setHidden(true);
        // A load that ends without a picture shows the error image, so the spinner never gives way
        // to an empty bubble.
        self->imageContent_->setImage(picture ? picture : errorImage());
      });
}

void KWNonSystemMessageCellGameImage::tintOutgoingBubble() {
  // Incoming bubbles and cells without bubble artwork keep the look the base gave them.
  if (shouldHideBubbleView() || !isOutgoing()) return;
  auto image = bubbleView().image();
  // As a template the artwork supplies only its shape, and the tint set below gives the colour.
  if (image)
    bubbleView().setImage(image->withRenderingMode(platform::ui::ImageRenderingMode::AlwaysTemplate));
  bubbleView().setTintColor(kwAppThemeOf(this)->chatMessage()->colorGameShareRightBubble());
}

void KWNonSystemMessageCellGameImage::setSelected(bool selected, bool animated) {
  KWNonSystemMessageCellGame::setSelected(selected, animated);
  tintOutgoingBubble();
}

void KWNonSystemMessageCellGameImage::configureTheme() {
  KWNonSystemMessageCellGame::configureTheme();
  // Goes through setSelected with the current state, so the selection look and the tint are both
  // redone in the new theme.
  setSelected(isSelected());
}

void KWNonSystemMessageCellGameImage::layoutSubviews() {
  KWNonSystemMessageCellGame::layoutSubviews();
  const auto b = imageContent_->bounds();
  // Centres the 20-point spinner: in a picture of 180 by 100 it sits at 80, 40.
  hud_->setFrame(platform::ui::Rect{b.midX() - 10, b.midY() - 10, 20, 20});
}

}  // namespace tolvan
