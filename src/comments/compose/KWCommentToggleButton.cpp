/*
 * Shows the comment icon with its count badge and switches between rest and active looks. Count
 * changes set the badge's text and visibility and ask for layout, which sizes the badge to the
 * text. The active flag picks the icon's picture and tint, and changeActiveState also fades the
 * badge. Theme changes run the same icon code again, so flag and look stay in step.
 */
#include "comments/compose/KWCommentToggleButton.h"

#include "ui/KWScreenLooks.h"

#include <algorithm>

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "util/ui/NumberFormatting.h"

namespace tolvan {

using platform::ui::Color;

// build() waits until make_shared has returned, because registering for themes needs a shared
// pointer to the button, which a constructor can't give.
std::shared_ptr<KWCommentToggleButton> KWCommentToggleButton::create() {
  auto button = std::make_shared<KWCommentToggleButton>();
  button->build();
  return button;
}

KWCommentToggleButton::KWCommentToggleButton() = default;

void KWCommentToggleButton::build() {
  icon_ = std::make_shared<platform::ui::ImageView>();
  icon_->setUserInteractionEnabled(false);
  addSubview(icon_);
  badge_ = std::make_shared<platform::ui::View>();
  badge_->setBackgroundColor(Color::fromRGBHex(0x0086FF));
  badge_->layer()->setBorderWidth(KWTheme::pixel() * 2);
  badge_->setClipsToBounds(true);
  badge_->setUserInteractionEnabled(false);
  addSubview(badge_);
  label_ = std::make_shared<platform::ui::Label>();
  label_->setTextColor(Color::whiteColor());
  label_->setFont(KWTheme::fontOfSize(8));
  label_->setText("");
  badge_->addSubview(label_);
  // The subviews must exist by now: these calls write to the icon, the badge and the label.
  setIsActive(false);
  configureTheme();
  setCommentAndReplyCount(count_);
  kwRegisterThemeable(this, platform::sharedSelf(this));
}

void KWCommentToggleButton::setCommentAndReplyCount(uint64_t count) {
  count_ = count;
  const std::string text = formattedTextForUnsignedInt(count);
  label_->setText(text);
  badge_->setHidden(text.empty());
  setNeedsLayout();
}

// Touches the icon alone; the badge's alpha is left to changeActiveState. The active picture keeps
// its own colours, while the one at rest is a template filled with the theme's tint.
void KWCommentToggleButton::setIsActive(bool active) {
  active_ = active;
  auto& assets = platform::ui::ImageAssets::shared();
  if (active) {
    auto image = assets.named("ic_comment_pressed");
    icon_->setImage(image ? image->withRenderingMode(platform::ui::ImageRenderingMode::AlwaysOriginal)
                          : nullptr);
    icon_->setTintColor(std::nullopt);
  } else {
    auto image = assets.named("ic_comment");
    icon_->setImage(image ? image->withRenderingMode(platform::ui::ImageRenderingMode::AlwaysTemplate)
                          : nullptr);
    icon_->setTintColor(kwAppThemeOf(this)->common()->colorIconTint());
  }
}

// The picture changes at once; then the icon grows to 1.5 times and shrinks back, 0.15 seconds
// each way. The weak pointers let the button go away midway.
void KWCommentToggleButton::changeActiveState(bool active, bool animated) {
  if (active == active_) return;
  setIsActive(active);
  if (!animated) {
    badge_->setAlpha(active ? 0 : 1);
    return;
  }
  auto weak = platform::weakSelf(this);
  platform::ui::View::animate(
      0.15,
      [weak] {
        if (auto self = weak.lock()) {
          self->icon_->setTransform(platform::ui::AffineTransform::scale(1.5, 1.5));
          self->badge_->setAlpha(0.5);
        }
      },
      [weak](bool) {
        platform::ui::View::animate(0.15, [weak] {
          if (auto self = weak.lock()) {
            self->icon_->setTransform(platform::ui::AffineTransform::identity());
            // Reads the flag when the second half starts, so a button toggled back meanwhile gets
            // the alpha of its newest state.
            self->badge_->setAlpha(self->active_ ? 0 : 1);
          }
        });
      });
}

void KWCommentToggleButton::configureTheme() {
  badge_->layer()->setBorderColor(kwAppThemeOf(this)->common()->bgColor());
  // The tint at rest was taken from the old theme, so the icon is set again with the state
  // unchanged.
  setIsActive(active_);
}

void KWCommentToggleButton::layoutSubviews() {
  Control::layoutSubviews();
  const auto b = bounds();
  // Bounds and centre are used instead of the frame, which can't be relied on while the animation
  // scales the icon.
  icon_->setBounds({0, 0, 22, 22});
  icon_->setCenter({b.width() / 2, b.height() / 2});
  const auto fit = label_->sizeThatFits({200, 50});
  const double h = fit.height + 4;
  // Never narrower than high, so short counts give a circle: text of 5 × 10 gives h = 14 and w =
  // max(14, 13) = 14. Text 15 wide gives a pill of 23.
  const double w = std::max(h, fit.width + 8);
  badge_->setFrame({b.width() / 2 + 3, 11, w, h});
  label_->setFrame({4, 2, w - 8, h - 4});
  badge_->layer()->setCornerRadius(h / 2);
}

}  // namespace tolvan
