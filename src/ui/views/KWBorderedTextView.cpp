#include "ui/views/KWBorderedTextView.h"

#include "platform/ui/Layer.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

std::shared_ptr<KWBorderedTextView> KWBorderedTextView::create(const platform::ui::Rect& frame,
                                                               const std::string& placeholderText) {
  auto view = std::make_shared<KWBorderedTextView>(frame, placeholderText);
  view->setDelegate(std::static_pointer_cast<KWBorderedTextView>(view->shared()));
  view->configureTheme();
  kwRegisterThemeable(view.get(), view);
  return view;
}

KWBorderedTextView::KWBorderedTextView(const platform::ui::Rect& frame, const std::string& placeholderText)
    : KWPlaceholderTextView(frame, placeholderText) {
  setBackgroundColor(platform::ui::Color::clear());
  layer()->setBorderWidth(KWTheme::pixel());
  layer()->setCornerRadius(3);
  setPlaceholderFont(KWTheme::fontOfSize(13));
  setTextContainerInset({10, 10, 10, 10});
}

void KWBorderedTextView::configureTheme() {
  auto themes = kwThemesOf(this);
  if (!themes) return;
  const auto& common = *themes->app()->common();
  layer()->setBorderColor(common.separatorColor());
  setTextColor(common.primaryTextColor());
  setPlaceholderTextColor(common.placeholderColor());
}

}  // namespace tolvan
