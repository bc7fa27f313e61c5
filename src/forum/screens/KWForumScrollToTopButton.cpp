/*
 * Builds the pill's arrow and label once in the constructor and leaves size and position to
 * layoutInBounds. Nothing here lays the pill out by itself, so layoutInBounds has to run after
 * creation and again whenever the containing bounds or the label's text change.
 */
#include "forum/screens/KWForumScrollToTopButton.h"

#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWTheme.h"

namespace tolvan {

using platform::ui::Rect;

namespace {

constexpr double kIconSize = 10;
constexpr double kInset = 16;
constexpr double kGap = 5;

}  // namespace

std::shared_ptr<KWForumScrollToTopButton> KWForumScrollToTopButton::create(
    const char* accessibilityIdentifier) {
  auto button = std::make_shared<KWForumScrollToTopButton>();
  button->setAccessibilityIdentifier(accessibilityIdentifier);
  button->setHidden(true);
  return button;
}

KWForumScrollToTopButton::KWForumScrollToTopButton() {
  setBackgroundColor(platform::ui::Color::fromHex("#08090c")->withAlpha(0.45));
  layer()->setCornerRadius(kHeight / 2);
  setClipsToBounds(true);
  auto arrow = platform::ui::ImageAssets::shared().named("forum_nav_ic_backtotop");
  // Template rendering lets the white tint colour the arrow. If the asset is not found the image
  // view gets null, and the arrow's space stays reserved.
  icon_ = std::make_shared<platform::ui::ImageView>(
      arrow ? arrow->withRenderingMode(platform::ui::ImageRenderingMode::AlwaysTemplate) : nullptr);
  icon_->setTintColor(platform::ui::Color::whiteColor());
  lbl_ = std::make_shared<platform::ui::Label>();
  lbl_->setFont(KWTheme::fontOfSize(11));
  lbl_->setTextColor(platform::ui::Color::whiteColor());
  lbl_->setText(kwPhraseOf(this, "ky_back_to_top"));
  addSubview(icon_);
  addSubview(lbl_);
}

double KWForumScrollToTopButton::fittingWidth() const {
  return kInset + kIconSize + kGap + lbl_->sizeThatFits({1e6, kHeight}).width + kInset;
}

// Only the width of the bounds is used, so the pill is placed as if they began at 0,0. With a
// label 60 wide in bounds 375 wide, the pill is 107 wide at x 134 and the label starts at 31
// inside it.
void KWForumScrollToTopButton::layoutInBounds(const Rect& bounds) {
  const auto fit = lbl_->sizeThatFits({1e6, kHeight});
  const double width = fittingWidth();
  setFrame(Rect{(bounds.width() - width) / 2, kTop, width, kHeight});
  icon_->setFrame(Rect{kInset, (kHeight - kIconSize) / 2, kIconSize, kIconSize});
  lbl_->setFrame(Rect{kInset + kIconSize + kGap, (kHeight - fit.height) / 2, fit.width, fit.height});
}

}  // namespace tolvan
