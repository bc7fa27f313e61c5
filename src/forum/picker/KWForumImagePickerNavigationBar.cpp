#include "forum/picker/KWForumImagePickerNavigationBar.h"

#include <algorithm>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/WeakSelf.h"
#include "ui/screens/KWThemedNavigationBar.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "util/PhraseLookup.h"

namespace tolvan {

using platform::ui::Button;
using platform::ui::Label;

std::shared_ptr<KWForumImagePickerNavigationBar> KWForumImagePickerNavigationBar::create(bool hasPermission) {
  auto bar = std::make_shared<KWForumImagePickerNavigationBar>(hasPermission);
  auto weak = platform::ui::weakSelf(bar.get());
  auto on = [weak](platform::ui::Control& c,
                   rx::Subject<rx::Unit> KWForumImagePickerNavigationBar::*subject) {
    c.addTarget(weak, platform::ui::ControlEventTouchUpInside, [weak, subject](platform::ui::Control&) {
      if (auto self = weak.lock()) ((*self).*subject).sendNext(rx::Unit{});
    });
  };
  on(*bar->cancel_, &KWForumImagePickerNavigationBar::didTapCancel_);
  on(*bar->done_, &KWForumImagePickerNavigationBar::didTapDone_);
  on(*bar->title_, &KWForumImagePickerNavigationBar::didTapTitle_);
  registerThemeable(bar);
  bar->configureTheme();
  return bar;
}

KWForumImagePickerNavigationBar::KWForumImagePickerNavigationBar(bool hasPermission)
    : cancel_(Button::make()),
      done_(Button::make()),
      title_(std::make_shared<platform::ui::Control>()),
      albumLbl_(std::make_shared<Label>()),
      hintLbl_(std::make_shared<Label>()),
      arrow_(std::make_shared<platform::ui::ImageView>()),
      noAccessLbl_(std::make_shared<Label>()),
      divider_(std::make_shared<platform::ui::View>()),
      hasPermission_(hasPermission) {
  setAccessibilityIdentifier("KWForumImagePickerNavigationBar");
  cancel_->setTitle(localizedPhrase("ky_bt_cancel"));
  cancel_->titleLabel()->setFont(KWTheme::fontOfSize(15));
  cancel_->setAccessibilityIdentifier("KWForumImagePickerNavigationBar.cancel");
  done_->setTitle(localizedPhrase("ky_bt_done"));
  done_->titleLabel()->setFont(KWTheme::fontOfSize(15));
  done_->setAccessibilityIdentifier("KWForumImagePickerNavigationBar.done");
  done_->setEnabled(false);
  title_->setAccessibilityIdentifier("KWForumImagePickerNavigationBar.title");
  albumLbl_->setFont(KWTheme::boldFontOfSize(16));
  albumLbl_->setTextAlignment(platform::ui::TextAlignment::Center);
  albumLbl_->setUserInteractionEnabled(false);
  hintLbl_->setFont(KWTheme::fontOfSize(11));
  hintLbl_->setText(localizedPhrase("ky_tap_change"));
  hintLbl_->setUserInteractionEnabled(false);
  auto arrow = platform::ui::ImageAssets::shared().named("choosealbum_nav_ic_arrow_down");
  if (arrow) arrow = arrow->withRenderingMode(platform::ui::ImageRenderingMode::AlwaysTemplate);
  arrow_->setImage(arrow);
  arrow_->setUserInteractionEnabled(false);
  noAccessLbl_->setFont(KWTheme::boldFontOfSize(16));
  noAccessLbl_->setTextAlignment(platform::ui::TextAlignment::Center);
  noAccessLbl_->setText(localizedPhrase("ky_select_image"));
  addSubview(cancel_);
  addSubview(done_);
  addSubview(title_);
  title_->addSubview(albumLbl_);
  title_->addSubview(hintLbl_);
  title_->addSubview(arrow_);
  addSubview(noAccessLbl_);
  addSubview(divider_);
  setHasPermission(hasPermission);
}

double KWForumImagePickerNavigationBar::requiredHeight() {
  return KWThemedNavigationBar::requiredHeight();
}

platform::ui::Control& KWForumImagePickerNavigationBar::titleControl() const {
  return *title_;
}

void KWForumImagePickerNavigationBar::setAlbumName(const std::string& name) {
  albumLbl_->setText(name);
  setNeedsLayout();
}

void KWForumImagePickerNavigationBar::setHasPermission(bool granted) {
  hasPermission_ = granted;
  title_->setHidden(!granted);
  done_->setHidden(!granted || hideDone_);
  noAccessLbl_->setHidden(granted);
}

void KWForumImagePickerNavigationBar::setHideDone(bool hide) {
  hideDone_ = hide;
  done_->setHidden(!hasPermission_ || hideDone_);
}

void KWForumImagePickerNavigationBar::configureTheme() {
  auto colors = KWThemedNavigationBar::defaultColors();
  const auto& common = *currentAppTheme()->common();
  setBackgroundColor(colors->bgColor.value_or(common.bgColor()));
  const auto text = colors->titleColor.value_or(common.primaryTextColor());
  cancel_->setTitleColor(text);
  done_->setTitleColor(text);
  done_->setTitleColor(text.withAlpha(0.3), platform::ui::ControlStateDisabled);
  albumLbl_->setTextColor(text);
  noAccessLbl_->setTextColor(text);
  hintLbl_->setTextColor(common.primaryLighterTextColor());
  arrow_->setTintColor(common.primaryLighterTextColor());
  divider_->setBackgroundColor(common.separatorColor());
}

void KWForumImagePickerNavigationBar::layoutSubviews() {
  View::layoutSubviews();
  const auto b = bounds();
  const double top = std::max(0.0, b.height() - KWThemedNavigationBar::requiredHeightWithoutStatusBar());
  const double h = b.height() - top;
  const auto cancelSize = cancel_->sizeThatFits({b.width(), h});
  cancel_->setFrame({10, top, cancelSize.width + 10, h});
  const auto doneSize = done_->sizeThatFits({b.width(), h});
  done_->setFrame({b.width() - 10 - doneSize.width - 10, top, doneSize.width + 10, h});
  const double side = std::max(cancel_->frame().width(), done_->frame().width()) + 15;
  const double titleW = std::max(0.0, b.width() - 2 * side);
  title_->setFrame({side, top, titleW, h});
  const auto nameSize = albumLbl_->sizeThatFits({titleW, h});
  albumLbl_->setFrame({0, 3, titleW, nameSize.height});
  const auto hintSize = hintLbl_->sizeThatFits({titleW, h});
  const auto arrowSize = arrow_->image() ? arrow_->image()->size() : platform::ui::Size{12, 12};
  const double rowW = std::min(titleW, hintSize.width + 2 + arrowSize.width);
  const double rowY = albumLbl_->frame().maxY() + 1;
  hintLbl_->setFrame({(titleW - rowW) / 2, rowY, hintSize.width, hintSize.height});
  arrow_->setFrame({hintLbl_->frame().maxX() + 2, rowY + (hintSize.height - arrowSize.height) / 2,
                    arrowSize.width, arrowSize.height});
  noAccessLbl_->setFrame({side, top, titleW, h});
  const double px = 1 / platform::ui::Screen::main().scale();
  divider_->setFrame({0, b.height() - px, b.width(), px});
}

}  // namespace tolvan
