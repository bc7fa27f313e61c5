/*
 * Carries a title and an icon from a list element into a table cell and places them around fixed x
 * positions. The element keeps the values; when the table wants the row, `cellForTableView` takes
 * the cell from the base class and hands both over. The cell's setters mark its layout as stale,
 * and `layoutSubviews` then works out the frames from the icon's size, the text's size and the
 * width of the accessory. Colours are set apart from this, in `configureTheme`.
 */
#include "contacts/screens/KWContactSectionElement.h"

#include <algorithm>

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

using platform::ui::Rect;

KWContactSectionCell::KWContactSectionCell(platform::ui::TableViewCellStyle style,
                                           const std::string& reuseIdentifier)
    : RZElementCell(style, reuseIdentifier) {
  sectionIconView_ = std::make_shared<platform::ui::ImageView>();
  contentView().addSubview(sectionIconView_);
  sectionLabel_ = std::make_shared<platform::ui::Label>();
  sectionLabel_->setFont(KWTheme::fontOfSize(15));
  sectionLabel_->setLineBreakMode(platform::ui::LineBreakMode::TruncateTail);
  contentView().addSubview(sectionLabel_);
  setAccessoryType(1);
  // Comes last because it colours the label made above. The qualified name states what a
  // constructor does anyway: no override of a derived class is reached from here.
  KWContactSectionCell::configureTheme();
}

void KWContactSectionCell::setSectionTitle(std::string title) {
  sectionTitle_ = std::move(title);
  sectionLabel_->setText(sectionTitle_);
  setAccessibilityLabel(sectionTitle_);
  // The label's width is measured from its text, so a new title needs a new layout.
  setNeedsLayout();
}

void KWContactSectionCell::setSectionIcon(std::shared_ptr<platform::ui::Image> icon) {
  sectionIcon_ = std::move(icon);
  sectionIconView_->setImage(sectionIcon_);
  setNeedsLayout();
}

void KWContactSectionCell::configureTheme() {
  RZElementCell::configureTheme();
  sectionLabel_->setTextColor(kwAppThemeOf(this)->common()->primaryTextColor());
}

void KWContactSectionCell::layoutSubviews() {
  RZElementCell::layoutSubviews();
  const Rect b = contentView().bounds();
  // Without an icon the size is zero: the image view shrinks to a point on the centre line and the
  // title keeps its place.
  const auto iconSize = sectionIcon_ ? sectionIcon_->size() : platform::ui::Size{};
  sectionIconView_->setFrame({kIconCenterX - iconSize.width / 2, (b.height() - iconSize.height) / 2,
                              iconSize.width, iconSize.height});
  // An accessory takes its width plus 10 points, otherwise 15 stay free. In content 375 wide
  // without an accessory, the title may be 375 - 69.5 - 15 = 290.5 wide.
  const double trailing = cellAccessoryWidth() > 0 ? 10 + cellAccessoryWidth() : 15;
  const auto fit = sectionLabel_->sizeThatFits(b.size);
  // A row narrower than the title's start would give a negative width, hence the zero.
  const double width = std::max(0.0, std::min(fit.width, b.width() - kLabelX - trailing));
  sectionLabel_->setFrame({kLabelX, (b.height() - fit.height) / 2, width, fit.height});
  // One device pixel, from under the title to the right edge.
  const double t = 1.0 / std::max(1.0, platform::ui::Screen::main().scale());
  // Measured on the cell and not on its content view, so the line also runs below the accessory.
  const double lineWidth = std::max(0.0, bounds().width() - kLabelX);
  topSeperator().setFrame({kLabelX, 0, lineWidth, t});
  bottomSeperator().setFrame({kLabelX, b.height() - t, lineWidth, t});
}

std::shared_ptr<KWContactSectionElement> KWContactSectionElement::create(
    std::string title, std::shared_ptr<platform::ui::Image> icon) {
  auto e = std::make_shared<KWContactSectionElement>();
  e->setSectionTitle(std::move(title));
  e->setSectionIcon(std::move(icon));
  return e;
}

std::shared_ptr<RZElementCell> KWContactSectionElement::makeCell(const std::string& reuseIdentifier) const {
  return RZElementCell::make<KWContactSectionCell>(platform::ui::TableViewCellStyle::Value1, reuseIdentifier);
}

std::shared_ptr<platform::ui::TableViewCell> KWContactSectionElement::cellForTableView(
    platform::ui::TableView& tableView) {
  auto cell = RZElement::cellForTableView(tableView);
  // A cell of another class is returned as the base class made it. In a matching one both values
  // are replaced, even by a null icon or an empty title, so nothing of its former row remains.
  if (auto* section = dynamic_cast<KWContactSectionCell*>(cell.get())) {
    section->setSectionIcon(sectionIcon_);
    section->setSectionTitle(sectionTitle_);
  }
  return cell;
}

}  // namespace tolvan
