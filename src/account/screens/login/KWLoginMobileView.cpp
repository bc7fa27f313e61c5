/*
 * Adds a country button and an optional menu arrow to the shared input row, around a field for the
 * phone number. Taps and edits are passed to a weakly held delegate, and the owner answers through
 * setItem, setText and setState. state_ decides whether the arrow shows, and the layout gives the
 * arrow's width to the field when it does not.
 */
#include "account/screens/login/KWLoginMobileView.h"

#include "account/signup/KWCountryPhoneService.h"
#include "platform/foundation/WeakSelf.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

using namespace platform::ui;

std::shared_ptr<KWLoginMobileView> KWLoginMobileView::create() {
  std::shared_ptr<KWLoginMobileView> view(new KWLoginMobileView());
  // Kept out of the constructor because the control handlers need a weak reference to a view that
  // a shared pointer already owns.
  view->setUp();
  return view;
}

KWLoginMobileView::KWLoginMobileView()
    : KWLoginInputRow("icon_login_phone", "ky_label_mobile_number", std::make_shared<TextField>()) {}

void KWLoginMobileView::setUp() {
  auto field = textField();
  field->setClearButtonMode(TextFieldViewMode::WhileEditing);
  field->setAccessibilityIdentifier(kFieldID);
  auto weak = platform::weakSelf(this);
  field->addTarget(weak, ControlEventEditingChanged, [weak](Control&) {
    auto self = weak.lock();
    if (!self) return;
    // The delegate is looked up at each event, so it may be set after create, and an edit made
    // without one is dropped.
    if (auto d = self->delegate_.lock()) d->mobileViewDidChangeText(*self, self->mobileNumber());
  });

  countryButton_ = Button::make();
  countryButton_->titleLabel()->setFont(KWTheme::fontOfSize(15));
  countryButton_->setTitleColor(kwAppThemeOf(this)->common()->primaryTextColor());
  countryButton_->setImage(ImageAssets::shared().named("symbol_downArrowSmall"));
  countryButton_->setContentHorizontalAlignment(ControlContentHorizontalAlignment::Left);
  countryButton_->setAccessibilityIdentifier(kCountryID);
  countryButton_->addTarget(weak, ControlEventTouchUpInside, [weak](Control&) {
    auto self = weak.lock();
    if (!self) return;
    if (auto d = self->delegate_.lock()) d->mobileViewDidTapCountryButton(*self);
  });
  addSubview(countryButton_);
  borderView_ = std::make_shared<View>();
  addSubview(borderView_);

  menuButton_ = Button::make();
  menuButton_->setImage(ImageAssets::shared().named("ele_nav_ic_arrow_right"));
  menuButton_->setAccessibilityIdentifier(kMenuID);
  // The arrow stays out of sight until setState asks for state 1 or 2.
  menuButton_->setHidden(true);
  menuButton_->addTarget(weak, ControlEventTouchUpInside, [weak](Control&) {
    auto self = weak.lock();
    if (!self) return;
    if (auto d = self->delegate_.lock()) d->mobileViewDidTapMenuButton(*self);
  });
  addSubview(menuButton_);
  // Comes after the country button is made, because setItem writes its title. It gives the row a
  // valid country before the owner picks one.
  setItem(
      KWCountryPhoneCodeItem::withCountryCode(KWCountryPhoneService::sharedInstance().defaultCountryCode()));
}

void KWLoginMobileView::setItem(KWCountryPhoneCodeItem item) {
  item_ = std::move(item);
  // A country code of "US" with calling code "1" reads "US +1".
  countryButton_->setTitle(item_.countryCode() + " +" + item_.callingCode());
}

// Returns the text as typed; the calling code is not part of it and has to be taken from the
// chosen item.
std::string KWLoginMobileView::mobileNumber() const {
  return textField()->text();
}

void KWLoginMobileView::setText(const std::string& text) {
  textField()->setText(text);
}

// State 0 hides the arrow, while 1 and 2 show it turned. Another value is stored but leaves the
// arrow as it was.
void KWLoginMobileView::setState(int state) {
  state_ = state;
  if (state == 0) {
    menuButton_->setHidden(true);
  } else if (state == 1 || state == 2) {
    menuButton_->setHidden(false);
    turnArrow(*menuButton_, state);
  }
  // Showing or hiding the arrow changes the field's width, so a new layout is needed.
  setNeedsLayout();
}

bool KWLoginMobileView::becomeFirstResponder() {
  return textField()->becomeFirstResponder();
}
bool KWLoginMobileView::resignFirstResponder() {
  return textField()->resignFirstResponder();
}

void KWLoginMobileView::layoutSubviews() {
  KWLoginInputRow::layoutSubviews();
  const Rect b = bounds();
  const double countryX = layoutIconAndDivider() + kFieldMargin;
  const double buttonHeight = 32;
  countryButton_->setFrame({countryX, (b.height() - buttonHeight) / 2, kCountryButtonWidth, buttonHeight});
  borderView_->setFrame({countryButton_->frame().maxX(), 0, KWTheme::pixel(), b.height()});
  // A hidden arrow takes no width. In a row 300 wide the field ends at 296 without it and at 264
  // with it.
  const double menuWidth = menuButton_->isHidden() ? 0 : kButtonWidth;
  const double menuX = b.width() - kTrailingInset - menuWidth;
  menuButton_->setFrame({menuX, (b.height() - kButtonWidth) / 2, menuWidth, kButtonWidth});
  const double fieldX = borderView_->frame().maxX();
  // In a row too narrow for the fixed pieces the difference turns negative, so the width is held
  // at 0.
  textField()->setFrame({fieldX, 0, std::max(0.0, menuX - fieldX), b.height()});
}

}  // namespace tolvan
