/*
 * Builds and fills the table cell for a pinned thread. The row element makes the cell, then passes
 * its stored sticky to updateWithSticky each time the table asks for a cell, and the new texts
 * mark the cell for layout. Layout sizes the badge first and gives the title the width that is
 * left. The theme sets the background and title colours, while the badge keeps its own red.
 */
#include "forum/screens/KWForumStickyElement.h"

#include <algorithm>

#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWPaddingLabel.h"

namespace tolvan {

using platform::ui::Rect;

namespace {
const platform::ui::Color kStickyRed = platform::ui::Color::rgb255(0xeb, 0x37, 0x37);
}

KWForumStickyElementCell::KWForumStickyElementCell(platform::ui::TableViewCellStyle style,
                                                   const std::string& reuseIdentifier)
    : RZElementCell(style, reuseIdentifier),
      leadTitle_(std::make_shared<KWPaddingLabel>(platform::ui::EdgeInsets{2, 3, 2, 3})),
      title_(std::make_shared<platform::ui::Label>()) {
  leadTitle_->setFont(KWTheme::fontOfSize(11));
  leadTitle_->setTextColor(kStickyRed);
  leadTitle_->layer()->setBorderColor(kStickyRed);
  // Border width is counted in device pixels, so the outline stays two pixels thin whatever the
  // screen scale.
  leadTitle_->layer()->setBorderWidth(2 * KWTheme::pixel());
  leadTitle_->layer()->setCornerRadius(2);
  title_->setFont(KWTheme::fontOfSize(16));
  title_->setNumberOfLines(1);
  contentView().addSubview(leadTitle_);
  contentView().addSubview(title_);
  // Must come after title_ is made and added, because configureTheme sets its colour.
  configureTheme();
}

void KWForumStickyElementCell::updateWithSticky(const KWForumSticky& sticky) {
  sticky_ = sticky;
  leadTitle_->setText(kwPhraseOf(this, "ky_top"));
  // A sticky without a title shows an empty label, which also clears the text of the sticky drawn
  // before.
  title_->setText(sticky.title.value_or(""));
  // Both frames depend on the texts' widths, so new texts need a new layout.
  setNeedsLayout();
}

void KWForumStickyElementCell::configureTheme() {
  RZElementCell::configureTheme();
  auto theme = kwAppThemeOf(this);
  // Without a theme the colours stay as they were.
  if (!theme) return;
  contentView().setBackgroundColor(theme->common()->bgColor());
  title_->setTextColor(theme->common()->primaryTextColor());
}

void KWForumStickyElementCell::layoutSubviews() {
  RZElementCell::layoutSubviews();
  const Rect b = contentView().bounds();
  const auto badge = leadTitle_->intrinsicContentSize();
  // The badge keeps its natural height unless the row is lower; then it is cut to the row so that
  // its centred y does not go negative.
  const double badgeH = std::min(b.height(), badge.height);
  leadTitle_->setFrame(Rect{12, (b.height() - badgeH) / 2, badge.width, badgeH});
  const double x = leadTitle_->frame().maxX() + 12;
  const auto size = title_->sizeThatFits({1e6, b.height()});
  // The title gets its natural width, cut to end 12 points before the right edge. In a 375-point
  // row with a 30-point badge, x is 12 + 30 + 12 = 54, so a 400-point title is cut to 375 - 12 -
  // 54 = 309. The max with 0 keeps a very narrow row from giving a negative width.
  const double w = std::max(0.0, std::min(size.width, b.width() - 12 - x));
  const double h = std::min(b.height(), size.height);
  title_->setFrame(Rect{x, (b.height() - h) / 2, w, h});
}

std::shared_ptr<RZElementCell> KWForumStickyElement::makeCell(const std::string& reuseIdentifier) const {
  return RZElementCell::make<KWForumStickyElementCell>(platform::ui::TableViewCellStyle::Default,
                                                       reuseIdentifier);
}

std::shared_ptr<platform::ui::TableViewCell> KWForumStickyElement::cellForTableView(
    platform::ui::TableView& tableView) {
  auto cell = RZElement::cellForTableView(tableView);
  // The sticky is written on each request, so a cell that showed another row before is
  // overwritten. A cell of another type is returned as it came.
  if (auto* own = dynamic_cast<KWForumStickyElementCell*>(cell.get())) own->updateWithSticky(sticky_);
  return cell;
}

}  // namespace tolvan
