#include "ui/views/KWNavigationBar.h"

#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

std::shared_ptr<KWNavigationBar> KWNavigationBar::create() {
  auto bar = std::make_shared<KWNavigationBar>();
  kwRegisterThemeable(bar.get(), bar);
  bar->configureTheme();
  return bar;
}

KWNavigationBar::KWNavigationBar() {
  bottomDivider_ = std::make_shared<platform::ui::View>();
  addSubview(bottomDivider_);
}

void KWNavigationBar::configureTheme() {
  auto themes = kwThemesOf(this);
  if (!themes) return;
  bottomDivider_->setBackgroundColor(themes->app()->common()->separatorColor());
}

void KWNavigationBar::layoutSubviews() {
  NavigationBar::layoutSubviews();
  const double p = KWTheme::pixel();
  const auto b = bounds();
  bottomDivider_->setFrame({0, b.height() - p, b.width(), p});
  bringSubviewToFront(bottomDivider_.get());
}

}  // namespace tolvan
