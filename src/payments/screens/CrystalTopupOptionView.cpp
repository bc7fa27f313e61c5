/*
 * Shows one offer as a tile and reports taps on it. Tiles should come from make, which attaches
 * the tap recogniser and registers the view for theming; both steps need a shared pointer to the
 * view, which its constructor can't supply. The texts are set once at construction, while the
 * colours follow selected_ and the theme through configureTheme. A tap only calls didTapView, and
 * marking the tile is left to its owner.
 */
#include "payments/screens/CrystalTopupOptionView.h"

#include <algorithm>

#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeLive.h"
#include "ui/theme/KWThemeManager.h"
#include "util/PhraseFormatter.h"
#include "util/PhraseLookup.h"
#include "util/ui/NumberFormatting.h"

namespace tolvan {

namespace {
constexpr double kIconGap = 5, kBonusGap = 3;
}

std::shared_ptr<CrystalTopupOptionView> CrystalTopupOptionView::make(CrystalTopupOption model) {
  auto view = std::make_shared<CrystalTopupOptionView>(std::move(model));
  std::weak_ptr<CrystalTopupOptionView> weak = view;
  auto tap = std::make_shared<platform::ui::TapGestureRecognizer>();
  // The view keeps the recogniser and the recogniser keeps this action, so a strong capture would
  // stop the tile from ever being freed.
  tap->addAction([weak](platform::ui::GestureRecognizer&) {
    if (auto self = weak.lock()) self->tappedView();
  });
  view->addGestureRecognizer(tap);
  kwRegisterThemeable(view.get(), view);
  return view;
}

CrystalTopupOptionView::CrystalTopupOptionView(CrystalTopupOption model)
    : model_(std::move(model)),
      amountView_(std::make_shared<platform::ui::View>()),
      amountCenterView_(std::make_shared<platform::ui::View>()),
      priceView_(std::make_shared<platform::ui::View>()),
      amountLbl_(std::make_shared<platform::ui::Label>()),
      bonusLbl_(std::make_shared<platform::ui::Label>()),
      priceLbl_(std::make_shared<platform::ui::Label>()),
      icon_(std::make_shared<platform::ui::ImageView>(
          platform::ui::ImageAssets::shared().named("live_ic_crystal"))) {
  amountLbl_->setFont(KWTheme::mediumFontOfSize(18));
  bonusLbl_->setFont(KWTheme::mediumFontOfSize(12));
  priceLbl_->setFont(KWTheme::fontOfSize(14));
  amountLbl_->setText(formattedCommaDelimitedNumber(model_.originalAmount));
  bonusLbl_->setText(formatPhrase(kwPhraseOf(this, "ky_num_bonus"), {std::to_string(model_.extraAmount)}));
  priceLbl_->setText(model_.localizedPrice());
  addSubview(amountView_);
  addSubview(priceView_);
  amountView_->addSubview(amountCenterView_);
  amountCenterView_->addSubview(amountLbl_);
  amountCenterView_->addSubview(icon_);
  amountCenterView_->addSubview(bonusLbl_);
  priceView_->addSubview(priceLbl_);
  setAccessibilityIdentifier("CrystalTopupOptionView." + model_.productID);
  // Comes after the labels and subviews are in place, and gives the tile its unselected look,
  // since selected_ starts false.
  configureTheme();
}

void CrystalTopupOptionView::setSelected(bool selected) {
  selected_ = selected;
  configureTheme();
}

void CrystalTopupOptionView::tappedView() {
  // Calling an empty std::function throws, so a tile without a callback ignores the tap.
  if (didTapView) didTapView();
}

// Works out the whole look from selected_ and the current theme, with nothing carried over from
// the last call, so it can be run again at any time.
void CrystalTopupOptionView::configureTheme() {
  const auto& app = *kwThemesOf(this)->app();
  const auto& live = *app.live();
  const auto& common = *app.common();
  layer()->setBorderWidth(1);
  layer()->setCornerRadius(1.5);
  setClipsToBounds(true);
  bonusLbl_->setTextColor(live.actionColor());
  // A picked tile takes the action colour for its border, price strip and amount, and the price
  // turns white to stand out on the strip. The bonus line has the action colour in both states.
  layer()->setBorderColor(selected_ ? live.actionColor() : common.cellSeparatorColor());
  priceView_->setBackgroundColor(selected_ ? live.actionColor() : live.topupPriceBGColor());
  priceLbl_->setTextColor(selected_ ? platform::ui::Color::whiteColor() : common.primaryTextColor());
  amountLbl_->setTextColor(selected_ ? live.actionColor() : common.primaryTextColor());
}

void CrystalTopupOptionView::layoutSubviews() {
  const auto b = bounds();
  // At the usual height of 90 this leaves 59 for the amount; a view lower than the strip gets 0
  // instead of a negative height.
  const double amountHeight = std::max(0.0, b.height() - kPriceHeight);
  amountView_->setFrame({0, 0, b.width(), amountHeight});
  priceView_->setFrame({0, amountHeight, b.width(), kPriceHeight});
  const auto price = priceLbl_->sizeThatFits({b.width(), kPriceHeight});
  const double pw = std::min(price.width, b.width());
  priceLbl_->setFrame({(b.width() - pw) / 2, (kPriceHeight - price.height) / 2, pw, price.height});
  // The centred group: icon and amount on one line, the bonus centred below.
  const auto iconSize = icon_->image() ? icon_->image()->size() : platform::ui::Size{16, 16};
  const auto amount = amountLbl_->sizeThatFits({b.width(), amountHeight});
  const auto bonus = bonusLbl_->sizeThatFits({b.width(), amountHeight});
  const double lineWidth = iconSize.width + kIconGap + amount.width;
  // The group is as wide as its wider line, up to the tile's width. With an icon of 16, an amount
  // of 40 and a bonus of 70, the line is 16 + 5 + 40 = 61, the group 70, and the line starts at
  // (70 - 61) / 2 = 4.5.
  const double groupWidth = std::min(b.width(), std::max(lineWidth, bonus.width));
  const double groupHeight = amount.height + kBonusGap + bonus.height;
  amountCenterView_->setFrame(
      {(b.width() - groupWidth) / 2, (amountHeight - groupHeight) / 2, groupWidth, groupHeight});
  // When the line is wider than the tile, it starts at the left edge, so the icon stays visible
  // and the end of the amount is clipped.
  const double lineX = std::max(0.0, (groupWidth - lineWidth) / 2);
  // Centred on the amount's height, so an icon taller than the text gets a negative y and rises
  // above the group's top.
  icon_->setFrame({lineX, (amount.height - iconSize.height) / 2, iconSize.width, iconSize.height});
  amountLbl_->setFrame({lineX + iconSize.width + kIconGap, 0, amount.width, amount.height});
  const double bw = std::min(bonus.width, groupWidth);
  bonusLbl_->setFrame({(groupWidth - bw) / 2, amount.height + kBonusGap, bw, bonus.height});
}

}  // namespace tolvan
