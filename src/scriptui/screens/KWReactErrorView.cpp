/*
 * Builds the view that stands in for a failed script module: make creates it and registers it for
 * theme changes, and the theme and layout calls then colour it and place its one label.
 */
#include "scriptui/screens/KWReactErrorView.h"

#include "platform/ui/Label.h"
#include "platform/ui/ParagraphStyle.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

std::shared_ptr<platform::ui::View> KWReactErrorView::make(const std::string&) {
  // The script's own message is for the log, not for the user.
  auto view = std::make_shared<KWReactErrorView>();
  // Registration takes the shared pointer, which exists only once make_shared has returned, so
  // this cannot move into the constructor.
  kwRegisterThemeable(view.get(), view);
  view->configureTheme();
  return view;
}

KWReactErrorView::KWReactErrorView() : label_(std::make_shared<platform::ui::Label>()) {
  setAccessibilityIdentifier(kAccessibilityID);
  label_->setText(kwPhraseOf(this, "ky_portal_loading_failed"));
  label_->setFont(KWTheme::fontOfSize(15));
  label_->setTextAlignment(platform::ui::TextAlignment::Center);
  label_->setNumberOfLines(0);
  addSubview(label_);
}

void KWReactErrorView::configureTheme() {
  const auto& common = *kwAppThemeOf(this)->common();
  setBackgroundColor(common.bgColor());
  label_->setTextColor(common.primaryTextColor());
}

void KWReactErrorView::layoutSubviews() {
  platform::ui::View::layoutSubviews();
  const auto b = bounds();
  // A 320 × 480 view puts the label at x 24, y 210, 272 wide and 60 high. Below 48 points of width
  // the label gets 0 instead of a negative width.
  label_->setFrame(platform::ui::Rect{24, b.size.height / 2 - 30, std::max(0.0, b.size.width - 48), 60});
}

}  // namespace tolvan
