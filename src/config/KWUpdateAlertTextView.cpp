/*
 * Stacks a title over a read-only change log in a view of explicit width, and sizes the log to its
 * text up to a cap. The setters for title, log and width each store the value, hand it to the
 * subview it affects and end in configureConstraints(). That call has to come last, because the
 * log's height goes in as a measured constant and is stale as soon as text or width changes.
 */
#include "config/KWUpdateAlertTextView.h"

#include <algorithm>

#include "platform/ui/AttributedString.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"
#include "ui/theme/KWTheme.h"

namespace tolvan {

using platform::ui::anchors;
using platform::ui::Color;
using platform::ui::ConstraintMaker;

KWUpdateAlertTextView::KWUpdateAlertTextView()
    : titleLabel_(std::make_shared<platform::ui::Label>()),
      changelogTextView_(std::make_shared<platform::ui::TextView>()) {
  titleLabel_->setFont(KWTheme::mediumFontOfSize(17));
  titleLabel_->setTextColor(Color::fromRGBHex(0x0D0D0D));
  titleLabel_->setLineBreakMode(platform::ui::LineBreakMode::WordWrap);
  titleLabel_->setNumberOfLines(0);
  titleLabel_->setBackgroundColor(Color::clear());
  changelogTextView_->setEditable(false);
  changelogTextView_->setBackgroundColor(Color::clear());
  changelogTextView_->setAttributedText(platform::ui::AttributedString("", changelogAttribs()));
  // Both subviews join the view before configureConstraints(), whose constraints tie them to this
  // view and to each other.
  addSubview(titleLabel_);
  addSubview(changelogTextView_);
  configureConstraints();
}

platform::ui::TextAttributes KWUpdateAlertTextView::changelogAttribs() {
  platform::ui::TextAttributes attributes;
  platform::ui::ParagraphStyle style;
  style.headIndent = 14;
  attributes.paragraphStyle = style;
  attributes.font = KWTheme::fontOfSize(14);
  attributes.foregroundColor = Color::fromRGBHex(0x333333);
  return attributes;
}

void KWUpdateAlertTextView::setTitle(std::string title) {
  title_ = std::move(title);
  titleLabel_->setText(title_);
  // The wrapping width must match the one the constraints leave: at the default 288 that is 288 -
  // 2 * 20 = 248 points.
  titleLabel_->setPreferredMaxLayoutWidth(desiredWidth_ - 2 * kMargin);
  configureConstraints();
}

void KWUpdateAlertTextView::setChangelog(std::string changelog) {
  changelog_ = std::move(changelog);
  changelogTextView_->setAttributedText(platform::ui::AttributedString(changelog_, changelogAttribs()));
  configureConstraints();
}

void KWUpdateAlertTextView::setDesiredWidth(double width) {
  desiredWidth_ = width;
  titleLabel_->setPreferredMaxLayoutWidth(desiredWidth_ - 2 * kMargin);
  configureConstraints();
}

void KWUpdateAlertTextView::configureConstraints() {
  // A width below 40 would turn negative once both margins are taken off, so it is measured as 0.
  const double textWidth = std::max(0.0, desiredWidth_ - 2 * kMargin);
  // The huge height leaves the measurement practically unbounded, so the result is what the whole
  // text needs: 90 points stay 90, while 320 are cut to 200 below.
  const double needed = changelogTextView_->sizeThatFits({textWidth, 1e6}).height;
  const double height = std::min(needed, kMaxChangelogHeight);
  // Old constraints go first: a width or height equality left from an earlier call would
  // contradict the new constant.
  removeConstraints(constraints());
  titleLabel_->removeConstraints(titleLabel_->constraints());
  changelogTextView_->removeConstraints(changelogTextView_->constraints());
  makeConstraints([&](ConstraintMaker& make) { make.width().equalTo(desiredWidth_); });
  View* self = this;
  titleLabel_->makeConstraints([&](ConstraintMaker& make) {
    make.top().equalTo(anchors(self).top()).offset(kMargin);
    make.leading().equalTo(anchors(self).leading()).offset(kMargin);
    make.trailing().equalTo(anchors(self).trailing()).offset(-kMargin);
  });
  View* title = titleLabel_.get();
  changelogTextView_->makeConstraints([&](ConstraintMaker& make) {
    make.leading().equalTo(anchors(self).leading()).offset(kMargin);
    make.trailing().equalTo(anchors(self).trailing()).offset(-kMargin);
    make.top().equalTo(anchors(title).bottom()).offset(kMargin);
    // Pinning the bottom as well closes the chain from top to bottom, so the view's own height
    // follows as 20 + title + 20 + log + 20.
    make.bottom().equalTo(anchors(self).bottom()).offset(-kMargin);
    make.height().equalTo(height);
  });
}

}  // namespace tolvan
