#include "ui/theme/KWThemedSwitch.h"

#include "platform/ui/Layer.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemeSwitch.h"

namespace tolvan {

std::shared_ptr<KWThemedSwitch> KWThemedSwitch::create(const platform::ui::Rect& frame) {
  auto control = std::make_shared<KWThemedSwitch>();
  control->setFrame(frame);
  kwRegisterThemeable(control.get(), control);
  control->configureTheme();
  control->setClipsToBounds(true);
  return control;
}

void KWThemedSwitch::configureTheme() {
  const auto& colors = *kwAppThemeOf(this)->switchTheme();
  setOnTintColor(colors.colorOnTint());
  setBackgroundColor(colors.colorBG());
  setTintColor(colors.colorTint());
  // The stand-in's switch draws its off track in the off tint; the phone's
  // draws its outline in the tint colour.
  setOffTintColor(colors.colorTint());
}

void KWThemedSwitch::layoutSubviews() {
  Switch::layoutSubviews();
  layer()->setCornerRadius(frame().size.height / 2);
}

}  // namespace tolvan
