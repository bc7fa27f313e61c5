/*
 * Builds an animated image and a centred label once, when the view loads, and places both by hand
 * in each layout pass. Positions come from the view's bounds, the first frame's size and the
 * measured text, so a change of bounds needs no further state.
 */
#include "shell/KWMigrationViewController.h"

#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWTheme.h"

namespace tolvan {

using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::Size;

void KWMigrationViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  view()->setBackgroundColor(Color::whiteColor());

  std::vector<std::shared_ptr<platform::ui::Image>> frames;
  // A missing image is skipped, so the loop just gets shorter.
  for (int i = 1; i <= 5; ++i)
    if (auto frame = platform::ui::ImageAssets::shared().named("icon_g_optimize_" + std::to_string(i)))
      frames.push_back(std::move(frame));
  imageView_ = std::make_shared<platform::ui::ImageView>();
  imageView_->setAnimationImages(std::move(frames));
  imageView_->setAnimationDuration(0.5);
  imageView_->setAnimationRepeatCount(0);
  imageView_->startAnimating();

  optimizing_ = std::make_shared<platform::ui::Label>();
  optimizing_->setFont(KWTheme::mediumFontOfSize(12));
  optimizing_->setTextColor(*Color::fromHex("#e72f2f"));
  optimizing_->setTextAlignment(platform::ui::TextAlignment::Center);
  optimizing_->setText(kwPhraseOf(this, "ky_label_optimizing_tolvan"));

  view()->addSubview(imageView_);
  view()->addSubview(optimizing_);
}

void KWMigrationViewController::viewDidLayoutSubviews() {
  KWViewController::viewDidLayoutSubviews();
  // Both views are made in viewDidLoad; a layout pass before that has nothing to place.
  if (!imageView_ || !optimizing_) return;
  const Size bounds = view()->bounds().size;
  const auto& frames = imageView_->animationImages();
  const Size imageSize = frames.empty() ? Size{0, 0} : frames.front()->size();
  // In a 400 by 800 view, a 100 by 80 frame lands at x 150, y 240, and the label's top at 240 + 80
  // + 8 = 328.
  imageView_->setFrame(
      Rect{(bounds.width - imageSize.width) / 2, bounds.height * 0.3, imageSize.width, imageSize.height});
  // The huge height leaves only the width as a limit.
  const Size text = optimizing_->sizeThatFits(Size{bounds.width, 1e9});
  optimizing_->setFrame(
      Rect{(bounds.width - text.width) / 2, imageView_->frame().maxY() + 8, text.width, text.height});
}

}  // namespace tolvan
