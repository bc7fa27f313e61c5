/*
 * A themed button that lays out its own picture and title. The game and the exclusive flag each go
 * through a setter that updates the button's content and requests layout, and the constructor runs
 * both setters to get the starting title and arrow. The theme supplies just the title colour,
 * applied once the factory has registered the button.
 */
#include "luckydraw/views/native/KWLuckyDrawSelectedGameView.h"

#include <algorithm>

#include "luckydraw/KWLuckyDrawGameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

std::shared_ptr<KWLuckyDrawSelectedGameView> KWLuckyDrawSelectedGameView::create() {
  auto button = std::make_shared<KWLuckyDrawSelectedGameView>();
  kwRegisterThemeable(button.get(), button);
  button->configureTheme();
  return button;
}

KWLuckyDrawSelectedGameView::KWLuckyDrawSelectedGameView() {
  titleLabel()->setFont(KWTheme::fontOfSize(15));
  setBackgroundColor(platform::ui::Color::clear());
  setAccessibilityIdentifier("KWLuckyDrawSelectedGameView");
  setGame(nullptr);
  // The flag is false already; the call is needed because the setter is what installs the arrow.
  setIsExclusive(false);
}

void KWLuckyDrawSelectedGameView::setGame(std::shared_ptr<KWLuckyDrawGameObject> game) {
  game_ = std::move(game);
  setTitle(game_ ? game_->name : kwPhraseOf(this, "ky_drop_down_default"), platform::ui::ControlStateNormal);
  setNeedsLayout();
}

void KWLuckyDrawSelectedGameView::setIsExclusive(bool exclusive) {
  isExclusive_ = exclusive;
  if (exclusive) {
    setImage(nullptr, platform::ui::ControlStateNormal);
  } else {
    auto arrow = platform::ui::ImageAssets::shared().named("ele_nav_ic_arrow_right", 1);
    // The stored picture points right; the orientation gives it a quarter turn so that it points
    // down. A missing asset leaves the button without a picture.
    setImage(arrow ? arrow->withOrientation(platform::ui::ImageOrientation::Right) : nullptr,
             platform::ui::ControlStateNormal);
  }
  setNeedsLayout();
}

platform::ui::Size KWLuckyDrawSelectedGameView::sizeThatFits(platform::ui::Size size) const {
  return {size.width, kHeight};
}

void KWLuckyDrawSelectedGameView::configureTheme() {
  setTitleColor(kwAppThemeOf(this)->common()->primaryTextColor(), platform::ui::ControlStateNormal);
}

void KWLuckyDrawSelectedGameView::layoutSubviews() {
  // The base layout goes first, so the frames set below replace the ones it gives.
  Button::layoutSubviews();
  const auto b = bounds();
  const auto& image = imageView();
  if (image) image->setFrame({{kImageX, (b.height() - kImageSide) / 2}, {kImageSide, kImageSide}});
  const auto& title = titleLabel();
  const double maxWidth = std::max(0.0, b.width() - kRightMargin - kImageX - kImageSide);
  const auto fit = title->sizeThatFits({maxWidth, b.height()});
  // Capping the fitted size keeps a long name within the button's height and its centring offset
  // from going negative. The title starts at x = 55 with or without the arrow.
  const platform::ui::Size size{std::min(fit.width, maxWidth), std::min(fit.height, b.height())};
  title->setFrame({{kImageX + kImageSide + kTitleGap, (b.height() - size.height) / 2}, size});
}

}  // namespace tolvan
