#include "ui/views/KWBorderedButtonFactory.h"

#include "platform/ui/Button.h"
#include "platform/ui/Layer.h"

namespace tolvan {

std::shared_ptr<platform::ui::Button> borderedButtonWithFrame(const platform::ui::Rect& frame) {
  return borderedButtonWithFrame(
      frame, platform::ui::Color::fromHex("#E72F2F").value_or(platform::ui::Color::red()));
}

std::shared_ptr<platform::ui::Button> borderedButtonWithFrame(const platform::ui::Rect& frame,
                                                              const platform::ui::Color& color) {
  return borderedButtonWithFrame(frame, color, color);
}

std::shared_ptr<platform::ui::Button> borderedButtonWithFrame(const platform::ui::Rect& frame,
                                                              const platform::ui::Color& borderColor,
                                                              const platform::ui::Color& titleColor) {
  auto button = platform::ui::Button::make(platform::ui::ButtonType::Custom);
  button->setFrame(frame);
  button->layer()->setCornerRadius(3);
  button->layer()->setBorderColor(borderColor);
  button->layer()->setBorderWidth(1);
  button->setClipsToBounds(true);
  button->setTitleColor(titleColor, platform::ui::ControlStateNormal);
  return button;
}

}  // namespace tolvan
