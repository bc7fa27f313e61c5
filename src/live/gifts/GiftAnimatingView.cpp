/*
 * Builds one gift banner and works out its sizes: the row height decides the digit fonts, the pack
 * decides the texts, and fittingWidth() adds both up into the width the banner would like to have.
 * The owner therefore has to call configureBanner() first, then ask for the width, then set the
 * frame. Layout reads only the bounds, the left inset and the measured labels, so it can run again
 * at any time with the same result.
 */
#include "live/gifts/GiftAnimatingView.h"

#include "platform/foundation/WeakSelf.h"
#include "ui/KWScreenLooks.h"

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cmath>

#include "live/gifts/KWGiftLabel.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ShapeLayer.h"
#include "platform/ui/TextMeasurer.h"
#include "ui/theme/KWTheme.h"
#include "ui/views/KWScale.h"
#include "util/PhraseLookup.h"
#include "util/ui/KWImageViewLoading.h"

namespace tolvan {

using platform::ui::Color;
using platform::ui::Font;

namespace {

constexpr const char* kDigitFont = "DIN-BlackItalic";

// Vertical measures go through s() and horizontal margins through w(). The padding around the icon
// is an s() value on both axes, because the icon is a square cut from the row height.
double s(double v) {
  return KWScale::scaledHeightForDesign667(v);
}
double w(double v) {
  return KWScale::scaleCGFloatWidth375(v);
}

// Rounded up to a whole number so that a label's frame is never narrower than the text measured
// for it. The large limits keep the measurement from being bound by the current frame.
double textWidth(const platform::ui::View& label) {
  return std::ceil(label.sizeThatFits({10000, 1000}).width);
}

}  // namespace

GiftAnimatingView::GiftAnimatingView(const platform::ui::Rect& frame, double leftInset)
    : leftInset_(leftInset) {
  setFrame(frame);
  setBackgroundColor(Color::clear());
  setUserInteractionEnabled(false);
  bgrView_ = std::make_shared<platform::ui::View>();
  bgrView_->setBackgroundColor(Color::white(0, 0.75));
  userNameLb_ = std::make_shared<platform::ui::Label>();
  userNameLb_->setFont(KWTheme::boldFontOfSize(std::floor(14 * KWScale::scaledHeightForDesign667(1))));
  userNameLb_->setTextColor(Color::whiteColor());
  giftNameLb_ = std::make_shared<platform::ui::Label>();
  giftNameLb_->setFont(KWTheme::fontOfSize(std::floor(11 * KWScale::scaledHeightForDesign667(1))));
  giftNameLb_->setTextColor(Color::rgba(1.0, 222.0 / 255, 0, 1));
  giftIconView_ = std::make_shared<platform::ui::ImageView>();
  giftIconView_->setContentMode(platform::ui::ContentMode::ScaleAspectFit);
  xLb_ = std::make_shared<KWGiftLabel>("x", Font::named(kDigitFont, kMinFontSize));
  giftNumLb_ = std::make_shared<KWGiftLabel>("", Font::named(kDigitFont, kMinFontSize));
  starIconView_ = std::make_shared<platform::ui::ImageView>(
      platform::ui::ImageAssets::shared().named("live_ic_giftbanner_star"));
  starIconView_->setContentMode(platform::ui::ContentMode::ScaleAspectFit);
  addSubview(bgrView_);
  // The star is a sibling of the panel and not its child, so the panel's mask does not cut it.
  addSubview(starIconView_);
  for (const auto& v : std::vector<std::shared_ptr<platform::ui::View>>{userNameLb_, giftNameLb_,
                                                                        giftIconView_, xLb_, giftNumLb_})
    bgrView_->addSubview(v);
  // Has to come after both digit labels exist, since applyFonts() dereferences them.
  fitQuantityFonts(frame.height());
}

GiftAnimatingView::~GiftAnimatingView() {
  // A pending hold must not fire for a banner that is gone.
  if (waitTimer_) waitTimer_->invalidate();
}

void GiftAnimatingView::setLeftInset(double inset) {
  leftInset_ = inset;
  setNeedsLayout();
}

// Counts down in whole sizes. The step comes before the test, so 45 is the first size tried
// although the start value is 46. At a scale of 1 a row of 45 leaves 45 - 2 - 6.5 - 3 = 33.5 for
// the digits, and the first size whose required height is at most 33.5 wins.
double GiftAnimatingView::quantityFontSize(double rowHeight) {
  const double room = rowHeight - s(2) - s(6.5) - s(3);
  double size = kMaxFontSize;
  while (size > kMinFontSize) {
    size -= 1;
    if (KWGiftLabel::requiredHeight(Font::named(kDigitFont, size)) <= room) return size;
  }
  return kMinFontSize;
}

void GiftAnimatingView::fitQuantityFonts(double rowHeight) {
  // The search measures a font per step, so it is skipped while the height stays the same. The
  // field starts at -1, which lets even a row height of 0 through the first time.
  if (rowHeight == fittedForHeight_) return;
  fittedForHeight_ = rowHeight;
  quantityFontSize_ = quantityFontSize(rowHeight);
  applyFonts();
}

void GiftAnimatingView::applyFonts() {
  giftNumLb_->setFont(Font::named(kDigitFont, quantityFontSize_));
  // The "x" is kept at 65 % of the quantity's size, so 40 for the digits gives 26 for the "x".
  xLb_->setFont(Font::named(kDigitFont, 0.65 * quantityFontSize_));
  setNeedsLayout();
}

void GiftAnimatingView::configureBanner(const GiftSendingPack& pack, double rowHeight) {
  // Fonts go first because the label widths, and with them fittingWidth(), depend on them. The
  // frame is left alone here; the caller sets it once the new width is known.
  fitQuantityFonts(rowHeight);
  userNameLb_->setText(pack.fromUser());
  giftNameLb_->setText(kwPhraseOf(this, "ky_label_gift_send") + " " + pack.gift().name);
  kw_setImageWithURLPlaceholderImage(giftIconView_, pack.gift().icon, nullptr);
  giftNumLb_->setText(std::to_string(pack.quantity()));
  setNeedsLayout();
}

platform::ui::Path GiftAnimatingView::panelOutline(double W, double H) {
  constexpr double kTopCorner = 2;
  // For a panel of 200 x 40 the radius is 24.4: the right edge runs straight from y = 2 to y =
  // 15.6, and the arc then meets the bottom edge at x = 175.6.
  const double r = 0.61 * H;
  platform::ui::Path path;
  path.moveTo({0, 0});
  path.lineTo({W - kTopCorner, 0});
  path.addArc({W - kTopCorner, kTopCorner}, kTopCorner, -M_PI / 2, 0, true);
  path.lineTo({W, H - r});
  path.addArc({W - r, H - r}, r, 0, M_PI / 2, true);
  path.lineTo({0, H});
  path.close();
  return path;
}

// This sum mirrors the gaps and margins in layoutSubviews(), so a change to one needs the same
// change in the other. At exactly this width the icon's two candidate positions there coincide.
double GiftAnimatingView::fittingWidth(double rowHeight) const {
  const double P = s(6.5);
  const double textW = std::max(textWidth(*userNameLb_), textWidth(*giftNameLb_));
  const double icon = std::max(0.0, rowHeight - 2 * P);
  auto star = starIconView_->image();
  const double starW = star ? star->size().width : 0;
  return w(11.5) + leftInset_ + textW + kIconGap + icon + kDigitGap + textWidth(*xLb_) + kDigitGap +
         textWidth(*giftNumLb_) + w(16) + starW;
}

void GiftAnimatingView::layoutSubviews() {
  View::layoutSubviews();
  const auto b = bounds();
  auto star = starIconView_->image();
  const auto starSize = star ? star->size() : platform::ui::Size{};
  // The star takes its natural width at the right end and the panel gets the rest, down to 0.
  // Without a star image the panel fills the whole banner.
  const double panelW = std::max(0.0, b.width() - starSize.width);
  bgrView_->setFrame({0, 0, panelW, b.height()});
  // The panel's outline follows its size, so it is re-made on every pass.
  auto mask = std::make_shared<platform::ui::ShapeLayer>();
  mask->setFrame({0, 0, panelW, b.height()});
  mask->path = panelOutline(panelW, b.height());
  bgrView_->layer()->setMask(mask);
  starIconView_->setFrame({panelW, 0, starSize.width, starSize.height});
  const double P = s(6.5);
  const double H = b.height();
  const double nameX = w(11.5) + leftInset_;
  const double nameH = userNameLb_->sizeThatFits({1000, 1000}).height;
  const double sentH = giftNameLb_->sizeThatFits({1000, 1000}).height;
  const double textW = std::max(textWidth(*userNameLb_), textWidth(*giftNameLb_));
  userNameLb_->setFrame({nameX, P, textWidth(*userNameLb_), nameH});
  // The gift's name sits on the bottom padding, but in a low row it moves down to start right
  // below the user name instead of overlapping it.
  giftNameLb_->setFrame({nameX, std::max(P + nameH, H - P - sentH), textWidth(*giftNameLb_), sentH});
  const double icon = std::max(0.0, H - 2 * P);
  const double numW = textWidth(*giftNumLb_), xW = textWidth(*xLb_);
  // The digits keep their place at the right; the icon follows the text.
  const double numX = panelW - w(16) - numW;
  const double xX = numX - kDigitGap - xW;
  // In a wide banner the icon stands next to the "x". When the text is too long for that, the gap
  // after the text wins and the icon moves right, towards the digits.
  const double iconX = std::max(nameX + textW + kIconGap, xX - kDigitGap - icon);
  giftIconView_->setFrame({iconX, P, icon, icon});
  // "x" and the quantity run from 2 below the panel's top down to their
  // descent past the icon's bottom less 3, so that their baseline sits 3
  // above the icon's bottom whatever their size; the digits draw on the
  // label's bottom.
  const auto digitFrame = [&](double x, double width, const KWGiftLabel& label) {
    const double descent = platform::ui::TextMeasurer::current().metrics(label.font()).descent;
    const double bottom = H - P + descent - s(3);
    return platform::ui::Rect{x, s(2), width, std::max(0.0, bottom - s(2))};
  };
  giftNumLb_->setFrame(digitFrame(numX, numW, *giftNumLb_));
  xLb_->setFrame(digitFrame(xX, xW, *xLb_));
}

void GiftAnimatingView::startHoldTimer(double seconds, std::function<void()> completion) {
  if (waitTimer_) waitTimer_->invalidate();
  auto weak = platform::weakSelf(this);
  waitTimer_ = platform::Timer::scheduled(
      std::chrono::duration_cast<platform::Duration>(std::chrono::duration<double>(seconds)), false,
      [weak, completion = std::move(completion)](platform::Timer& timer) {
        auto self = weak.lock();
        // Only the timer still on record clears the field, so an older one cannot wipe its
        // replacement. Clearing comes before the completion runs, so the completion finds
        // isHolding() false and may start a new hold. It also drops a timer whose completion may
        // itself hold this banner.
        if (self && self->waitTimer_.get() == &timer) self->waitTimer_.reset();
        if (completion) completion();
      });
}

}  // namespace tolvan
