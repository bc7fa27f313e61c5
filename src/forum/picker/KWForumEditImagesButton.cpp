#include "forum/picker/KWForumEditImagesButton.h"

#include "ui/KWScreenLooks.h"

#include <algorithm>

#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeAssetEdit.h"
#include "ui/theme/KWThemeManager.h"
#include "util/PhraseLookup.h"

namespace tolvan {

std::shared_ptr<KWForumEditImagesButton> KWForumEditImagesButton::create() {
  auto button = std::make_shared<KWForumEditImagesButton>();
  // Registration takes the owning pointer, which does not exist inside the constructor. A button
  // built with the constructor alone is not registered here and has no background until
  // configureTheme runs.
  kwRegisterThemeable(button.get(), button);
  button->configureTheme();
  return button;
}

KWForumEditImagesButton::KWForumEditImagesButton()
    : editLabel_(std::make_shared<platform::ui::Label>()),
      icons_(std::make_shared<platform::ui::ImageView>()) {
  setAccessibilityIdentifier("KWForumEditImagesButton");
  layer()->setCornerRadius(2.5);
  setClipsToBounds(true);
  editLabel_->setText(kwPhraseOf(this, "ky_label_edit"));
  editLabel_->setTextColor(platform::ui::Color::fromRGBHex(0x08090C));
  editLabel_->setFont(KWTheme::fontOfSize(14));
  editLabel_->setUserInteractionEnabled(false);
  auto& assets = platform::ui::ImageAssets::shared();
  auto crop = assets.named("previewlist_nav_ic_crop");
  auto rotate = assets.named("previewlist_nav_ic_rotate");
  icons_->setImage(crop);
  // Both pictures are needed for the turn; with only the crop picture the icon stays a still
  // image.
  if (crop && rotate) icons_->setAnimationImages({crop, rotate});
  icons_->setAnimationDuration(2);
  icons_->setUserInteractionEnabled(false);
  addSubview(icons_);
  addSubview(editLabel_);
}

void KWForumEditImagesButton::startCycle() {
  icons_->startAnimating();
}

// With a 13 by 13 icon and a text of 30 by 17 this gives 5 + 13 + 5 + 30 + 5 = 58 wide and max(23,
// 17 + 10) = 27 high.
platform::ui::Size KWForumEditImagesButton::sizeThatFits(platform::ui::Size size) const {
  const auto icon = icons_->image() ? icons_->image()->size() : platform::ui::Size{13, 13};
  const auto text = editLabel_->sizeThatFits(size);
  return {5 + icon.width + 5 + text.width + 5, std::max(23.0, std::max(icon.height, text.height) + 10)};
}

void KWForumEditImagesButton::configureTheme() {
  setBackgroundImage(platform::ui::Image::solid(kwAppThemeOf(this)->assetEdit()->colorBorder()));
}

void KWForumEditImagesButton::layoutSubviews() {
  Button::layoutSubviews();
  const auto b = bounds();
  const auto icon = icons_->image() ? icons_->image()->size() : platform::ui::Size{13, 13};
  icons_->setFrame({5, (b.height() - icon.height) / 2, icon.width, icon.height});
  // Continuing that example, the label starts at 23 and gets 58 - 23 - 5 = 30, just its text
  // width. A narrower button shrinks the label, never below 0, and leaves the icon whole.
  const double x = 5 + icon.width + 5;
  const auto text = editLabel_->sizeThatFits({b.width(), b.height()});
  editLabel_->setFrame({x, (b.height() - text.height) / 2, std::max(0.0, b.width() - x - 5), text.height});
}

}  // namespace tolvan
