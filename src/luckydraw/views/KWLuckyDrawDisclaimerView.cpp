/*
 * Builds a titled panel of rules whose height depends on its width alone, because the scroll area
 * has a fixed height and absorbs the length of the text. The constructor fills the labels and
 * nests the rules and end note in a content view inside the scroll view. A configured width then
 * drives the reported size, while layout works from the bounds it is actually given. The owner
 * should therefore size the panel by what it reports, or the title may wrap differently from the
 * height reckoned for it.
 */
#include "luckydraw/views/KWLuckyDrawDisclaimerView.h"

#include "platform/ui/AttributedString.h"
#include "platform/ui/Label.h"
#include "platform/ui/ParagraphStyle.h"
#include "platform/ui/ScrollView.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemePopover.h"

namespace tolvan {

KWLuckyDrawDisclaimerView::KWLuckyDrawDisclaimerView(const platform::ui::Rect& frame)
    : View(frame),
      titleLabel_(std::make_shared<platform::ui::Label>()),
      scrollView_(std::make_shared<platform::ui::ScrollView>()),
      scrollViewContent_(std::make_shared<platform::ui::View>()),
      detailLabel_(std::make_shared<platform::ui::Label>()),
      endNoteLabel_(std::make_shared<platform::ui::Label>()) {
  const auto& popover = *kwAppThemeOf(this)->popover();
  titleLabel_->setText(kwPhraseOf(this, "ky_title_general_rules_lucky_draw"));
  titleLabel_->setFont(KWTheme::mediumFontOfSize(17));
  titleLabel_->setTextColor(popover.primaryTextColor());
  titleLabel_->setTextAlignment(platform::ui::TextAlignment::Center);
  // Zero lifts the line limit, so a long translated title wraps and makes the panel higher instead
  // of being cut.
  titleLabel_->setNumberOfLines(0);
  titleLabel_->setLineBreakMode(platform::ui::LineBreakMode::WordWrap);
  scrollView_->setBackgroundColor(platform::ui::Color::clear());
  scrollView_->setAccessibilityIdentifier("KWLuckyDrawDisclaimerView.scroll");
  scrollViewContent_->setBackgroundColor(platform::ui::Color::clear());
  detailLabel_->setNumberOfLines(0);
  // The attributes carry the font, colour and indent together. They are read from the theme here,
  // once, at construction.
  detailLabel_->setAttributedText(
      platform::ui::AttributedString(kwPhraseOf(this, "ky_general_rules_lucky_draw"), detailAttribs()));
  detailLabel_->setTextColor(popover.primaryLighterTextColor());
  endNoteLabel_->setText(kwPhraseOf(this, "ky_general_rules_lucky_draw_end_note"));
  endNoteLabel_->setFont(KWTheme::italicFontOfSize(12));
  endNoteLabel_->setTextColor(popover.primaryLighterTextColor());
  endNoteLabel_->setLineBreakMode(platform::ui::LineBreakMode::WordWrap);
  endNoteLabel_->setNumberOfLines(0);
  addSubview(titleLabel_);
  addSubview(scrollView_);
  scrollView_->addSubview(scrollViewContent_);
  scrollViewContent_->addSubview(detailLabel_);
  scrollViewContent_->addSubview(endNoteLabel_);
  configureConstraints();
}

platform::ui::TextAttributes KWLuckyDrawDisclaimerView::detailAttribs() const {
  platform::ui::TextAttributes attributes;
  platform::ui::ParagraphStyle paragraph;
  // Applies to wrapped lines; the first-line indent keeps its default.
  paragraph.headIndent = kHeadIndent;
  attributes.paragraphStyle = paragraph;
  attributes.font = KWTheme::fontOfSize(14);
  attributes.foregroundColor = kwAppThemeOf(this)->popover()->primaryLighterTextColor();
  return attributes;
}

void KWLuckyDrawDisclaimerView::configureWidth(double width) {
  width_ = width;
  configureConstraints();
}

// Sets no frames itself: it marks the size and the layout as stale, and layoutSubviews does the
// placing later.
void KWLuckyDrawDisclaimerView::configureConstraints() {
  invalidateIntrinsicContentSize();
  setNeedsLayout();
}

// A title 20 points high gives 18 + 20 + 18 + 200 + 18 = 274. The 100000 is a height no title
// reaches, so just the width limits the measurement.
double KWLuckyDrawDisclaimerView::panelHeight(double width) const {
  const double title = titleLabel_->sizeThatFits({width, 100000}).height;
  return kGap + title + kGap + kScrollHeight + kGap;
}

platform::ui::Size KWLuckyDrawDisclaimerView::sizeThatFits(platform::ui::Size size) const {
  // The configured width overrides the proposed one; without it the proposal is used as it comes.
  const double width = width_.value_or(size.width);
  return {width, panelHeight(width)};
}

platform::ui::Size KWLuckyDrawDisclaimerView::intrinsicContentSize() const {
  // The title's wrapping needs a width, so until one is configured the base class answers.
  if (!width_) return View::intrinsicContentSize();
  return {*width_, panelHeight(*width_)};
}

void KWLuckyDrawDisclaimerView::layoutSubviews() {
  View::layoutSubviews();
  const double w = bounds().width();
  const double titleHeight = titleLabel_->sizeThatFits({w, 100000}).height;
  titleLabel_->setFrame({0, kGap, w, titleHeight});
  // With a title 20 high this is 18 + 20 + 18 = 56, and the area ends at 256, leaving the last gap
  // of 274.
  scrollView_->setFrame({0, titleLabel_->frame().maxY() + kGap, w, kScrollHeight});
  const double detail = detailLabel_->sizeThatFits({w, 100000}).height;
  detailLabel_->setFrame({0, 0, w, detail});
  const double note = endNoteLabel_->sizeThatFits({w, 100000}).height;
  endNoteLabel_->setFrame({0, detailLabel_->frame().maxY() + kGap, w, note});
  // The frames must be set from top to bottom, since each starts at the bottom edge of the one
  // before. The note's bottom edge becomes the scrollable height.
  scrollViewContent_->setFrame({0, 0, w, endNoteLabel_->frame().maxY()});
  scrollView_->setContentSize({w, scrollViewContent_->frame().height()});
}

}  // namespace tolvan
