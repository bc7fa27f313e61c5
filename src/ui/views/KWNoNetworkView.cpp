#include "ui/views/KWNoNetworkView.h"

#include "platform/net/Reachability.h"
#include "platform/ui/Button.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemeRoundActionButton.h"
#include "util/KWLog.h"

namespace tolvan {

using platform::ui::anchors;
using platform::ui::ConstraintMaker;

KWNoNetworkView::KWNoNetworkView() {
  icon_ = std::make_shared<platform::ui::ImageView>(
      platform::ui::ImageAssets::shared().named("topup_nav_ic_cautious"));
  addSubview(icon_);
  noNetwork_ = std::make_shared<platform::ui::Label>();
  noNetwork_->setNumberOfLines(1);
  noNetwork_->setTextAlignment(platform::ui::TextAlignment::Center);
  noNetwork_->setFont(KWTheme::fontOfSize(15));
  const auto language = kwLanguageOf(this);
  noNetwork_->setText(language->localizedPhrase("hud_process_request_error"));
  addSubview(noNetwork_);
  refreshButton_ = platform::ui::Button::make(platform::ui::ButtonType::Custom);
  refreshButton_->setTitle(language->localizedPhrase("ky_label_spin_refresh"),
                           platform::ui::ControlStateNormal);
  addSubview(refreshButton_);
}

std::shared_ptr<KWNoNetworkView> KWNoNetworkView::create(const platform::ui::Rect& frame) {
  auto view = std::make_shared<KWNoNetworkView>();
  view->setFrame(frame);
  std::weak_ptr<KWNoNetworkView> weak = view;
  view->lifetime_.add(view->refreshButton_->addAction(platform::ui::ControlEventTouchUpInside,
                                                      [weak](platform::ui::Control&) {
                                                        if (auto self = weak.lock()) self->didTapRefresh();
                                                      }));
  if (auto reachability = platform::net::Reachability::shared()) {
    view->lifetime_.add(reachability->observe([weak](platform::net::NetworkStatus) {
      if (auto self = weak.lock()) self->updateText();
    }));
  }
  view->updateText();
  view->padding1_ = std::make_shared<View>();
  view->padding2_ = std::make_shared<View>();
  view->addSubview(view->padding1_);
  view->addSubview(view->padding2_);
  kwRegisterThemeable(view.get(), view);
  view->configureTheme();
  view->makeConstraints();
  return view;
}

void KWNoNetworkView::makeConstraints() {
  padding1_->makeConstraints([&](ConstraintMaker& make) {
    make.top().equalTo(anchors(this).top());
    make.leading().trailing().equalTo(this);
  });
  icon_->makeConstraints([&](ConstraintMaker& make) {
    make.top().equalTo(anchors(padding1_).bottom());
    make.centerX().equalTo(anchors(this).centerX());
  });
  noNetwork_->makeConstraints([&](ConstraintMaker& make) {
    make.top().equalTo(anchors(icon_).bottom()).offset(kLabelGap);
    make.centerX().equalTo(anchors(this).centerX());
    make.leading().equalTo(anchors(this).leading()).offset(kSideInset);
    make.trailing().equalTo(anchors(this).trailing()).offset(-kSideInset);
  });
  refreshButton_->makeConstraints([&](ConstraintMaker& make) {
    make.top().equalTo(anchors(noNetwork_).bottom()).offset(kButtonGap);
    make.height().equalTo(KWThemeRoundActionButton::actionButtonHeight());
    make.leading().equalTo(anchors(noNetwork_).leading());
    make.trailing().equalTo(anchors(noNetwork_).trailing());
  });
  padding2_->makeConstraints([&](ConstraintMaker& make) {
    make.top().equalTo(anchors(refreshButton_).bottom());
    make.bottom().equalTo(anchors(this).bottom());
    make.leading().trailing().equalTo(this);
    make.height().equalTo(anchors(padding1_).height());
  });
}

void KWNoNetworkView::configureTheme() {
  const auto& common = *kwAppThemeOf(this)->common();
  setBackgroundColor(common.bgColor());
  noNetwork_->setTextColor(common.primaryTextColor());
  KWThemeRoundActionButton::themeActionButton(*refreshButton_, common.separatorColor(),
                                              common.primaryTextColor(), KWTheme::pixel(),
                                              common.colorBtnHighlighted());
}

void KWNoNetworkView::updateText() {
  auto reachability = platform::net::Reachability::shared();
  const bool reachable = reachability && reachability->isReachable();
  noNetwork_->setText(kwPhraseOf(this, reachable ? "ky_nonetwork_timeout" : "hud_process_request_error"));
  setNeedsLayout();
}

void KWNoNetworkView::didTapRefresh() {
  KWLog::KWLogInfoSelf(KWLogSource::instance("KWNoNetworkView", this), "didTapRefresh:", KWLogLevelInfo,
                       std::string_view{});
  if (auto d = delegate_.lock()) d->networkViewDidTapDone(*this);
}

}  // namespace tolvan
