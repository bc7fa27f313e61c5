/*
 * Draws a picture message by putting the picture into the bubble view itself, in place of the
 * bubble artwork. image_ is the lasting record of that picture: base calls for selection, theme
 * and layout can restore the artwork, so each override calls the base first and
 * maskImageWithBubbleView after it. A null image means still loading and turns the spinner on.
 * Taps go from the recognizer to the weakly held image delegate.
 */
#include "chat/screens/KWNonSystemMessageCellImage.h"

#include "chat/KWMessageVM.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeChatMessage.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWGeometry.h"

namespace tolvan {

using platform::ui::EdgeInsets;
using platform::ui::ImageView;

// The inset of 12 is on the right for outgoing and on the left for incoming pictures; the total is
// 17 across and 10 down either way.
EdgeInsets KWNonSystemMessageCellImage::contentInsetForMessage(bool outgoing) {
  return outgoing ? EdgeInsets{5, 5, 5, 12} : EdgeInsets{5, 12, 5, 5};
}

platform::ui::Color KWNonSystemMessageCellImage::loadingBubbleColor() {
  return platform::ui::Color::fromRGBHex(0x191c24);
}

KWNonSystemMessageCellImage::KWNonSystemMessageCellImage(platform::ui::TableViewCellStyle style,
                                                         const std::string& reuseIdentifier)
    : KWNonSystemMessageCell(style, reuseIdentifier),
      bubbleBorder_(std::make_shared<ImageView>()),
      bubbleMask_(std::make_shared<ImageView>()),
      spinner_(std::make_shared<platform::ui::ActivityIndicatorView>()),
      bubbleTap_(std::make_shared<platform::ui::TapGestureRecognizer>()) {
  // The outline lies behind the bubble, in the content view, and therefore takes the bubble's
  // frame and not its bounds.
  contentView().insertSubviewBelow(bubbleBorder_, &bubbleView());
  bubbleView().addGestureRecognizer(bubbleTap_);
  bubbleView().setBackgroundColor(loadingBubbleColor());
  bubbleView().setContentMode(platform::ui::ContentMode::ScaleAspectFill);
  bubbleView().setClipsToBounds(true);
  // The drawing layer keeps no image masks: the picture takes the bubble's
  // rounded outline by its corners instead of the mask artwork.
  bubbleView().layer()->setCornerRadius(12);
  spinner_->setColor(platform::ui::Color::whiteColor());
  spinner_->setAccessibilityIdentifier("message.image.loading");
  bubbleView().addSubview(spinner_);
}

void KWNonSystemMessageCellImage::setImage(std::shared_ptr<platform::ui::Image> image) {
  // The tap is wired on the first call, since a weak handle to the cell cannot be had in the
  // constructor, before a shared_ptr owns it. The flag keeps it to one action; otherwise each
  // reuse would add another and one tap would be reported several times.
  if (!tapWired_) {
    tapWired_ = true;
    std::weak_ptr<KWNonSystemMessageCellImage> weak = platform::weakSelf(this);
    bubbleTap_->addAction([weak](platform::ui::GestureRecognizer&) {
      if (auto s = weak.lock()) s->didTapBubble();
    });
  }
  image_ = std::move(image);
  bubbleView().setImage(image_);
  // Null is a valid argument and brings the spinner back, which a reused cell needs while its new
  // picture is loading.
  if (image_) {
    spinner_->stopAnimating();
    spinner_->setHidden(true);
  } else {
    spinner_->setHidden(false);
    spinner_->startAnimating();
  }
  setNeedsLayout();
}

bool KWNonSystemMessageCellImage::isLoadingShown() const {
  return !spinner_->isHidden();
}

// Copies the bubble's present geometry, so it has to run again whenever the bubble moves or
// changes size; layoutSubviews does that.
void KWNonSystemMessageCellImage::maskImageWithBubbleView() {
  // The base put the bubble artwork back; the picture is what this bubble shows.
  bubbleView().setImage(image_);
  const auto& theme = *kwAppThemeOf(this)->chatMessage();
  bubbleMask_->setImage(isOutgoing() ? theme.imgRightBubbleMask() : theme.imgLeftBubbleMask());
  bubbleMask_->setFrame(bubbleView().bounds());
  bubbleBorder_->setImage(isOutgoing() ? theme.imgRightBubbleOutline() : theme.imgLeftBubbleOutline());
  bubbleBorder_->setFrame(bubbleView().frame());
}

void KWNonSystemMessageCellImage::didTapBubble() {
  // Reported whether or not a picture has arrived; with no delegate left the tap is ignored.
  if (auto d = imageDelegate_.lock()) d->cellDidTapImage(*this);
}

// Picks from the base's list by position, so it depends on the base keeping Copy and Forward at 0
// and 1 and Delete at 2. With three base items, a cached thumbnail and status 2 give all three; no
// thumbnail and status 2 give Delete alone; no thumbnail and another status give an empty menu.
std::vector<platform::ui::MenuItem> KWNonSystemMessageCellImage::menuItems() {
  auto all = KWNonSystemMessageCell::menuItems();
  std::vector<platform::ui::MenuItem> items;
  items.reserve(5);
  // Copy and Forward hand over the picture's element, which only makes sense
  // once its thumbnail is here; Delete stays for a failed message.
  if (thumbnailCached_) {
    for (size_t i = 0; i < all.size() && i < 2; ++i) items.push_back(all[i]);
  }
  if (message() && message()->status() == 2 && all.size() > 2) items.push_back(all[2]);
  return items;
}

void KWNonSystemMessageCellImage::setSelected(bool selected, bool animated) {
  KWNonSystemMessageCell::setSelected(selected, animated);
  maskImageWithBubbleView();
}

void KWNonSystemMessageCellImage::configureTheme() {
  KWNonSystemMessageCell::configureTheme();
  maskImageWithBubbleView();
}

void KWNonSystemMessageCellImage::layoutSubviews() {
  KWNonSystemMessageCell::layoutSubviews();
  spinner_->setFrame(platform::ui::Rect{0, 0, 20, 20});
  centerWithWidth(*spinner_, 20, 20);
  // Comes after the base layout, so the outline follows the bubble's new frame.
  maskImageWithBubbleView();
}

}  // namespace tolvan
