/*
 * Builds the rows of a message list that are not messages: a loading spinner and a centred notice
 * in a rounded pill. The base cell holds one custom view and centres it, and each subclass
 * supplies that view, colours it from the theme and refines its layout. The row elements make the
 * cells and, for the notice, hand over the text and work out the height. That height is computed
 * apart from the cell's layout, so the font, the width limit and the padding must agree in both.
 */
#include "chat/screens/KWMessageAccessories.h"

#include <algorithm>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeChat.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWGeometry.h"

namespace tolvan {

using platform::ui::Label;
using platform::ui::Rect;
using platform::ui::Size;

// Takes the old view out before the pointer is replaced, otherwise it would stay in the cell with
// nothing left to remove it. Null just clears the cell.
void KWMessageAccessoryCell::setCustomView(std::shared_ptr<platform::ui::View> view) {
  if (customView_) customView_->removeFromSuperview();
  customView_ = std::move(view);
  if (customView_) contentView().addSubview(customView_);
}

void KWMessageAccessoryCell::layoutSubviews() {
  KWMessageBaseCell::layoutSubviews();
  if (!customView_) return;
  // Only the position changes here; the view keeps the size it already has, so a subclass must set
  // that size before calling this.
  const Size s = customView_->frame().size;
  customView_->setFrame(
      Rect{(bounds().width() - s.width) / 2, (bounds().height() - s.height) / 2, s.width, s.height});
}

KWMessageAccessoryCellLoading::KWMessageAccessoryCellLoading(platform::ui::TableViewCellStyle style,
                                                             const std::string& reuseIdentifier)
    : KWMessageAccessoryCell(style, reuseIdentifier),
      activityView_(std::make_shared<platform::ui::ActivityIndicatorView>()) {
  activityView_->setFrame(Rect{0, 0, 20, 20});
  activityView_->setAccessibilityIdentifier("messages.loading");
  activityView_->startAnimating();
  setCustomView(activityView_);
  // A virtual call in a constructor runs this class's version, which needs activityView_; the
  // initialiser list has already made it.
  configureTheme();
}

void KWMessageAccessoryCellLoading::configureTheme() {
  KWMessageAccessoryCell::configureTheme();
  activityView_->setColor(kwAppThemeOf(this)->common()->primaryTextColor());
}

void KWMessageAccessoryCellLoading::layoutSubviews() {
  KWMessageAccessoryCell::layoutSubviews();
  const Rect b = contentView().bounds();
  const Size s = activityView_->frame().size;
  // Centres again, this time within the content view, whose bounds can differ from the cell's.
  activityView_->setFrame(Rect{b.midX() - s.width / 2, b.midY() - s.height / 2, s.width, s.height});
  // A reused cell never shows a stopped spinner.
  activityView_->startAnimating();
}

KWMessageAccessoryCellBuddyStatus::KWMessageAccessoryCellBuddyStatus(platform::ui::TableViewCellStyle style,
                                                                     const std::string& reuseIdentifier)
    : KWMessageAccessoryCell(style, reuseIdentifier),
      pill_(std::make_shared<platform::ui::View>()),
      messageLabel_(std::make_shared<Label>()) {
  pill_->setBackgroundColor(platform::ui::Color::white(1, 0.1));
  pill_->layer()->setCornerRadius(5);
  messageLabel_->setNumberOfLines(0);
  messageLabel_->setTextAlignment(platform::ui::TextAlignment::Center);
  messageLabel_->setFont(KWTheme::fontOfSize(12));
  messageLabel_->setAccessibilityIdentifier("messages.notice");
  pill_->addSubview(messageLabel_);
  setCustomView(pill_);
  // Replaces the background set above with the theme's colour and gives the label its own.
  configureTheme();
}

void KWMessageAccessoryCellBuddyStatus::setText(std::string text) {
  text_ = std::move(text);
  messageLabel_->setText(text_);
  // New text changes the pill's size, which is worked out only in layoutSubviews.
  setNeedsLayout();
}

void KWMessageAccessoryCellBuddyStatus::configureTheme() {
  KWMessageAccessoryCell::configureTheme();
  const auto& chat = *kwAppThemeOf(this)->chat();
  pill_->setBackgroundColor(chat.colorTimestampBG());
  messageLabel_->setTextColor(chat.colorTimestamp());
}

void KWMessageAccessoryCellBuddyStatus::layoutSubviews() {
  // The text is measured first, as the pill grows from it: 10 points on each side and 5 above and
  // below. A text of 100 × 15 gives a pill of 120 × 25.
  const Size s = messageLabel_->sizeThatFits({std::min(bounds().width(), kMaxTextWidth), 0});
  pill_->setFrame(Rect{0, 0, s.width + 20, s.height + 10});
  // The base class centres the pill by its current size, so it must come after the frame set
  // above.
  KWMessageAccessoryCell::layoutSubviews();
  centerWithWidth(*pill_, s.width + 20, s.height + 10);
  // In the pill's own coordinates, so it holds wherever the pill is placed.
  messageLabel_->setFrame(Rect{10, 5, s.width, s.height});
  // Half the height gives fully round ends and has to follow the height, which grows with each
  // line of text.
  pill_->layer()->setCornerRadius(pill_->frame().height() / 2);
}

std::shared_ptr<RZElementCell> KWMessageAccessoryLoading::makeCell(const std::string& reuseIdentifier) const {
  return RZElementCell::make<KWMessageAccessoryCellLoading>(platform::ui::TableViewCellStyle::Default,
                                                            reuseIdentifier);
}

std::shared_ptr<RZElementCell> KWMessageAccessoryBuddyStatus::makeCell(
    const std::string& reuseIdentifier) const {
  return RZElementCell::make<KWMessageAccessoryCellBuddyStatus>(platform::ui::TableViewCellStyle::Default,
                                                                reuseIdentifier);
}

std::shared_ptr<platform::ui::TableViewCell> KWMessageAccessoryBuddyStatus::cellForTableView(
    platform::ui::TableView& tableView) {
  auto cell = RZElement::cellForTableView(tableView);
  // The text is set on every request, because a reused cell still carries the notice of the row it
  // showed before.
  if (auto status = std::dynamic_pointer_cast<KWMessageAccessoryCellBuddyStatus>(cell))
    status->setText(text_);
  return cell;
}

double KWMessageAccessoryBuddyStatus::requiredHeightForWidth(double width) {
  // Written as a negation so that NaN gives 0 as well as zero and negative widths.
  if (!(width > 0)) return 0;
  Label measure;
  measure.setNumberOfLines(0);
  // Must stay the font of the cell's label, or the measured lines would differ from the ones
  // drawn.
  measure.setFont(KWTheme::fontOfSize(12));
  measure.setText(text_);
  // The 20 is the pill's padding of 10 plus 10 around it: a text 15 high makes a pill of 25 in a
  // row of 35, with 5 free above and below.
  return measure.sizeThatFits({std::min(width, KWMessageAccessoryCellBuddyStatus::kMaxTextWidth), 0}).height +
         20;
}

}  // namespace tolvan
