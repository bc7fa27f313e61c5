/*
 * Runs the caller's layout blocks on top of the plain button layout, and builds a back button
 * whose arrow is placed by such a block.
 */
#include "ui/screens/KWLayoutableButton.h"

#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"

namespace tolvan {

std::shared_ptr<KWLayoutableButton> KWLayoutableButton::backButton() {
  auto button = std::make_shared<KWLayoutableButton>();
  auto arrow = platform::ui::ImageAssets::shared().named("ele_nav_ic_return");
  button->setImage(arrow ? arrow->withRenderingMode(platform::ui::ImageRenderingMode::AlwaysTemplate)
                         : nullptr);
  button->setLayoutImageView([](KWLayoutableButton& b) {
    auto shown = b.imageView() ? b.imageView()->image() : nullptr;
    if (!shown) return platform::ui::Rect{};
    const auto size = shown->size();
    // A 20-point-high arrow in a 44-point-high button gets y = (44 - 20) / 2 = 12.
    return platform::ui::Rect{10, (b.bounds().height() - size.height) / 2, size.width, size.height};
  });
  return button;
}

void KWLayoutableButton::layoutSubviews() {
  Button::layoutSubviews();
  // The blocks run after the base layout so that their frames win; layoutBlock_ comes last and may
  // move the image view again.
  if (layoutImageView_ && imageView()) imageView()->setFrame(layoutImageView_(*this));
  if (layoutBlock_) layoutBlock_(*this);
}

}  // namespace tolvan
