/*
 * Builds a centred message with an optional button and keeps it in step with the theme. create()
 * is the way in: it connects the button and registers for theme changes, which need an owning
 * pointer that the constructor does not have yet. Setting a handler shows the button and asks for
 * layout, and a theme change asks for layout too. Layout measures the labels first, stacks the
 * pieces in a container and centres that container last.
 */
#include "forum/picker/RZAssetPickerNoAccessView.h"

#include <algorithm>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeAssetEdit.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "util/PhraseLookup.h"

namespace tolvan {

namespace {

constexpr double kSideInset = 15;
constexpr double kTitleGap = 22;
constexpr double kSubTitleGap = 6;
constexpr double kAllowGap = 16;
constexpr double kAllowHeight = 36;
// Added on both sides of the button's text, so it counts twice in the width.
constexpr double kAllowPadding = 20;

}  // namespace

std::shared_ptr<RZAssetPickerNoAccessView> RZAssetPickerNoAccessView::create(
    const platform::ui::Rect& frame) {
  auto view = std::make_shared<RZAssetPickerNoAccessView>(frame);
  std::weak_ptr<RZAssetPickerNoAccessView> weak = view;
  view->btnAllow_->addTarget(view, platform::ui::ControlEventTouchUpInside, [weak](platform::ui::Control&) {
    auto self = weak.lock();
    if (!self || !self->onAllow_) return;
    // Calls a copy, because the handler may itself call setAllowHandler and so replace the
    // function while it is running.
    auto allow = self->onAllow_;
    allow();
  });
  kwRegisterThemeable(view.get(), view);
  view->configureTheme();
  return view;
}

RZAssetPickerNoAccessView::RZAssetPickerNoAccessView(const platform::ui::Rect& frame)
    : View(frame),
      containerView_(std::make_shared<platform::ui::View>()),
      imgView_(std::make_shared<platform::ui::ImageView>()),
      lblTitle_(std::make_shared<platform::ui::Label>()),
      lblSubTitle_(std::make_shared<platform::ui::Label>()),
      btnAllow_(platform::ui::Button::make()) {
  setAccessibilityIdentifier("RZAssetPickerNoAccessView");
  lblTitle_->setText(kwPhraseOf(this, "ky_media_no_access_title"));
  lblTitle_->setNumberOfLines(2);
  lblTitle_->setFont(KWTheme::boldFontOfSize(15));
  lblTitle_->setTextAlignment(platform::ui::TextAlignment::Center);
  lblTitle_->setBackgroundColor(platform::ui::Color::clear());
  lblSubTitle_->setText(kwPhraseOf(this, "ky_media_no_access_subtitle"));
  // Zero means no limit on the number of lines, so a long translation wraps instead of being cut.
  lblSubTitle_->setNumberOfLines(0);
  lblSubTitle_->setFont(KWTheme::fontOfSize(15));
  lblSubTitle_->setTextAlignment(platform::ui::TextAlignment::Center);
  lblSubTitle_->setBackgroundColor(platform::ui::Color::clear());
  containerView_->addSubview(imgView_);
  containerView_->addSubview(lblTitle_);
  containerView_->addSubview(lblSubTitle_);
  btnAllow_->setTitle(kwPhraseOf(this, "ky_bt_allow_access"));
  btnAllow_->titleLabel()->setFont(KWTheme::boldFontOfSize(15));
  btnAllow_->setAccessibilityIdentifier(kAllowButtonID);
  // Half of the height of 36 gives a radius of 18, so the ends are fully round.
  btnAllow_->layer()->setCornerRadius(kAllowHeight / 2);
  // Stays hidden until a handler is set, since a tap would have nothing to call.
  btnAllow_->setHidden(true);
  containerView_->addSubview(btnAllow_);
  addSubview(containerView_);
}

void RZAssetPickerNoAccessView::setAllowHandler(std::function<void()> onAllow) {
  onAllow_ = std::move(onAllow);
  // Tests the member, as the parameter has been moved from by now.
  btnAllow_->setHidden(!onAllow_);
  setNeedsLayout();
}

void RZAssetPickerNoAccessView::configureTheme() {
  const auto& theme = *kwAppThemeOf(this);
  const auto& common = *theme.common();
  setBackgroundColor(common.bgColor());
  imgView_->setImage(theme.assetEdit()->imgNoAccess());
  lblTitle_->setTextColor(common.primaryTextColor());
  lblSubTitle_->setTextColor(common.primaryLighterTextColor());
  btnAllow_->setBackgroundColor(common.colorBtnBg());
  btnAllow_->setTitleColor(common.colorBtnTitle());
  // The themes' pictures may differ in size, which moves everything below them.
  setNeedsLayout();
}

// For a view 375 wide the labels may take 345. If the title needs 200 and the subtitle 280, both
// get 280, the container is 310 wide and its x is 32.5.
void RZAssetPickerNoAccessView::layoutSubviews() {
  View::layoutSubviews();
  const auto b = bounds();
  // The container is as wide as its labels need, within the view.
  const double maxLabelW = std::max(0.0, b.width() - 2 * kSideInset);
  const auto titleFit = lblTitle_->sizeThatFits({maxLabelW, b.height()});
  const auto subFit = lblSubTitle_->sizeThatFits({maxLabelW, b.height()});
  const double labelW = std::min(maxLabelW, std::max(titleFit.width, subFit.width));
  const double containerW = labelW + 2 * kSideInset;
  // Without a picture the size is zero, and the title still starts at its gap of 22.
  const auto imageSize = imgView_->image() ? imgView_->image()->size() : platform::ui::Size{0, 0};
  // The heights are measured again at the final shared width, which is the width the text really
  // wraps at.
  const double titleH = lblTitle_->sizeThatFits({labelW, b.height()}).height;
  const double subH = lblSubTitle_->sizeThatFits({labelW, b.height()}).height;
  imgView_->setFrame({(containerW - imageSize.width) / 2, 0, imageSize.width, imageSize.height});
  lblTitle_->setFrame({kSideInset, imageSize.height + kTitleGap, labelW, titleH});
  lblSubTitle_->setFrame({kSideInset, lblTitle_->frame().maxY() + kSubTitleGap, labelW, subH});
  double containerH = lblSubTitle_->frame().maxY();
  if (!btnAllow_->isHidden()) {
    // A text 80 wide gives a button of 80 + 2 * 20 = 120, never wider than the labels.
    const double allowW = std::min(
        labelW, btnAllow_->titleLabel()->sizeThatFits({labelW, kAllowHeight}).width + 2 * kAllowPadding);
    btnAllow_->setFrame({(containerW - allowW) / 2, containerH + kAllowGap, allowW, kAllowHeight});
    containerH = btnAllow_->frame().maxY();
  }
  // Comes last, because the height is known only once the button has or has not been added. A
  // container 300 high in a view of 600 starts at 150.
  containerView_->setFrame(
      {(b.width() - containerW) / 2, (b.height() - containerH) / 2, containerW, containerH});
}

}  // namespace tolvan
