/*
 * Builds a centred picture, message and refresh button, and publishes taps on the button as a
 * signal. The constructor makes and lays out the views and wires the button to a copy of the
 * subject. create() then registers the view for theme changes and colours it, so a view made
 * directly has no theme colours until configureTheme() runs. The signal completes when the view is
 * destroyed.
 */
#include "ui/screens/KWThemedErrorView.h"

#include "platform/ui/Button.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemeRoundActionButton.h"

namespace tolvan {

using platform::ui::anchors;
using platform::ui::ConstraintMaker;

KWThemedErrorView::KWThemedErrorView(const platform::ui::Rect& frame) : View(frame) {
  container_ = std::make_shared<View>();
  addSubview(container_);
  errorIcon_ = std::make_shared<platform::ui::ImageView>(
      platform::ui::ImageAssets::shared().named("error_network_error"));
  container_->addSubview(errorIcon_);
  errorMessage_ = std::make_shared<platform::ui::Label>();
  errorMessage_->setNumberOfLines(1);
  errorMessage_->setFont(KWTheme::fontOfSize(15));
  const auto language = kwLanguageOf(this);
  errorMessage_->setText(language->localizedPhrase("hud_process_request_error"));
  container_->addSubview(errorMessage_);
  refresh_ = platform::ui::Button::make(platform::ui::ButtonType::Custom);
  refresh_->setTitle(language->localizedPhrase("ky_label_spin_refresh"), platform::ui::ControlStateNormal);
  // Half the height makes both ends semicircles: 44 points high gives a radius of 22. Clipping
  // keeps the highlighted background inside that curve.
  refresh_->layer()->setCornerRadius(KWThemeRoundActionButton::actionButtonHeight() / 2);
  refresh_->setClipsToBounds(true);
  container_->addSubview(refresh_);
  configureConstraints();
  // The action keeps a copy of the subject, which sends to the same subscribers, instead of
  // capturing this. The button therefore holds no reference back to the view that owns it.
  auto subject = didTapRefresh_;
  refreshAction_ = refresh_->addAction(platform::ui::ControlEventTouchUpInside,
                                       [subject](platform::ui::Control&) { subject.sendNext(rx::Unit{}); });
}

KWThemedErrorView::~KWThemedErrorView() {
  didTapRefresh_.sendCompleted();
}

std::shared_ptr<KWThemedErrorView> KWThemedErrorView::create(const platform::ui::Rect& frame) {
  auto view = std::make_shared<KWThemedErrorView>(frame);
  // Registration takes the owning pointer, so it happens here and not in the constructor, where no
  // shared owner exists yet.
  kwRegisterThemeable(view.get(), view);
  view->configureTheme();
  return view;
}

// The container gets no height of its own: the chain from the picture's top to the button's bottom
// decides it, and the centring follows from that. Without one of the links the height would be
// undetermined.
void KWThemedErrorView::configureConstraints() {
  container_->makeConstraints([&](ConstraintMaker& make) {
    make.centerX().centerY().equalTo(this);
    make.leading().trailing().equalTo(this);
  });
  // Read once, at construction. A missing picture counts as 0 × 0, so the message then starts 20
  // points below the container's top.
  const auto iconSize = errorIcon_->image() ? errorIcon_->image()->size() : platform::ui::Size{0, 0};
  errorIcon_->makeConstraints([&](ConstraintMaker& make) {
    make.top().equalTo(container_);
    make.width().equalTo(iconSize.width);
    make.height().equalTo(iconSize.height);
    make.leading().greaterThanOrEqualTo(container_);
    make.trailing().lessThanOrEqualTo(container_);
    make.centerX().equalTo(this);
  });
  errorMessage_->makeConstraints([&](ConstraintMaker& make) {
    make.top().equalTo(anchors(errorIcon_).bottom()).offset(20);
    make.leading().greaterThanOrEqualTo(container_);
    make.trailing().lessThanOrEqualTo(container_);
    make.centerX().equalTo(this);
  });
  refresh_->makeConstraints([&](ConstraintMaker& make) {
    make.top().equalTo(anchors(errorMessage_).bottom()).offset(40);
    make.leading().equalTo(container_).offset(25);
    make.trailing().equalTo(container_).offset(-25);
    make.bottom().equalTo(container_);
    make.centerX().equalTo(this);
    make.height().equalTo(KWThemeRoundActionButton::actionButtonHeight());
  });
}

void KWThemedErrorView::configureTheme() {
  const auto& common = *kwAppThemeOf(this)->common();
  setBackgroundColor(common.bgColor());
  errorMessage_->setTextColor(common.primaryTextColor());
  KWThemeRoundActionButton::themeActionButton(*refresh_, common.separatorColor(), common.primaryTextColor(),
                                              KWTheme::pixel(), common.colorBtnHighlighted());
}

}  // namespace tolvan
