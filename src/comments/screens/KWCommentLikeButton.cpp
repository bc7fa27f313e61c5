/*
 * Draws a like thumb with an optional count and keeps its images, tints and layout in step with
 * icon type, like state and theme. The setters end in applyIcon, which picks the image and colours
 * on show; configureTheme refreshes the inactive colour and goes back through setIconType to
 * reload images and tint. The pop and layoutSubviews share animating_, which suspends layout while
 * the icon is scaled.
 */
#include "comments/screens/KWCommentLikeButton.h"

#include <algorithm>

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeComment.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

using platform::ui::Rect;
using platform::ui::Size;

namespace {

std::shared_ptr<platform::ui::Image> assetNamed(const char* name) {
  return platform::ui::ImageAssets::shared().named(name);
}

}  // namespace

// Registration needs a shared pointer to the button, which does not exist yet inside the
// constructor, so a button constructed directly is not registered.
std::shared_ptr<KWCommentLikeButton> KWCommentLikeButton::create() {
  auto button = std::make_shared<KWCommentLikeButton>();
  kwRegisterThemeable(button.get(), button);
  return button;
}

KWCommentLikeButton::KWCommentLikeButton()
    : likeIcon_(std::make_shared<platform::ui::ImageView>()),
      likeLabel_(std::make_shared<platform::ui::Label>()),
      activeColor_(platform::Color::fromRGBHex(0xEB3737)),
      inactiveColor_(platform::Color::gray()),
      tint_(platform::Color::gray()) {
  addSubview(likeLabel_);
  addSubview(likeIcon_);
  likeIcon_->setContentMode(platform::ui::ContentMode::ScaleAspectFit);
  likeLabel_->setFont(KWTheme::fontOfSizeFor320(12, 13, 14));
  likeLabel_->setTextAlignment(platform::ui::TextAlignment::Right);
  likeLabel_->setBackgroundColor(platform::Color::clear());
  likeLabel_->setUserInteractionEnabled(false);
  likeIcon_->setUserInteractionEnabled(false);
  // Comes last because it reaches applyIcon through setIconType, and that writes to both subviews.
  configureTheme();
}

void KWCommentLikeButton::setIconType(uint32_t type) {
  iconType_ = type;
  const bool large = type == 1;
  iconLike_ = assetNamed(large ? "ic_like_default" : "comment_ic_like_default");
  // As a template the outline takes the tint set in applyIcon; the active image is left in its own
  // rendering mode.
  if (iconLike_) iconLike_ = iconLike_->withRenderingMode(platform::ui::ImageRenderingMode::AlwaysTemplate);
  iconLikeActive_ = assetNamed(large ? "ic_like_active" : "comment_ic_like_active");
  // Without a theme tint_ keeps its last value, at first the constructor's gray.
  if (auto theme = kwAppThemeOf(this))
    tint_ = large ? theme->common()->colorIconTint() : theme->comment()->colorCommentBtn();
  applyIcon();
  setNeedsLayout();
}

void KWCommentLikeButton::setLikeState(uint32_t state) {
  if (state != kLiked && state != kNotLiked) return;
  likeState_ = state;
  applyIcon();
}

void KWCommentLikeButton::applyIcon() {
  const bool liked = likeState_ == kLiked;
  likeIcon_->setImage(liked ? iconLikeActive_ : iconLike_);
  // A liked icon gets no tint of its own, which also removes the one left by the outline.
  likeIcon_->setTintColor(liked ? std::nullopt : std::optional<platform::Color>(tint_));
  likeLabel_->setTextColor(liked ? activeColor_ : inactiveColor_);
}

Size KWCommentLikeButton::iconSize() const {
  return iconType_ == 1 ? Size{22, 22} : Size{16, 16};
}

void KWCommentLikeButton::configureTheme() {
  if (auto theme = kwAppThemeOf(this)) inactiveColor_ = theme->comment()->colorCommentBtn();
  setIconType(iconType_);
}

void KWCommentLikeButton::animatePopWithCompletion(std::function<void()> completion) {
  animating_ = true;
  // The closures hold the icon strongly but the button weakly, so the second half and the
  // completion still run if the button goes away during the pop.
  auto weak = platform::weakSelf(this);
  auto icon = likeIcon_;
  platform::ui::View::animate(
      0.15, [icon] { icon->setTransform(platform::ui::AffineTransform::scale(1.5, 1.5)); },
      [weak, icon, completion = std::move(completion)](bool) {
        platform::ui::View::animate(
            0.15, [icon] { icon->setTransform(platform::ui::AffineTransform()); },
            [weak, completion](bool) {
              if (auto self = weak.lock()) {
                // Cleared so that the layout pass asked for next is carried out, making up for
                // passes skipped during the pop.
                self->animating_ = false;
                self->setNeedsLayout();
              }
              if (completion) completion();
            });
      });
}

void KWCommentLikeButton::layoutSubviews() {
  platform::ui::Control::layoutSubviews();
  if (animating_) return;
  const Rect b = bounds();
  const Size icon = iconSize();
  if (iconType_ == 1) {
    likeIcon_->setFrame(
        Rect{(b.width() - icon.width) / 2, (b.height() - icon.height) / 2, icon.width, icon.height});
    likeLabel_->setFrame(Rect{});
    return;
  }
  // For bounds of 100 by 30 and a count measuring 20 by 14, the icon's x is 100 - 12 - 16 = 72 and
  // the label lies at x 46, y 8. The icon's y is 15 - 2 - 8 = 5, so its centre is 2 points above
  // the label's. A count wider than 60 is cut to 60.
  Size label = likeLabel_->sizeThatFits(Size{60, b.height()});
  label.width = std::min(label.width, 60.0);
  const double iconX = b.width() - 12 - icon.width;
  const double labelY = (b.height() - label.height) / 2;
  likeLabel_->setFrame(Rect{iconX - 6 - label.width, labelY, label.width, label.height});
  const double labelCentreY = labelY + label.height / 2;
  likeIcon_->setFrame(Rect{iconX, labelCentreY - 2 - icon.height / 2, icon.width, icon.height});
}

}  // namespace tolvan
