/*
 * Makes and fills the grid's gift cells, and gives the keyboard's root view its touch rule. A cell
 * is filled through setElement, which takes the mode from the element, sets border, texts, icon
 * and colours, and asks for a layout. The cell holds its element weakly and keeps no choice of its
 * own, so its border follows the element's isSelecting as it was at the last setElement.
 */
#include "live/gifts/GiftKeyboardElement.h"

#include <algorithm>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeLive.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWScale.h"
#include "util/PhraseLookup.h"
#include "util/ui/KWImageViewLoading.h"

namespace tolvan {

namespace {

// The cell's scaled lengths, computed once and shared by every cell.
struct CellLengths {
  double inset14w, inset6w, inset14h, inset6h, nameGap9h, priceGap4h;
};
// The lengths are worked out at the first call, so the scale in force then stays in use for the
// whole run.
const CellLengths& lengths() {
  static const CellLengths l{KWScale::scaleCGFloatWidth375(14),     KWScale::scaleCGFloatWidth375(6),
                             KWScale::scaledHeightForDesign667(14), KWScale::scaledHeightForDesign667(6),
                             KWScale::scaledHeightForDesign667(9),  KWScale::scaledHeightForDesign667(4)};
  return l;
}

}  // namespace

std::shared_ptr<platform::ui::CollectionViewCell> GiftKeyboardElement::makeCell() const {
  return std::make_shared<GiftKeyboardElementCell>();
}

GiftKeyboardElementCell::GiftKeyboardElementCell() {
  myContentView_ = std::make_shared<platform::ui::View>();
  imageView_ = std::make_shared<platform::ui::ImageView>();
  imageView_->setContentMode(platform::ui::ContentMode::ScaleAspectFit);
  descLb_ = std::make_shared<platform::ui::Label>();
  descLb_->setFont(KWTheme::fontOfSize(12));
  descLb_->setTextAlignment(platform::ui::TextAlignment::Center);
  priceLb_ = std::make_shared<platform::ui::Label>();
  priceLb_->setFont(KWTheme::fontOfSize(10));
  priceLb_->setTextAlignment(platform::ui::TextAlignment::Center);
  addSubview(myContentView_);
  myContentView_->addSubview(imageView_);
  myContentView_->addSubview(descLb_);
  myContentView_->addSubview(priceLb_);
}

// mode_ must be set before configureTheme, which picks the name's colour by it, and before the
// layout pass, which picks the insets by it. An element of another kind is stored but leaves the
// cell's look as it was.
void GiftKeyboardElementCell::setElement(const std::shared_ptr<KWCollElement>& element) {
  element_ = element;
  auto gift = std::dynamic_pointer_cast<GiftKeyboardElement>(element);
  if (!gift) return;
  mode_ = gift->orientationMode;
  updateSelectedStyle(gift->isSelecting);
  configureWithGift(gift->giftModel);
  configureTheme();
  setAccessibilityIdentifier("GiftKeyboardElementCell." + std::to_string(gift->giftModel.itemID));
  setNeedsLayout();
}

void GiftKeyboardElementCell::configureWithGift(const KWTVGiftInfo& gift) {
  descLb_->setText(gift.name);
  if (gift.pointPrice != 0)
    priceLb_->setText(kwPhraseOf(this, "ky_crystal") + ": " + std::to_string(gift.pointPrice));
  else
    priceLb_->setText(kwPhraseOf(this, "ky_free"));
  kw_setImageWithURLPlaceholderImageRetryMechanism(imageView_, gift.icon, nullptr, KWImageRetryWhenReachable);
}

// The unselected branch has to undo the border, because a reused cell may still carry the one of
// an earlier gift. The colour can stay, since a border of width 0 draws nothing.
void GiftKeyboardElementCell::updateSelectedStyle(bool selected) {
  auto& layer = *contentView().layer();
  if (selected) {
    layer.setBorderWidth(2);
    layer.setBorderColor(kwAppThemeOf(this)->live()->giftRedColor());
    layer.setCornerRadius(3);
  } else {
    layer.setBorderWidth(0);
    layer.setCornerRadius(0);
  }
}

// The name's colour depends on the mode, which arrives with the element, so without a live element
// only the price is coloured.
void GiftKeyboardElementCell::configureTheme() {
  const auto& live = *kwAppThemeOf(this)->live();
  if (element())
    descLb_->setTextColor(mode_ == GiftKeyboardOrientationMode::landscape ? platform::ui::Color::whiteColor()
                                                                          : live.giftPrimaryColor());
  priceLb_->setTextColor(live.giftRedColor());
}

void GiftKeyboardElementCell::layoutSubviews() {
  CollectionViewCell::layoutSubviews();
  const auto& l = lengths();
  const bool portrait = mode_ == GiftKeyboardOrientationMode::portrait;
  const double dx = portrait ? l.inset14w : l.inset6w;
  const double dy = portrait ? l.inset14h : l.inset6h;
  const auto b = bounds();
  // Clamped so that a cell smaller than its insets, such as one with empty bounds, gives 0 and not
  // a negative size.
  const double w = std::max(0.0, b.width() - 2 * dx), h = std::max(0.0, b.height() - 2 * dy);
  myContentView_->setFrame({dx, dy, w, h});
  const double priceH = priceLb_->sizeThatFits({w, 1000}).height;
  const double nameH = descLb_->sizeThatFits({w, 1000}).height;
  // Placed from the bottom up, so the icon gets whatever height the texts leave. With h = 100, a
  // price 12 high, a name 14 high and gaps of 4 and 9, the price starts at 88, the name at 70 and
  // the icon is 61 high.
  const double priceY = h - priceH;
  const double nameY = priceY - l.priceGap4h - nameH;
  priceLb_->setFrame({0, priceY, w, priceH});
  descLb_->setFrame({0, nameY, w, nameH});
  imageView_->setFrame({0, 0, w, std::max(0.0, nameY - l.nameGap9h)});
}

// Asks the subviews from the last added to the first, so the topmost one wins, and never tests its
// own bounds, which is what lets a child lying outside them be hit. When the view clips, is hidden
// or is fully transparent, its subviews get no touch either.
platform::ui::View* GiftTouchView::hitTest(platform::ui::Point p) {
  if (clipsToBounds() || isHidden() || alpha() == 0) return nullptr;
  const auto& views = subviews();
  for (auto it = views.rbegin(); it != views.rend(); ++it) {
    const auto local = convertPoint(p, it->get());
    if (auto* hit = (*it)->hitTest(local)) return hit;
  }
  return nullptr;
}

}  // namespace tolvan
