/*
 * Builds the link box from a label and a close button and lets constraints derive its height from
 * the label. Colours are read once, so a later theme change does not reach an existing box.
 */
#include "forumv2/editor/link/ForumV2LinkView.h"

#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeAssetEdit.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWCloseButton.h"

namespace tolvan {

using platform::ui::ConstraintMaker;

ForumV2LinkView::ForumV2LinkView(const platform::ui::Rect& frame) : View(frame) {
  auto theme = kwAppThemeOf(this);
  // Without a theme the border and button turn black and the label keeps its default colour.
  const auto select = theme ? theme->assetEdit()->colorSelect() : platform::ui::Color::black();
  lbl_ = std::make_shared<platform::ui::Label>();
  if (theme) lbl_->setTextColor(theme->common()->primaryTextColor());
  lbl_->setFont(KWTheme::fontOfSize(14));
  lbl_->setNumberOfLines(1);
  lbl_->setLineBreakMode(platform::ui::LineBreakMode::TruncateTail);
  closeBtn_ = std::make_shared<KWCloseButton>(platform::ui::Rect{}, select);
  addSubview(lbl_);
  addSubview(closeBtn_);
  layer()->setBorderWidth(1);
  layer()->setCornerRadius(4);
  layer()->setBorderColor(select);
  lbl_->makeConstraints([&](ConstraintMaker& make) {
    make.edges().equalTo(this).insets({kInset, kInset, kInset, kInset});
  });
  // Not tied to the bottom edge, so it adds no height. In a box 300 wide it covers 280 to 300,
  // overlapping the label's last 10 points.
  closeBtn_->makeConstraints([&](ConstraintMaker& make) {
    make.trailing().top().equalTo(this);
    make.width().height().equalTo(kCloseSize);
  });
}

}  // namespace tolvan
