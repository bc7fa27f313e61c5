/*
 * Stacks a banner with its title, a prize row and two texts in one column, and reports the height
 * that column needs. The constructor fills in stock phrases, and setHistory replaces them with an
 * entry's texts and lays out at once. naturalHeight and layoutSubviews go down the same column
 * with the same constants, so a changed gap or order must be changed in both. The texts wrap at
 * the fixed kItemWidth, so the height does not depend on the view's width.
 */
#include "luckydraw/views/native/KWLuckyDrawCongratsView.h"

#include "luckydraw/KWLuckyDrawHistoryObject.h"
#include "luckydraw/views/KWLuckyDrawTextLine.h"
#include "luckydraw/views/native/KWLuckyDrawItemView.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemePopover.h"
#include "ui/views/KWColorAdditions.h"

namespace tolvan {

namespace {

// Gives the description and the note one look and the same starting phrase, which stays until
// setHistory sets their attributed texts.
void styleCongratsLine(platform::ui::Label& label) {
  label.setBackgroundColor(platform::ui::Color::clear());
  label.setFont(platform::ui::Font::systemFont(12));
  label.setTextColor(kwAppThemeOf(&label)->popover()->primaryLighterTextColor());
  label.setNumberOfLines(0);
  label.setText(kwPhraseOf(&label, "ky_hud_purchase_success"));
}

}  // namespace

KWLuckyDrawCongratsView::KWLuckyDrawCongratsView(const platform::ui::Rect& frame)
    : View(frame),
      bannerView_(std::make_shared<platform::ui::ImageView>(
          platform::ui::ImageAssets::shared().named("icon_congraluations"))),
      textLabel_(std::make_shared<platform::ui::Label>()),
      textShadowLabel_(std::make_shared<platform::ui::Label>()),
      prizeItemView_(KWLuckyDrawItemView::create({0, 0, kItemWidth, kItemHeight})),
      descriptionLabel_(std::make_shared<platform::ui::Label>()),
      footerLabel_(std::make_shared<platform::ui::Label>()) {
  setClipsToBounds(false);
  textLabel_->setBackgroundColor(platform::ui::Color::clear());
  textLabel_->setFont(KWTheme::boldFontOfSize(16));
  textLabel_->setTextColor(platform::ui::Color::whiteColor());
  textLabel_->setTextAlignment(platform::ui::TextAlignment::Center);
  textLabel_->setText(kwPhraseOf(this, "ky_label_congratulation"));
  // The title's text shadow: the same text in green, one point down and right, under it.
  textShadowLabel_->setBackgroundColor(platform::ui::Color::clear());
  textShadowLabel_->setFont(KWTheme::boldFontOfSize(16));
  textShadowLabel_->setTextColor(colorFromHexString("71d164").value_or(platform::ui::Color::black()));
  textShadowLabel_->setTextAlignment(platform::ui::TextAlignment::Center);
  textShadowLabel_->setText(textLabel_->text());
  styleCongratsLine(*descriptionLabel_);
  styleCongratsLine(*footerLabel_);
  // The order is the stacking order: the banner lies lowest, then the shadow, then the title over
  // both.
  addSubview(bannerView_);
  addSubview(textShadowLabel_);
  addSubview(textLabel_);
  addSubview(prizeItemView_);
  addSubview(descriptionLabel_);
  addSubview(footerLabel_);
}

// A null entry is stored, but the texts and prize already shown stay as they are.
void KWLuckyDrawCongratsView::setHistory(std::shared_ptr<KWLuckyDrawHistoryObject> history) {
  history_ = std::move(history);
  if (!history_) return;
  prizeItemView_->setPrize(history_->prize);
  textLabel_->setText(history_->title);
  textShadowLabel_->setText(history_->title);
  const auto attributes = [color = kwAppThemeOf(this)->popover()->primaryLighterTextColor()] {
    platform::ui::TextAttributes a;
    a.font = platform::ui::Font::systemFont(12);
    a.foregroundColor = color;
    return a;
  }();
  // An entry without a prize gets an empty description.
  descriptionLabel_->setAttributedText(
      luckyDrawTextLine(history_->prize ? history_->prize->desc : "", attributes));
  footerLabel_->setAttributedText(luckyDrawTextLine(history_->note, attributes));
  // New texts change the height, so a container has to ask for it again; the frames are then
  // updated at once, not in the next layout pass.
  invalidateIntrinsicContentSize();
  setNeedsLayout();
  layoutIfNeeded();
}

// Adds up the column. With a banner 60 high, a description of 30 and a note of 15, the banner ends
// at 42 + 30 = 72, and the total is 72 + 11 + 80 + 10 + 30 + 15 + 20 = 238. Without a banner image
// its bottom counts as 42.
double KWLuckyDrawCongratsView::naturalHeight() const {
  const auto banner = bannerView_->image() ? bannerView_->image()->size() : platform::ui::Size{};
  const double bannerBottom = kBannerCenterY + banner.height / 2;
  const double description = descriptionLabel_->sizeThatFits({kItemWidth, 100000}).height;
  const double note = footerLabel_->sizeThatFits({kItemWidth, 100000}).height;
  return bannerBottom + kItemGap + kItemHeight + kDescriptionGap + description + note + kBottom;
}

platform::ui::Size KWLuckyDrawCongratsView::intrinsicContentSize() const {
  return {bounds().width() > 0 ? bounds().width() : 260, naturalHeight()};
}

// The offered height is ignored; a width of zero or less falls back to the current one.
platform::ui::Size KWLuckyDrawCongratsView::sizeThatFits(platform::ui::Size size) const {
  return {size.width > 0 ? size.width : bounds().width(), naturalHeight()};
}

void KWLuckyDrawCongratsView::layoutSubviews() {
  View::layoutSubviews();
  const double w = bounds().width();
  const auto banner = bannerView_->image() ? bannerView_->image()->size() : platform::ui::Size{};
  // Centred on kBannerCenterY, so a banner more than 84 high begins above the view's top and is
  // visible there only because clipping is off.
  bannerView_->setFrame({{(w - banner.width) / 2, kBannerCenterY - banner.height / 2}, banner});
  textLabel_->setFrame({0, bannerView_->frame().minY() + kTitleTop, w, kTitleHeight});
  textShadowLabel_->setFrame(textLabel_->frame().offsetBy(1, 1));
  prizeItemView_->setFrame(
      {(w - kItemWidth) / 2, bannerView_->frame().maxY() + kItemGap, kItemWidth, kItemHeight});
  const double x = prizeItemView_->frame().minX();
  const double description = descriptionLabel_->sizeThatFits({kItemWidth, 100000}).height;
  descriptionLabel_->setFrame({x, prizeItemView_->frame().maxY() + kDescriptionGap, kItemWidth, description});
  const double top = descriptionLabel_->frame().maxY();
  // The note gets what is left above the bottom margin. At the natural height of 238 from the
  // example, top is 203 and 15 remain, just the note's height; in a view that is too short the
  // height stops at zero.
  footerLabel_->setFrame({x, top, kItemWidth, std::max(0.0, bounds().height() - kBottom - top)});
}

}  // namespace tolvan
