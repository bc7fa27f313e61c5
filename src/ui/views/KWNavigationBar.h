#pragma once
// The app's navigation bar: the platform bar with a themed one-pixel divider
// along its bottom edge, kept in front.

#include <cstdint>
#include <memory>

#include "platform/ui/NavigationBar.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class KWNavigationBar : public platform::ui::NavigationBar, public KWThemeable {
 public:
  static std::shared_ptr<KWNavigationBar> create();
  KWNavigationBar();
  std::string className() const override { return "KWNavigationBar"; }

  platform::ui::View& bottomDivider() const { return *bottomDivider_; }
  uint32_t themeType() const { return themeType_; }
  void setThemeType(uint32_t type) { themeType_ = type; }

  void configureTheme() override;
  void layoutSubviews() override;

 private:
  std::shared_ptr<platform::ui::View> bottomDivider_;
  uint32_t themeType_ = 0;
};

}  // namespace tolvan
