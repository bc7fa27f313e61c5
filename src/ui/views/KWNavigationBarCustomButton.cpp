#include "ui/views/KWNavigationBarCustomButton.h"

#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "ui/theme/KWTheme.h"

namespace tolvan {

KWNavigationBarCustomButton::KWNavigationBarCustomButton() : Button(platform::ui::ButtonType::Custom) {
  titleLabel()->setFont(KWTheme::fontOfSize(12));
  layer()->setBorderWidth(1);
  layer()->setCornerRadius(2);
  setContentEdgeInsets({4, 8, 4, 8});
}

void KWNavigationBarCustomButton::setBackgroundColorForState(const platform::ui::Color& color,
                                                             uint32_t state) {
  backgrounds_[state] = color;
  applyState();
}

platform::ui::Color KWNavigationBarCustomButton::backgroundColorForState(uint32_t state) const {
  auto it = backgrounds_.find(state);
  if (it != backgrounds_.end()) return it->second;
  it = backgrounds_.find(platform::ui::ControlStateNormal);
  return it != backgrounds_.end() ? it->second : platform::ui::Color::clear();
}

void KWNavigationBarCustomButton::stateDidChange() {
  Button::stateDidChange();
  applyState();
}

void KWNavigationBarCustomButton::applyState() {
  if (highlightInNormal_) {
    setBackgroundColor(backgroundColorForState(platform::ui::ControlStateHighlighted));
    layer()->setBorderWidth(0);
    titleLabel()->setTextColor(titleColor(platform::ui::ControlStateHighlighted));
    layer()->setBorderColor(titleColor(platform::ui::ControlStateHighlighted));
    return;
  }
  setBackgroundColor(backgroundColorForState(state()));
  layer()->setBorderWidth(1);
  layer()->setBorderColor(titleColor(platform::ui::ControlStateNormal));
}

void KWNavigationBarCustomButton::enableHighlightInNormalState(bool enable) {
  highlightInNormal_ = enable;
  if (!enable) titleLabel()->setTextColor(currentTitleColor());
  applyState();
}

platform::ui::Size KWNavigationBarCustomButton::intrinsicContentSize() const {
  auto size = Button::intrinsicContentSize();
  return size;
}

}  // namespace tolvan
