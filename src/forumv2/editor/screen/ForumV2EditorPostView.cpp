/*
 * Draws a quoted post as a title line over at most two lines of text. The setters store the
 * string, update the label and request a layout. requiredHeight and layoutSubviews both measure
 * through labelHeight, so the height the owner reserves matches the frames set later, provided
 * both use the same width.
 */
#include "forumv2/editor/screen/ForumV2EditorPostView.h"

#include "platform/ui/AttributedString.h"
#include "platform/ui/Label.h"
#include "platform/ui/ParagraphStyle.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeForum.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

namespace {

constexpr double kTop = 10;
constexpr double kGap = 3;
constexpr double kBottom = 10;
constexpr double kSide = 12;
constexpr double kContentFontSize = 14;
constexpr double kContentLineHeightMultiple = 1.3;

}  // namespace

std::shared_ptr<ForumV2EditorPostView> ForumV2EditorPostView::create() {
  auto view = std::make_shared<ForumV2EditorPostView>();
  view->configureTheme();
  return view;
}

ForumV2EditorPostView::ForumV2EditorPostView()
    : titleLbl_(std::make_shared<platform::ui::Label>()),
      contentLbl_(std::make_shared<platform::ui::Label>()) {
  titleLbl_->setFont(KWTheme::fontOfSize(12));
  titleLbl_->setNumberOfLines(1);
  contentLbl_->setFont(KWTheme::fontOfSize(kContentFontSize));
  contentLbl_->setNumberOfLines(2);
  addSubview(titleLbl_);
  addSubview(contentLbl_);
}

void ForumV2EditorPostView::setTitle(std::string title) {
  title_ = std::move(title);
  titleLbl_->setText(title_);
  setNeedsLayout();
}

void ForumV2EditorPostView::setContent(std::string content) {
  content_ = std::move(content);
  if (content_.empty()) {
    // Clearing the attributed text leaves the label empty, so labelHeight counts it as 0.
    contentLbl_->setAttributedText(std::nullopt);
  } else {
    platform::ui::TextAttributes attributes;
    attributes.font = KWTheme::fontOfSize(kContentFontSize);
    // The colour is fixed in the attributes here, which is why configureTheme has to build the
    // text again.
    attributes.foregroundColor = kwAppThemeOf(this)->common()->primaryTextColor();
    platform::ui::ParagraphStyle style;
    // 14 × 1.3 = 18.2 points for each line at least.
    style.minimumLineHeight = kContentFontSize * kContentLineHeightMultiple;
    style.lineBreakMode = platform::ui::LineBreakMode::WordWrap;
    attributes.paragraphStyle = style;
    contentLbl_->setAttributedText(platform::ui::AttributedString(content_, attributes));
  }
  setNeedsLayout();
}

// The side margins come off first, so a width of 345 measures text at 345 - 24 = 321. The height
// of 1e6 is in effect no limit, which leaves the label's line count to cap the result.
double ForumV2EditorPostView::labelHeight(const platform::ui::Label& label, double width) const {
  if (label.text().empty()) return 0;
  return label.sizeThatFits({std::max(0.0, width - 2 * kSide), 1e6}).height;
}

// The gap is counted even when a label is empty, so with both empty the result is 10 + 3 + 10 =
// 23.
double ForumV2EditorPostView::requiredHeight(double width) const {
  return kTop + labelHeight(*titleLbl_, width) + kGap + labelHeight(*contentLbl_, width) + kBottom;
}

void ForumV2EditorPostView::layoutSubviews() {
  View::layoutSubviews();
  const double w = bounds().width();
  const double titleH = labelHeight(*titleLbl_, w);
  titleLbl_->setFrame({kSide, kTop, std::max(0.0, w - 2 * kSide), titleH});
  contentLbl_->setFrame(
      {kSide, kTop + titleH + kGap, std::max(0.0, w - 2 * kSide), labelHeight(*contentLbl_, w)});
}

void ForumV2EditorPostView::configureTheme() {
  const auto theme = kwAppThemeOf(this);
  titleLbl_->setTextColor(theme->forum()->postPreviewTitleColor());
  setBackgroundColor(theme->forum()->postPreviewBgColor());
  contentLbl_->setTextColor(theme->common()->primaryTextColor());
  // Runs the text through setContent again to pick up the new theme's colour. The argument is
  // passed by value, so moving it back into content_ loses nothing.
  if (!content_.empty()) setContent(content_);
}

}  // namespace tolvan
