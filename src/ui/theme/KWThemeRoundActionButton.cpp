#include "ui/theme/KWThemeRoundActionButton.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeValues.h"

namespace tolvan {

void KWThemeRoundActionButton::themeActionButton(
    platform::ui::Button& button, const platform::ui::Color& borderColor,
    const platform::ui::Color& textColor, double borderWidth,
    const std::optional<platform::ui::Color>& highlightedBackgroudColor) {
  button.titleLabel()->setFont(KWTheme::fontOfSize(15));
  button.setTitleColor(textColor, platform::ui::ControlStateNormal);
  button.setBackgroundColor(platform::ui::Color::clear());
  button.layer()->setBorderColor(borderColor);
  button.layer()->setBorderWidth(borderWidth);
  button.layer()->setCornerRadius(actionButtonHeight() / 2);
  button.setClipsToBounds(true);
  if (highlightedBackgroudColor) {
    button.setBackgroundImage(KWTheme::imageForColor(*highlightedBackgroudColor),
                              platform::ui::ControlStateHighlighted);
  }
}

void KWThemeRoundActionButton::themeActionButton(platform::ui::Button& button) {
  const auto red = hexColor(0xe72f2f);
  themeActionButton(button, red, red, 2 * KWTheme::pixel(), std::nullopt);
}

}  // namespace tolvan
