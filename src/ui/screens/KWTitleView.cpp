/*
 * Shows a title with an optional subtitle under it. The factory registers the view for theme
 * changes and applies the theme once, after which the setters store the text and updateTitles
 * pushes it to the labels and lays out at once. The subtitle label's hidden flag is the shared
 * switch: updateTitles sets it, and both layout and measuring read it to choose one line or two.
 */
#include "ui/screens/KWTitleView.h"

#include <algorithm>

#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

using platform::ui::Label;

namespace {
constexpr double kTitleViewGap = 4;
}

std::shared_ptr<KWTitleView> KWTitleView::create(const platform::ui::Rect& frame) {
  auto view = std::make_shared<KWTitleView>(frame);
  kwRegisterThemeable(view.get(), view);
  view->configureTheme();
  return view;
}

KWTitleView::KWTitleView(const platform::ui::Rect& frame)
    : View(frame), titleLabel_(std::make_shared<Label>()), subTitleLabel_(std::make_shared<Label>()) {
  titleLabel_->setTextAlignment(platform::ui::TextAlignment::Center);
  subTitleLabel_->setTextAlignment(platform::ui::TextAlignment::Center);
  subTitleLabel_->setFont(KWTheme::fontOfSize(10));
  subTitleLabel_->setHidden(true);
  addSubview(titleLabel_);
  addSubview(subTitleLabel_);
}

double KWTitleView::maxTitleWidth() {
  return 0.7 * platform::ui::Screen::main().bounds().width();
}

void KWTitleView::configureTheme() {
  subTitleLabel_->setTextColor(kwAppThemeOf(this)->common()->primaryTextColor());
  const auto attributes = KWTheme::navigationBarTitleTextAttributes();
  if (attributes.font) titleLabel_->setFont(*attributes.font);
  if (attributes.foregroundColor) titleLabel_->setTextColor(*attributes.foregroundColor);
}

void KWTitleView::setTitle(std::optional<std::string> title) {
  if (title == title_) return;
  title_ = std::move(title);
  updateTitles();
}

void KWTitleView::setSubTitle(std::optional<std::string> subTitle) {
  // There is no equality check here, unlike in setTitle, so setting the same subtitle again still
  // costs a layout pass.
  subTitle_ = std::move(subTitle);
  subTitleLabel_->setText(subTitle_.value_or(""));
  updateTitles();
}

void KWTitleView::setSubtitleColor(const platform::ui::Color& color) {
  subTitleLabel_->setTextColor(color);
}

void KWTitleView::updateTitles() {
  titleLabel_->setText(title_.value_or(""));
  // A missing and an empty subtitle both hide the label, which gives the title the whole height.
  subTitleLabel_->setHidden(!subTitle_ || subTitle_->empty());
  setNeedsLayout();
  layoutIfNeeded();
}

void KWTitleView::layoutSubviews() {
  View::layoutSubviews();
  ++layoutPasses_;
  const auto b = bounds();
  if (subTitleLabel_->isHidden()) {
    // The title label is centre-aligned, so filling the bounds keeps a lone title in the middle.
    titleLabel_->setFrame(b);
    return;
  }
  const auto t = titleLabel_->sizeThatFits({b.width(), 0});
  const auto s = subTitleLabel_->sizeThatFits({b.width(), 0});
  // Clamping keeps the x below from going negative: in 200 of width a 120 wide title starts at 40,
  // and a 260 wide one is cut to 200 and starts at 0.
  const double tw = std::min(t.width, b.width());
  const double sw = std::min(s.width, b.width());
  titleLabel_->setFrame({(b.width() - tw) / 2, 0, tw, t.height});
  // The subtitle takes what height is left: 44 in all with a 20 high title puts it at 24 with
  // height 20. The max stops a short view from giving a negative height.
  subTitleLabel_->setFrame({(b.width() - sw) / 2, t.height + kTitleViewGap, sw,
                            std::max(0.0, b.height() - t.height - kTitleViewGap)});
}

platform::ui::Size KWTitleView::sizeThatFits(platform::ui::Size size) const {
  const auto t = titleLabel_->sizeThatFits({size.width, 0});
  if (subTitleLabel_->isHidden()) return t;
  const auto s = subTitleLabel_->sizeThatFits({size.width, 0});
  return {std::max(t.width, s.width), t.height + kTitleViewGap + s.height};
}

}  // namespace tolvan
