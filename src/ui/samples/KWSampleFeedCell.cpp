/*
 * Draws one feed row as two stacked labels and works out the row's height from the same texts.
 * setItem fills the labels and asks for a layout, sizeThatFits answers the height for a given
 * width, and layoutSubviews places the labels inside it. Both measure with the same inner width
 * and the same constants, so a change to one must be made in the other or the body is cut off or
 * leaves a gap.
 */
#include "ui/samples/KWSampleFeedCell.h"

#include <algorithm>

#include "platform/ui/Label.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

using platform::ui::Label;
using platform::ui::Rect;
using platform::ui::Size;

KWSampleFeedCell::KWSampleFeedCell(std::string reuseIdentifier)
    : TableViewCell(platform::ui::TableViewCellStyle::Default, std::move(reuseIdentifier)),
      titleLabel_(std::make_shared<Label>()),
      bodyLabel_(std::make_shared<Label>()) {
  titleLabel_->setNumberOfLines(1);
  bodyLabel_->setNumberOfLines(0);
  contentView().addSubview(titleLabel_);
  contentView().addSubview(bodyLabel_);
  configureTheme();
}

void KWSampleFeedCell::setItem(const KWSampleFeedItem& item) {
  titleLabel_->setText(item.title);
  bodyLabel_->setText(item.body);
  setNeedsLayout();
}

void KWSampleFeedCell::configureTheme() {
  const auto& common = *kwAppThemeOf(this)->common();
  titleLabel_->setFont(KWTheme::boldFontOfSize(15));
  titleLabel_->setTextColor(common.primaryTextColor());
  bodyLabel_->setFont(KWTheme::fontOfSize(13));
  bodyLabel_->setTextColor(common.primaryLighterTextColor());
}

Size KWSampleFeedCell::sizeThatFits(Size size) const {
  // A cell narrower than the two paddings (24) would give a negative width, so it is held at zero.
  const double inner = std::max(0.0, size.width - 2 * kPadding);
  const double title = titleLabel_->sizeThatFits({inner, 0}).height;
  const double body = bodyLabel_->sizeThatFits({inner, 0}).height;
  // With a title 18 high and a body 32 high this is 12 + 18 + 4 + 32 + 12 = 78.
  return {size.width, kPadding + title + kGap + body + kPadding};
}

void KWSampleFeedCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  const double inner = std::max(0.0, contentView().bounds().width() - 2 * kPadding);
  const double title = titleLabel_->sizeThatFits({inner, 0}).height;
  const double body = bodyLabel_->sizeThatFits({inner, 0}).height;
  titleLabel_->setFrame(Rect{kPadding, kPadding, inner, title});
  bodyLabel_->setFrame(Rect{kPadding, kPadding + title + kGap, inner, body});
}

void KWSampleFeedCell::prepareForReuse() {
  titleLabel_->setText("");
  bodyLabel_->setText("");
}

}  // namespace tolvan
