#include "ui/views/KWBarButtonItem.h"

#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWNavigationBarButton.h"
#include "ui/views/KWNavigationBarCustomButton.h"

namespace tolvan {

using platform::ui::Button;
using platform::ui::Color;
using platform::ui::ControlStateDisabled;
using platform::ui::ControlStateHighlighted;
using platform::ui::ControlStateNormal;

namespace {

void themeCustomButton(KWNavigationBarCustomButton& b, const KWThemeCommon& common) {
  b.setTitleColor(common.primaryTextColor(), ControlStateNormal);
  b.setTitleColor(Color::whiteColor(), ControlStateHighlighted);
  b.setBackgroundColorForState(Color::clear(), ControlStateNormal);
  b.setBackgroundColorForState(Color::fromRGBHex(0xfa4f4f), ControlStateHighlighted);
}

void themeBarButton(KWNavigationBarButton& b, const KWThemeCommon& common) {
  b.setTitleColor(common.primaryTextColor(), ControlStateNormal);
  b.setTitleColor(common.highlightTextColor(), ControlStateHighlighted);
  b.setTitleColor(common.primaryTextColor(), ControlStateDisabled);
  b.imageView()->setTintColor(common.colorIconTint());
}

void applyTheme(Button& button) {
  auto themes = kwThemesOf(&button);
  if (!themes) return;
  const auto& common = *themes->app()->common();
  if (auto* custom = dynamic_cast<KWNavigationBarCustomButton*>(&button)) themeCustomButton(*custom, common);
  if (auto* bar = dynamic_cast<KWNavigationBarButton*>(&button)) themeBarButton(*bar, common);
}

std::shared_ptr<platform::ui::Image> asset(const char* name, bool templ) {
  auto image = platform::ui::ImageAssets::shared().named(name);
  if (image && templ) image = image->withRenderingMode(platform::ui::ImageRenderingMode::AlwaysTemplate);
  return image;
}

}  // namespace

std::shared_ptr<KWBarButtonItem> KWBarButtonItem::barButtonItem(
    std::shared_ptr<platform::ui::Image> image, std::shared_ptr<platform::ui::Image> highlightedImage,
    const std::optional<std::string>& title, std::weak_ptr<const void> target, Action action, int64_t type,
    int64_t index) {
  std::shared_ptr<Button> button;
  std::shared_ptr<KWNavigationBarCustomButton> custom;
  std::shared_ptr<KWNavigationBarButton> bar;
  if (type == 3) {
    custom = std::make_shared<KWNavigationBarCustomButton>();
    custom->setType(type);
    custom->setIndex(index);
    button = custom;
  } else {
    bar = std::make_shared<KWNavigationBarButton>();
    bar->imageView()->setContentMode(platform::ui::ContentMode::Center);
    bar->setImage(image, ControlStateNormal);
    bar->setImage(highlightedImage, ControlStateHighlighted);
    if (image && title) {
      bar->setImageEdgeInsets({0, 0, 0, 3});
      bar->setTitleEdgeInsets({0, 3, 0, 0});
    }
    bar->setType(type);
    bar->setIndex(index);
    button = bar;
  }
  button->setExclusiveTouch(true);
  button->addTarget(std::move(target), platform::ui::ControlEventTouchUpInside, std::move(action));
  button->titleLabel()->setFont(KWTheme::fontOfSize(14));
  button->setTitle(title, ControlStateNormal);
  applyTheme(*button);
  const auto fitting = button->sizeThatFits({1e9, 1e9});
  button->setBounds({0, 0, fitting.width + 12, 44});
  button->setAccessibilityLabel(title.value_or(""));
  if (auto themes = kwThemesOf(button.get())) {
    std::weak_ptr<Button> weak = button;
    auto sub = themes->didUpdateTheme().subscribeNext([weak](const rx::Unit&) {
      if (auto b = weak.lock()) applyTheme(*b);
    });
    if (bar) bar->setThemeSubscription(std::move(sub));
    if (custom) custom->setThemeSubscription(std::move(sub));
  }
  return std::make_shared<KWBarButtonItem>(button);
}

std::shared_ptr<KWBarButtonItem> KWBarButtonItem::barButtonItemTitle(const std::string& title,
                                                                     std::weak_ptr<const void> target,
                                                                     Action action, int64_t type) {
  return barButtonItem(nullptr, nullptr, title, std::move(target), std::move(action), type);
}

std::shared_ptr<KWBarButtonItem> KWBarButtonItem::barButtonItemImageMore(std::weak_ptr<const void> target,
                                                                         Action action, int64_t type) {
  auto item = barButtonItem(asset("ele_nav_ic_more", true), asset("ele_nav_ic_more", false), std::nullopt,
                            std::move(target), std::move(action), type);
  item->customView()->setAccessibilityLabel("navicon-moreoption");
  return item;
}

std::shared_ptr<KWBarButtonItem> KWBarButtonItem::backBarButtonItemTitle(
    const std::optional<std::string>& title, std::weak_ptr<const void> target, Action action, int64_t type) {
  return barButtonItem(asset("ele_nav_ic_return", true), nullptr, title, std::move(target), std::move(action),
                       type);
}

KWBarButtonItem::KWBarButtonItem(std::shared_ptr<platform::ui::View> customView)
    : BarButtonItem(std::move(customView)) {}

void KWBarButtonItem::setType(int64_t type) {
  type_ = type;
  if (auto* b = innerButton()) b->setType(type);
  if (auto* c = dynamic_cast<KWNavigationBarCustomButton*>(customView().get())) c->setType(type);
}

void KWBarButtonItem::setIndex(int64_t index) {
  index_ = index;
  if (auto* b = innerButton()) b->setIndex(index);
  if (auto* c = dynamic_cast<KWNavigationBarCustomButton*>(customView().get())) c->setIndex(index);
}

KWNavigationBarButton* KWBarButtonItem::innerButton() const {
  return dynamic_cast<KWNavigationBarButton*>(customView().get());
}

void KWBarButtonItem::updateTitle(const std::string& text) {
  if (auto* b = dynamic_cast<Button*>(customView().get())) b->titleLabel()->setText(text);
}

void KWBarButtonItem::showIndicator(bool show) {
  if (auto* b = innerButton()) b->showIndicator(show);
}

void KWBarButtonItem::showHighlight(bool highlight) {
  if (auto* c = dynamic_cast<KWNavigationBarCustomButton*>(customView().get())) {
    c->enableHighlightInNormalState(highlight);
  }
}

void KWBarButtonItem::setEnabled(bool enabled) {
  BarButtonItem::setEnabled(enabled);
  if (auto* c = dynamic_cast<platform::ui::Control*>(customView().get())) c->setEnabled(enabled);
}

}  // namespace tolvan
