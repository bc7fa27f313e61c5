#include "chat/screens/KWButtonPanel.h"

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWGeometry.h"

namespace tolvan {

using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::View;

std::shared_ptr<KWButtonPanel> KWButtonPanel::create(const Rect& frame,
                                                     std::vector<KWButtonPanelConfig> configs) {
  auto panel = std::make_shared<KWButtonPanel>(frame);
  panel->setConfigs(std::move(configs));
  kwRegisterThemeable(panel.get(), panel);
  return panel;
}

void KWButtonPanel::setConfigs(std::vector<KWButtonPanelConfig> configs) {
  if (configs.empty()) return;
  configs_ = std::move(configs);
  for (const auto& v : std::vector<std::shared_ptr<View>>(subviews())) v->removeFromSuperview();
  buttons_.clear();
  dividers_.clear();
  topSeparatorIsVisible_ = true;
  dividersAreVisible_ = true;
  separator_ = std::make_shared<View>();
  addSubview(separator_);
  for (size_t i = 0; i < configs_.size(); ++i) {
    auto button = buttonForConfig(configs_[i]);
    if (i > 0) {
      auto divider = std::make_shared<View>();
      divider->setHidden(!dividersAreVisible_);
      addSubview(divider);
      dividers_.push_back(std::move(divider));
    }
    addSubview(button);
    buttons_.push_back(std::move(button));
  }
  configureTheme();
  setNeedsLayout();
}

std::shared_ptr<KWButtonPanelButton> KWButtonPanel::buttonForConfig(const KWButtonPanelConfig& config) {
  auto button = std::make_shared<KWButtonPanelButton>();
  button->setKey(config.key);
  button->setTitle(config.title);
  button->setTitleColor(config.textColor.value_or(Color::fromRGBHex(0x333333)));
  button->titleLabel()->setFont(KWTheme::mediumFontOfSize(15));
  button->setCallback(config.onTap);
  button->setAccessibilityLabel(config.title);
  auto weak = platform::weakSelf(this);
  button->addTarget(weak, platform::ui::ControlEventTouchUpInside, [weak](platform::ui::Control& control) {
    auto panel = weak.lock();
    auto* b = dynamic_cast<KWButtonPanelButton*>(&control);
    if (panel && b) panel->didTapButton(*b);
  });
  return button;
}

void KWButtonPanel::didTapButton(KWButtonPanelButton& button) {
  auto keep = button.shared_from_this();
  button.setSelected(true);
  if (auto d = delegate_.lock()) d->didTapButton(button);
  // A copy: the callback may rebuild this panel's buttons.
  if (auto callback = button.callback()) callback();
}

void KWButtonPanel::setTopSeparatorIsVisible(bool visible) {
  topSeparatorIsVisible_ = visible;
  if (separator_) separator_->setHidden(!visible);
}

void KWButtonPanel::setDividersAreVisible(bool visible) {
  dividersAreVisible_ = visible;
  for (const auto& d : dividers_) d->setHidden(!visible);
}

void KWButtonPanel::layoutSubviews() {
  View::layoutSubviews();
  const double w = bounds().width();
  const double px = KWTheme::pixel();
  if (separator_) separator_->setFrame({0, 0, w, px});
  const double n = static_cast<double>(buttons_.size());
  if (n == 0) return;
  for (size_t i = 0; i < buttons_.size(); ++i) {
    buttons_[i]->setFrame({static_cast<double>(i) * w / n, 0, w / n, kButtonHeight});
    centerVertically(*buttons_[i]);
  }
  for (size_t i = 0; i < dividers_.size(); ++i) {
    dividers_[i]->setFrame({static_cast<double>(i + 1) * w / n, 0, px, kDividerHeight});
    centerVertically(*dividers_[i]);
  }
}

void KWButtonPanel::configureTheme() {
  const Color c = kwAppThemeOf(this)->common()->buttonPanelSeparatorColor();
  if (separator_) separator_->setBackgroundColor(c);
  for (const auto& d : dividers_) d->setBackgroundColor(c);
}

}  // namespace tolvan
