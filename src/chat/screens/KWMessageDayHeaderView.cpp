/*
 * Shows a date as text inside a centred, rounded pill and tells how high the header must be for
 * it. setDate changes the text and requests a layout, which measures the label and sizes the pill
 * around it. requiredHeightForWidth runs that same layout on a separate shared view, so measuring
 * leaves the displayed one alone.
 */
#include "chat/screens/KWMessageDayHeaderView.h"

#include <algorithm>

#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeChat.h"
#include "ui/theme/KWThemeManager.h"
#include "util/DateFormatting.h"

namespace tolvan {

using platform::ui::Rect;
using platform::ui::Size;

std::shared_ptr<KWMessageDayHeaderView> KWMessageDayHeaderView::create(const Rect& frame) {
  auto view = std::make_shared<KWMessageDayHeaderView>(frame);
  // Registration takes the shared pointer, which does not exist yet inside the constructor; a view
  // built directly is neither registered nor coloured.
  kwRegisterThemeable(view.get(), view);
  view->configureTheme();
  return view;
}

KWMessageDayHeaderView::KWMessageDayHeaderView(const Rect& frame)
    : View(frame),
      roundContainer_(std::make_shared<platform::ui::View>()),
      lblDay_(std::make_shared<platform::ui::Label>()) {
  roundContainer_->setClipsToBounds(true);
  lblDay_->setFont(KWTheme::fontOfSize(11));
  lblDay_->setTextAlignment(platform::ui::TextAlignment::Center);
  lblDay_->setNumberOfLines(0);
  lblDay_->setAccessibilityIdentifier("messages.dayHeader");
  roundContainer_->addSubview(lblDay_);
  addSubview(roundContainer_);
  setBackgroundColor(platform::ui::Color::clear());
}

void KWMessageDayHeaderView::setDate(platform::WallTime date) {
  date_ = date;
  lblDay_->setText(formattedDateTimeForMessageHeaderView(date));
  setNeedsLayout();
}

void KWMessageDayHeaderView::configureTheme() {
  const auto& chat = *kwAppThemeOf(this)->chat();
  roundContainer_->setBackgroundColor(chat.colorTimestampBG());
  lblDay_->setTextColor(chat.colorTimestamp());
}

void KWMessageDayHeaderView::layoutSubviews() {
  View::layoutSubviews();
  const auto in = labelInset();
  // The clamp keeps a very narrow view from asking for a negative width: 10 - 7 - 7 would be -4.
  const Size s = lblDay_->sizeThatFits({std::max(0.0, bounds().width() - in.left - in.right), 0});
  lblDay_->setFrame(Rect{in.left, in.top, s.width, s.height});
  const double w = s.width + in.left + in.right, h = s.height + in.top + in.bottom;
  // A label of 60 × 14 gives a pill of 74 × 20. In a view of 320 × 56 it sits at x 123 and y 18,
  // with a corner radius of 10.
  roundContainer_->setFrame(Rect{(bounds().width() - w) / 2, (bounds().height() - h) / 2, w, h});
  roundContainer_->layer()->setCornerRadius(h / 2);
}

double KWMessageDayHeaderView::requiredHeightForWidth(double width) {
  // Made without create, since colours do not affect the size.
  static const auto sizing = std::make_shared<KWMessageDayHeaderView>();
  sizing->setFrame(Rect{0, 0, std::max(0.0, width), 0});
  if (date_) sizing->setDate(*date_);
  // Called directly because the pill's frame is needed at once. The view is 0 high, which shifts
  // only the pill's position; a pill 20 high gives 56.
  sizing->layoutSubviews();
  return sizing->roundContainer_->frame().height() + 36;
}

}  // namespace tolvan
