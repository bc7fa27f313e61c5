/*
 * Draws a small padded title with a one-pixel divider along the top edge. Measuring and layout use
 * the same padding, so a header given the height from sizeThatFits has room for its text.
 */
#include "live/channel/PanelHeaderView.h"

#include <algorithm>

#include "platform/ui/Label.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

std::shared_ptr<PanelHeaderView> PanelHeaderView::create() {
  auto view = std::make_shared<PanelHeaderView>();
  // Needs the owning shared pointer, so it cannot be done in the constructor.
  kwRegisterThemeable(view.get(), view);
  view->configureTheme();
  return view;
}

PanelHeaderView::PanelHeaderView()
    : titleLb_(std::make_shared<platform::ui::Label>()),
      dividerView_(std::make_shared<platform::ui::View>()) {
  titleLb_->setFont(KWTheme::fontOfSize(12));
  addSubview(titleLb_);
  addSubview(dividerView_);
}

void PanelHeaderView::setTitle(std::optional<std::string> title) {
  title_ = std::move(title);
  // No title and an empty one look the same on the label; only title_ keeps them apart.
  titleLb_->setText(title_.value_or(std::string()));
  setNeedsLayout();
}

platform::ui::Size PanelHeaderView::sizeThatFits(platform::ui::Size size) const {
  // A width smaller than the two paddings counts as zero, not as negative. The offered width is
  // returned unchanged.
  const double w = std::max(0.0, size.width - 2 * kPadding);
  return {size.width, titleLb_->sizeThatFits({w, 0}).height + 2 * kPadding};
}

void PanelHeaderView::configureTheme() {
  const auto& common = *kwAppThemeOf(this)->common();
  setBackgroundColor(common.bgColor());
  titleLb_->setTextColor(common.primaryLighterTextColor());
  dividerView_->setBackgroundColor(common.cellSeparatorColor());
}

void PanelHeaderView::layoutSubviews() {
  View::layoutSubviews();
  const auto b = bounds();
  titleLb_->setFrame({kPadding, kPadding, std::max(0.0, b.width() - 2 * kPadding),
                      std::max(0.0, b.height() - 2 * kPadding)});
  dividerView_->setFrame({0, 0, b.width(), KWTheme::pixel()});
}

}  // namespace tolvan
