#include "contacts/screens/KWChatsEmptyView.h"

#include <algorithm>

#include "platform/ui/Label.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

std::shared_ptr<KWChatsEmptyView> KWChatsEmptyView::create(const platform::ui::Rect& frame) {
  auto view = std::make_shared<KWChatsEmptyView>(frame);
  registerThemeable(view);
  view->configureTheme();
  return view;
}

KWChatsEmptyView::KWChatsEmptyView(const platform::ui::Rect& frame) : View(frame) {
  emptyTextlbl_ = std::make_shared<platform::ui::Label>();
  emptyTextlbl_->setFont(KWTheme::fontOfSize(15));
  emptyTextlbl_->setNumberOfLines(0);
  emptyTextlbl_->setTextAlignment(platform::ui::TextAlignment::Center);
  addSubview(emptyTextlbl_);
}

void KWChatsEmptyView::configureTheme() {
  const auto& common = *currentAppTheme()->common();
  setBackgroundColor(common.bgColor());
  emptyTextlbl_->setTextColor(common.primaryLighterTextColor());
}

void KWChatsEmptyView::layoutSubviews() {
  View::layoutSubviews();
  const auto b = bounds();
  const double width = std::max(0.0, b.width() - 2 * kSideInset);
  const auto fit = emptyTextlbl_->sizeThatFits({width, 0});
  emptyTextlbl_->setFrame({kSideInset, (b.height() - fit.height) / 2, width, fit.height});
}

}  // namespace tolvan
