/*
 * Builds the share panel in two stages: the constructors create and colour the views, then the
 * create() functions attach whatever needs a shared pointer, namely theme registration and tap
 * handlers. A tap on a target travels from its button through a handler into the
 * didChoosePlatform_ subject, which carries a choice, a cancel or the panel's end to one listener
 * signal. Buttons and models share the same index, so the order given by the caller is also the
 * order on screen. Layout works from fixed distances that requiredHeight() must add up to.
 */
#include "sharing/screens/KWStreamShareAlertView.h"

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemePopover.h"
#include "ui/theme/KWThemeRoundActionButton.h"
#include "util/KWErrorUtility.h"

namespace tolvan {

// --- Target button ---------------------------------------------------------------------

std::shared_ptr<KWStreamShareAlertPlatformView> KWStreamShareAlertPlatformView::create(
    const KWStreamShareModel& model) {
  auto button = std::make_shared<KWStreamShareAlertPlatformView>(model);
  // Registration needs the shared pointer, which does not exist yet inside the constructor. The
  // constructor therefore applies the first colours itself, and registration covers later theme
  // changes.
  kwRegisterThemeable(button.get(), button);
  return button;
}

KWStreamShareAlertPlatformView::KWStreamShareAlertPlatformView(const KWStreamShareModel& model)
    : icon_(std::make_shared<platform::ui::ImageView>()), title_(std::make_shared<platform::ui::Label>()) {
  icon_->setImage(model.icon);
  // With interaction off for the icon and the title, a touch on either lands on the button itself,
  // whose touch-up event the panel listens for.
  icon_->setUserInteractionEnabled(false);
  title_->setText(model.title);
  title_->setFont(KWTheme::fontOfSize(12));
  title_->setTextAlignment(platform::ui::TextAlignment::Center);
  title_->setUserInteractionEnabled(false);
  addSubview(icon_);
  addSubview(title_);
  configureTheme();
}

void KWStreamShareAlertPlatformView::configureTheme() {
  title_->setTextColor(kwAppThemeOf(this)->common()->primaryLighterTextColor());
}

void KWStreamShareAlertPlatformView::layoutSubviews() {
  Button::layoutSubviews();
  const auto b = bounds();
  // The icon is centred across the button: in a button 113 points wide it starts at (113 - 55) / 2
  // = 29.
  icon_->setFrame({{(b.width() - kIconSide) / 2, 0}, {kIconSide, kIconSide}});
  const double line = title_->sizeThatFits({b.width(), 100}).height;
  title_->setFrame({{0, b.height() - line}, {b.width(), line}});
}

// --- Panel ---------------------------------------------------------------------------------

double KWStreamShareAlertView::requiredHeight() {
  // The 112 is the fixed space around the row: 35 above the title, 17 for the title, 30 below it,
  // and another 30 between the row and the cancel button. Change it together with kTitleTop,
  // kTitleHeight or kGap, or that last distance shifts.
  return KWStreamShareAlertPlatformView::requiredHeight() + 112 +
         KWThemeRoundActionButton::actionButtonHeight() + kCancelBottom;
}

std::shared_ptr<KWStreamShareAlertView> KWStreamShareAlertView::create(
    std::vector<KWStreamShareModel> platformArr) {
  auto panel = std::make_shared<KWStreamShareAlertView>(std::move(platformArr));
  // The panel owns the buttons that hold these handlers, so a strong capture would form a cycle;
  // the panel would never be destroyed and its signal would never complete.
  std::weak_ptr<KWStreamShareAlertView> weak = panel;
  for (size_t i = 0; i < panel->btns_.size(); ++i) {
    // Copied by value, so the handler does not depend on the loop index or on the model array
    // later.
    const int32_t platform = panel->platformArr_[i].platform;
    panel->taps_.push_back(
        panel->btns_[i]->addAction(platform::ui::ControlEventTouchUpInside, [weak, platform](auto&) {
          if (auto self = weak.lock()) self->didChoosePlatform_.sendNext(platform);
        }));
  }
  panel->taps_.push_back(panel->btnCanel_->addAction(platform::ui::ControlEventTouchUpInside, [weak](auto&) {
    if (auto self = weak.lock()) self->didTapCancel();
  }));
  kwRegisterThemeable(panel.get(), panel);
  return panel;
}

KWStreamShareAlertView::KWStreamShareAlertView(std::vector<KWStreamShareModel> platformArr)
    : platformArr_(std::move(platformArr)),
      shareTitle_(std::make_shared<platform::ui::Label>()),
      btnContainer_(std::make_shared<platform::ui::View>()),
      btnCanel_(std::make_shared<platform::ui::Button>()) {
  shareTitle_->setText(kwPhraseOf(this, "ky_lbl_share_to"));
  shareTitle_->setFont(KWTheme::fontOfSize(15));
  shareTitle_->setTextAlignment(platform::ui::TextAlignment::Center);
  btnCanel_->setTitle(kwPhraseOf(this, "ky_bt_cancel"), platform::ui::ControlStateNormal);
  btnCanel_->setAccessibilityIdentifier("KWStreamShareAlertView.cancel");
  addSubview(shareTitle_);
  addSubview(btnContainer_);
  for (const auto& model : platformArr_) {
    auto button = KWStreamShareAlertPlatformView::create(model);
    btns_.push_back(button);
    btnContainer_->addSubview(button);
  }
  addSubview(btnCanel_);
  // Runs last because it colours the title and the cancel button, which must already exist.
  configureTheme();
}

KWStreamShareAlertView::~KWStreamShareAlertView() {
  didChoosePlatform_.sendCompleted();
}

void KWStreamShareAlertView::didTapCancel() {
  didChoosePlatform_.sendError(KWErrorUtility::userCancelledError());
}

void KWStreamShareAlertView::configureTheme() {
  const auto& theme = *kwAppThemeOf(this);
  const auto& popover = *theme.popover();
  setBackgroundColor(popover.bgColor());
  shareTitle_->setTextColor(theme.common()->primaryTextColor());
  KWThemeRoundActionButton::themeActionButton(*btnCanel_, popover.separatorColor(),
                                              popover.primaryTextColor(), KWTheme::pixel(),
                                              theme.common()->colorBtnHighlighted());
}

void KWStreamShareAlertView::layoutSubviews() {
  View::layoutSubviews();
  const auto b = bounds();
  const double buttonHeight = KWThemeRoundActionButton::actionButtonHeight();
  shareTitle_->setFrame({{0, kTitleTop}, {b.width(), kTitleHeight}});
  // Placed from the bottom edge, while the title and the row are placed from the top, so any extra
  // height opens up between the row and the cancel button.
  btnCanel_->setFrame({{kSideMargin, b.height() - kCancelBottom - buttonHeight},
                       {b.width() - 2 * kSideMargin, buttonHeight}});
  const double rowHeight = KWStreamShareAlertPlatformView::requiredHeight();
  btnContainer_->setFrame(
      {{kSideMargin, kTitleTop + kTitleHeight + kGap}, {b.width() - 2 * kSideMargin, rowHeight}});
  // Equal shares of the row: a panel 375 wide leaves 339 inside the margins, so three targets get
  // 113 each, at 0, 113 and 226. The check for an empty list avoids a division by zero.
  const double each = btns_.empty() ? 0 : btnContainer_->bounds().width() / double(btns_.size());
  for (size_t i = 0; i < btns_.size(); ++i) btns_[i]->setFrame({{each * double(i), 0}, {each, rowHeight}});
}

}  // namespace tolvan
