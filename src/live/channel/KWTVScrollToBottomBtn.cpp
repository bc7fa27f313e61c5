/*
 * Builds the pill from an icon and a label, measures it and lays it out. sizeThatFits and
 * layoutSubviews add up the same margins, so a change to one has to be made in the other or the
 * text no longer fits its frame.
 */
#include "live/channel/KWTVScrollToBottomBtn.h"

#include "ui/KWScreenLooks.h"

#include <algorithm>

#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "ui/theme/KWTheme.h"
#include "util/PhraseLookup.h"

namespace tolvan {

KWTVScrollToBottomBtn::KWTVScrollToBottomBtn(const platform::ui::Rect& frame)
    : KWTouchableOpacity(frame),
      icon_(std::make_shared<platform::ui::ImageView>(
          platform::ui::ImageAssets::shared().named("tournament_home_bcaktotoday_ic"))),
      lbl_(std::make_shared<platform::ui::Label>()) {
  setAccessibilityIdentifier("KWTVScrollToBottomBtn");
  lbl_->setText(kwPhraseOf(this, "ky_more_messages_below"));
  lbl_->setFont(KWTheme::fontOfSize(12));
  lbl_->setTextColor(platform::ui::Color::whiteColor());
  // Neither child takes touches, so a touch on the icon or the text lands on the button itself.
  icon_->setUserInteractionEnabled(false);
  lbl_->setUserInteractionEnabled(false);
  addSubview(icon_);
  addSubview(lbl_);
  setBackgroundColor(platform::ui::Color::fromRGBHex(kFillRGB, kFillAlpha));
  setClipsToBounds(true);
}

// The proposed size is ignored. With a 12 by 12 icon and a 100 by 15 text the result is 14 + 12 +
// 4 + 100 + 24 = 154 wide and max(12, 15 + 20) = 35 high.
platform::ui::Size KWTVScrollToBottomBtn::sizeThatFits(platform::ui::Size) const {
  const auto icon = icon_->image() ? icon_->image()->size() : platform::ui::Size{};
  const auto text = lbl_->intrinsicContentSize();
  return {kIconLeading + icon.width + kLabelGap + text.width + kLabelTrailing,
          std::max(icon.height, text.height + 2 * kVerticalMargin)};
}

void KWTVScrollToBottomBtn::layoutSubviews() {
  KWTouchableOpacity::layoutSubviews();
  const auto b = bounds();
  layer()->setCornerRadius(b.height() / 2);
  const auto icon = icon_->image() ? icon_->image()->size() : platform::ui::Size{};
  icon_->setFrame({kIconLeading, (b.height() - icon.height) / 2, icon.width, icon.height});
  const double x = icon_->frame().maxX() + kLabelGap;
  // Bounds smaller than the margins, such as the default empty frame, give a zero size here
  // instead of a negative one.
  lbl_->setFrame({x, kVerticalMargin, std::max(0.0, b.width() - kLabelTrailing - x),
                  std::max(0.0, b.height() - 2 * kVerticalMargin)});
}

}  // namespace tolvan
