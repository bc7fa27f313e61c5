/*
 * Builds and lays out the calling-code button from an arrow, two labels and a divider. The chosen
 * item is the only state: setting it rewrites both labels and asks for a new layout, which places
 * the parts from left to right by their measured widths.
 */
#include "account/screens/signup/KWSignupCountryCodeView.h"

#include <algorithm>

#include "account/signup/KWCountryPhoneService.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

using namespace platform::ui;

KWSignupCountryCodeView::KWSignupCountryCodeView() {
  auto theme = kwAppThemeOf(this);
  arrow_ = std::make_shared<ImageView>(ImageAssets::shared().named("symbol_downArrowSmall"));
  // The subviews take no touches, so a tap anywhere on them lands on the button itself.
  arrow_->setUserInteractionEnabled(false);
  addSubview(arrow_);
  countryCodeLabel_ = std::make_shared<Label>();
  countryPhoneLabel_ = std::make_shared<Label>();
  for (const auto& label : {countryCodeLabel_, countryPhoneLabel_}) {
    label->setFont(KWTheme::fontOfSize(15));
    label->setTextColor(theme->common()->primaryTextColor());
    label->setUserInteractionEnabled(false);
    addSubview(label);
  }
  divider_ = std::make_shared<View>();
  divider_->setBackgroundColor(theme->common()->separatorColor());
  divider_->setUserInteractionEnabled(false);
  addSubview(divider_);
  // Runs last because setItem writes to both labels, which must exist by then.
  setItem(item());
}

const KWCountryPhoneCodeItem& KWSignupCountryCodeView::item() const {
  // Filled on first use from a const getter, which is why item_ is mutable. The returned reference
  // points into item_, so a later setItem changes what it shows.
  if (!item_) item_ = KWCountryPhoneCodeItem(KWCountryPhoneService::sharedInstance().defaultCountryCode());
  return *item_;
}

void KWSignupCountryCodeView::setItem(const KWCountryPhoneCodeItem& item) {
  item_ = item;
  countryCodeLabel_->setText(item_->countryCode());
  countryPhoneLabel_->setText("+" + item_->callingCode());
  setNeedsLayout();
}

Size KWSignupCountryCodeView::sizeThatFits(Size size) const {
  // Takes the offered size up to the caps: 320 by 40 gives 100 by 40.
  return {std::min(size.width, kMaxWidth), std::min(size.height, kMaxHeight)};
}

void KWSignupCountryCodeView::layoutSubviews() {
  Button::layoutSubviews();
  const Rect b = bounds();
  const double px = KWTheme::pixel();
  divider_->setFrame({b.width() - px, 1, px, b.height() - 2});
  // Without an image the arrow has no width, and the first label starts at 5 + 0 + 5 = 10.
  const Size arrowSize = arrow_->image() ? arrow_->image()->size() : Size{0, 0};
  arrow_->setFrame({kGap, (b.height() - arrowSize.height) / 2, arrowSize.width, arrowSize.height});
  double x = arrow_->frame().maxX() + kGap;
  for (const auto& label : {countryCodeLabel_, countryPhoneLabel_}) {
    const Size s = label->sizeThatFits({b.width(), b.height()});
    label->setFrame({x, (b.height() - s.height) / 2, s.width, s.height});
    // Each label starts one gap after the previous one: a label at 20 that is 24 wide puts the
    // next at 49.
    x = label->frame().maxX() + kGap;
  }
}

}  // namespace tolvan
