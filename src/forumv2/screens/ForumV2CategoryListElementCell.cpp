/*
 * Builds the row's label once, in the constructor, then constrains and colours it; the text comes
 * later through lbl().
 */
#include "forumv2/screens/ForumV2CategoryListElementCell.h"

#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/Label.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

using platform::ui::anchors;
using platform::ui::ConstraintMaker;

ForumV2CategoryListElementCell::ForumV2CategoryListElementCell(platform::ui::TableViewCellStyle style,
                                                               const std::string& reuseIdentifier)
    : RZElementCell(style, reuseIdentifier), lbl_(std::make_shared<platform::ui::Label>()) {
  lbl_->setFont(KWTheme::fontOfSize(16));
  // The label joins the content view first, because the constraints relate the two.
  contentView().addSubview(lbl_);
  setupConstraints();
  configureTheme();
}

void ForumV2CategoryListElementCell::setupConstraints() {
  auto* content = &contentView();
  lbl_->makeConstraints([&](ConstraintMaker& make) {
    make.centerY().equalTo(content);
    make.leading().equalTo(anchors(content).leading()).offset(kLeading);
    // An upper limit, not an equality: a short title keeps its own width, a long one stops 15
    // points before the right edge.
    make.trailing().lessThanOrEqualTo(anchors(content).trailing()).offset(-kLeading);
  });
}

void ForumV2CategoryListElementCell::configureTheme() {
  RZElementCell::configureTheme();
  // Without a theme the label keeps the colour it has.
  if (auto theme = kwAppThemeOf(this)) lbl_->setTextColor(theme->common()->primaryTextColor());
}

}  // namespace tolvan
