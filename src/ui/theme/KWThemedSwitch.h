#pragma once
// A switch in the theme's colours (the switchTheme module), re-coloured on
// every theme switch; its background follows the rounded outline.

#include <memory>

#include "platform/ui/Switch.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class KWThemedSwitch : public platform::ui::Switch, public KWThemeable {
 public:
  // Registered with the theme manager, themed once, clipping on.
  static std::shared_ptr<KWThemedSwitch> create(const platform::ui::Rect& frame);
  KWThemedSwitch() = default;
  std::string className() const override { return "KWThemedSwitch"; }

  void configureTheme() override;
  void layoutSubviews() override;
};

}  // namespace tolvan
