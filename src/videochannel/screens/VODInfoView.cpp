/*
 * Shows the facts of one video and computes the height they need. update fills the labels, and
 * requiredHeightForWidth and layoutSubviews then measure the same texts with the same margins, so
 * a change to a gap in one must be made in the other. Colours come only from configureTheme.
 */
#include "videochannel/screens/VODInfoView.h"

#include <algorithm>

#include "platform/ui/Label.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "util/PhraseFormatter.h"
#include "util/PhraseLookup.h"
#include "util/ui/NumberFormatting.h"
#include "videochannel/screens/KWZeltTexts.h"

namespace tolvan {

using platform::ui::Rect;

VODInfoView::VODInfoView() {
  nameLb_ = std::make_shared<platform::ui::Label>();
  nameLb_->setFont(KWTheme::boldFontOfSize(18));
  // Zero means no limit on lines, so the title wraps and its height depends on the width.
  nameLb_->setNumberOfLines(0);
  auto small = [] {
    auto l = std::make_shared<platform::ui::Label>();
    l->setFont(KWTheme::fontOfSize(12));
    return l;
  };
  dateLb_ = small();
  durationLb_ = small();
  numViewLb_ = small();
  divider_ = std::make_shared<platform::ui::View>();
  separatorView_ = std::make_shared<platform::ui::View>();
  for (auto v : std::initializer_list<std::shared_ptr<platform::ui::View>>{
           nameLb_, dateLb_, durationLb_, divider_, numViewLb_, separatorView_})
    addSubview(v);
}

void VODInfoView::update(const KWTVPlaybackInfo& vod) {
  nameLb_->setText(vod.name);
  dateLb_->setText(kwVODDateText(vod.createTime));
  durationLb_->setText(vod.getDurationString());
  // The digits grouped as the locale groups them ("8,000 views").
  numViewLb_->setText(
      formatPhrase(kwPluralPhraseOf(this, "ky_qk_view_number", static_cast<double>(vod.viewCount)),
                   {formattedCommaDelimitedNumber(static_cast<double>(vod.viewCount))}));
  // A new title can change the number of lines, so a height taken from requiredHeightForWidth
  // before this call may no longer fit.
  setNeedsLayout();
}

void VODInfoView::configureTheme() {
  auto theme = kwAppThemeOf(this);
  setBackgroundColor(theme->common()->bgColor());
  nameLb_->setTextColor(theme->common()->primaryTextColor());
  for (auto* l : {dateLb_.get(), durationLb_.get(), numViewLb_.get()})
    l->setTextColor(theme->common()->primaryLighterTextColor());
  divider_->setBackgroundColor(theme->common()->separatorColor());
  separatorView_->setBackgroundColor(theme->common()->cellSeparatorColor());
}

double VODInfoView::factsLineHeight() const {
  // A video without a date still has its line: the three labels share one
  // height, the tallest text's, so an empty date collapses nothing.
  double h = 0;
  for (const auto* l : {dateLb_.get(), durationLb_.get(), numViewLb_.get()})
    h = std::max(h, l->intrinsicContentSize().height);
  return h;
}

double VODInfoView::requiredHeightForWidth(double width) const {
  // The 24 is the 12 point margin on both sides, and 10000 is a height bound that leaves the title
  // room to wrap.
  const double nameH = nameLb_->sizeThatFits({std::max(0.0, width - 24), 10000}).height;
  // Top margin, title, gap, facts line, bottom margin: a title of 22 and a line of 15 give 8 + 22
  // + 14 + 15 + 12 = 71.
  return 8 + nameH + 14 + factsLineHeight() + 12;
}

void VODInfoView::layoutSubviews() {
  View::layoutSubviews();
  const double w = bounds().size.width;
  const double nameW = std::max(0.0, w - 24);
  nameLb_->setFrame(Rect{12, 8, nameW, nameLb_->sizeThatFits({nameW, 10000}).height});
  const double lineY = nameLb_->frame().maxY() + 14;
  const double lineH = factsLineHeight();
  // From here the line is built left to right, each frame starting from the previous one's right
  // edge, so the order of these steps matters.
  dateLb_->setFrame(Rect{12, lineY, dateLb_->intrinsicContentSize().width, lineH});
  const auto duration = durationLb_->intrinsicContentSize();
  durationLb_->setFrame(Rect{dateLb_->frame().maxX() + 4, lineY, duration.width, lineH});
  // The divider is about as tall as a capital letter, not as the line: a font size of 12 gives
  // 8.4, and in a line of 15 it starts 3.3 down, centred.
  const double capHeight = KWTheme::fontOfSize(12).size() * 0.7;
  divider_->setFrame(
      Rect{durationLb_->frame().maxX() + 10, lineY + (lineH - capHeight) / 2, KWTheme::pixel(), capHeight});
  const double viewsX = divider_->frame().maxX() + 10;
  // The views get the rest of the line up to the right margin, or width 0 when date and duration
  // have used it up.
  numViewLb_->setFrame(Rect{viewsX, lineY, std::max(0.0, w - 12 - viewsX), lineH});
  // The hairline lies inside the 12 points of bottom margin, so it adds nothing to the required
  // height.
  separatorView_->setFrame(Rect{12, bounds().size.height - KWTheme::pixel(), nameW, KWTheme::pixel()});
}

}  // namespace tolvan
