/*
 * Draws the floating badge and switches its icon, text and spin. setMode() picks the image and
 * phrase and then asks for a new size and layout, since the width depends on the text.
 * setAnimation() works on the icon's layer under one key, apart from the mode. Measuring and
 * layout share the same three spacings, so the two must change together.
 */
#include "tournaments/screens/KWTournamentBackToAnchorBtn.h"

#include <algorithm>
#include <numbers>

#include "platform/ui/Animation.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWTheme.h"

namespace tolvan {

using platform::ui::Rect;
using platform::ui::Size;

namespace {

constexpr double kIconLeading = 15;
constexpr double kTitleGap = 6;
constexpr double kTitleTrailing = 28;

// Negative natural sizes count as 0, so a view without content can't shrink the badge below its
// fixed spacings.
Size natural(const platform::ui::View& view) {
  const Size s = view.intrinsicContentSize();
  return {std::max(0.0, s.width), std::max(0.0, s.height)};
}

}  // namespace

// mode_ already starts at 0, so setMode(0) on a new badge returns early; the text comes with the
// first different mode.
KWTournamentBackToAnchorBtn::KWTournamentBackToAnchorBtn()
    : titleLabel_(std::make_shared<platform::ui::Label>()),
      icon_(std::make_shared<platform::ui::ImageView>(
          platform::ui::ImageAssets::shared().named(kRefreshImage))) {
  setAccessibilityIdentifier(kAccessibilityID);
  // The badge keeps its look in both themes.
  layer()->setCornerRadius(requiredHeight() / 2);
  // Cuts the content to the rounded shape, whose radius of 14 is half the height of 28.
  setClipsToBounds(true);
  setBackgroundColor(platform::ui::Color::fromRGBHex(0x373b3f, 0.5));
  titleLabel_->setFont(KWTheme::fontOfSize(12));
  titleLabel_->setTextColor(platform::ui::Color::whiteColor());
  addSubview(titleLabel_);
  addSubview(icon_);
}

void KWTournamentBackToAnchorBtn::setMode(uint32_t mode) {
  if (mode == mode_) return;
  mode_ = mode;
  auto& assets = platform::ui::ImageAssets::shared();
  // A mode above 3 matches neither branch: it is stored and stops the spin, but image and text
  // stay as they were.
  if (mode == 0 || mode == 1) {
    icon_->setImage(assets.named(kRefreshImage));
    // Undoes the half turn that mode 3 may have left on the icon.
    icon_->setTransform(platform::ui::AffineTransform::identity());
    titleLabel_->setText(kwPhraseOf(this, "ky_label_spin_refresh"));
  } else if (mode == 2 || mode == 3) {
    icon_->setImage(assets.named(kBackToTodayImage));
    icon_->setTransform(mode == 3 ? platform::ui::AffineTransform::rotation(-std::numbers::pi)
                                  : platform::ui::AffineTransform::identity());
    titleLabel_->setText(kwPhraseOf(this, "ky_label_today"));
  }
  // The stored animation value stays: a later setAnimation(1) spins again.
  icon_->layer()->removeAllAnimations();
  invalidateIntrinsicContentSize();
  setNeedsLayout();
  // The parent places the badge by its width, so it has to lay out again too.
  if (auto* parent = superview()) parent->setNeedsLayout();
}

void KWTournamentBackToAnchorBtn::setAnimation(uint32_t animation) {
  animation_ = animation;
  auto& layer = *icon_->layer();
  if (animation == 1) {
    // A spin that is already running goes on without a jump back to its start.
    if (layer.animationForKey(kRotationKey)) return;
    auto spin = std::make_shared<platform::ui::BasicAnimation>("transform.rotation.z");
    spin->toValue = static_cast<double>(static_cast<float>(2 * std::numbers::pi));
    spin->setDuration(0.5);
    spin->setCumulative(true);
    spin->setRepeatCount(platform::ui::Animation::kRepeatForever);
    layer.addAnimation(spin, kRotationKey);
  } else if (animation == 0) {
    layer.removeAnimation(kRotationKey);
  }
}

// With an icon 14 wide and a title 40 wide, the width is 15 + 14 + 6 + 40 + 28 = 103.
Size KWTournamentBackToAnchorBtn::intrinsicContentSize() const {
  const Size iconSize = natural(*icon_), title = natural(*titleLabel_);
  return {kIconLeading + iconSize.width + kTitleGap + title.width + kTitleTrailing, requiredHeight()};
}

void KWTournamentBackToAnchorBtn::layoutSubviews() {
  View::layoutSubviews();
  const auto b = bounds();
  const Size iconSize = natural(*icon_), title = natural(*titleLabel_);
  // The frame is set about the centre so that the icon's turn stays in place.
  icon_->setCenter({kIconLeading + iconSize.width / 2, b.height() / 2});
  icon_->setBounds(Rect{0, 0, iconSize.width, iconSize.height});
  const double titleX = kIconLeading + iconSize.width + kTitleGap;
  // The title gives way when the badge is too narrow: with the same icon and a width of 90 it gets
  // 90 - 28 - 35 = 27 points, and never less than 0.
  titleLabel_->setFrame(Rect{titleX, (b.height() - title.height) / 2,
                             std::max(0.0, std::min(title.width, b.width() - kTitleTrailing - titleX)),
                             title.height});
}

}  // namespace tolvan
