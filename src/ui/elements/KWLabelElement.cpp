/*
 * Fills the label row's cell and works out the row's height from one set of stored settings. For
 * display, the base class supplies a cell of the kind makeCell builds, the row copies its settings
 * into it and then hands over text and icon in one update. For height, the settings go into a
 * KWLabelMeasure that the cell class lays out off screen, and the result is kept in measured_. A
 * setting that alters the layout has to reach both paths, or the drawn row and its measured height
 * part ways.
 */
#include "ui/elements/KWLabelElement.h"

#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "ui/elements/KWLabelElementCell.h"
#include "ui/theme/KWTheme.h"
#include "ui/views/KWCustomBadge.h"

namespace tolvan {

using platform::ui::AttributedString;

struct KWLabelElement::Measured {
  double width;
  KWLabelMeasure measure;
  double height;
};

// icon_ is declared before cellContentPadding_, so it already holds the moved image when the
// padding is chosen from it. With one 15-point title line the defaults come to 14 + 15 + 14 = 43,
// and with an icon to 10 + 25 + 10 = 45.
KWLabelElement::KWLabelElement(std::optional<std::string> title, std::optional<std::string> subTitle,
                               KWElementIcon image)
    : title_(std::move(title)),
      subTitle_(std::move(subTitle)),
      icon_(std::move(image)),
      titleFont_(KWTheme::fontOfSize(15)),
      subTitleFont_(KWTheme::fontOfSize(14)),
      cellContentPadding_(icon_.isNil() ? platform::ui::EdgeInsets{14, 15, 14, 15}
                                        : platform::ui::EdgeInsets{10, 15, 10, 15}) {
  setBorderStyle(RZElementBorderStyleBottom);
}

std::shared_ptr<RZElementCell> KWLabelElement::makeCell(const std::string& reuseIdentifier) const {
  return RZElementCell::make<KWLabelElementCell>(platform::ui::TableViewCellStyle::Value1, reuseIdentifier);
}

// An empty string still gives a value, so an empty subtitle counts as present and selects a layout
// with a subtitle; nullopt is what leaves it out.
std::optional<AttributedString> KWLabelElement::attributedStringForText(
    const std::optional<std::string>& text, std::optional<double> lineHeight) {
  if (!text) return std::nullopt;
  if (!lineHeight) return AttributedString(*text);
  platform::ui::TextAttributes attributes;
  platform::ui::ParagraphStyle style;
  style.minimumLineHeight = static_cast<float>(*lineHeight);
  attributes.paragraphStyle = style;
  return AttributedString(*text, attributes);
}

std::shared_ptr<platform::ui::TableViewCell> KWLabelElement::cellForTableView(
    platform::ui::TableView& tableView) {
  // The cast is unchecked: a derived row that overrides makeCell must still return a
  // KWLabelElementCell or a class derived from it.
  auto cell = std::static_pointer_cast<KWLabelElementCell>(RZElement::cellForTableView(tableView));
  cell->setPlaceholder(placeholder_);
  cell->setCellBackgroundColor(backgroundColor_);
  cell->setIconApplyTint(iconApplyTint_);
  cell->setIconTintColor(iconTintColor_);
  cell->setIconRightPadding(iconRightPadding_);
  cell->setCornerRadius(cornerRadius_);
  cell->setTitleColor(titleColor_);
  cell->setSubTitleColor(subTitleColor_);
  cell->setTitleFont(titleFont_);
  cell->setSubTitleFont(subTitleFont_);
  cell->setTitleAlignment(titleAlignment_);
  cell->titleLabel().setNumberOfLines(titleNumberOfLines_);
  cell->subTitleLabel().setNumberOfLines(subtitleNumbeOfLines_);
  cell->setCellContentPadding(cellContentPadding_);
  cell->setIconSize(iconSize_);
  cell->setAccessoryView(cellAccessoryView());
  // This comes after the setters because it reads the fonts, alignment, placeholder and tint they
  // stored, and recolours the labels.
  cell->updateWithTitle(attributedStringForText(title_, titleLineHeight_),
                        attributedStringForText(subTitle_, subtitleLineHeight_), icon_);
  cell->redDot().setBadgeCount(showRedDot_);
  return cell;
}

double KWLabelElement::requiredHeightForWidth(double width) {
  KWLabelMeasure m;
  m.title = attributedStringForText(title_, titleLineHeight_);
  m.subTitle = attributedStringForText(subTitle_, subtitleLineHeight_);
  m.hasImage = !icon_.isNil();
  m.hasNextPage = hasNextPage();
  m.cellPadding = cellContentPadding_;
  m.iconSize = iconSize_;
  m.titleFont = titleFont_;
  m.subTitleFont = subTitleFont_;
  m.cellAccessoryType = cellAccessoryType();
  m.cellAccessoryView = cellAccessoryView();
  m.titleNumberOfLines = titleNumberOfLines_;
  m.subtitleNumberOfLines = subtitleNumbeOfLines_;
  m.redDotBadge = showRedDot_;
  m.iconRightPadding = iconRightPadding_;
  // The table asks for a row's height on every reload and again when it makes
  // the row's cell; measuring on the sizing cell lays text out, so the last
  // answer is kept for as long as nothing it depends on has changed.
  if (measured_ && measured_->width == width && measured_->measure.measuresLike(m)) return measured_->height;
  const double height = KWLabelElementCell::requiredHeightForWidth(width, m);
  // Keep the accessory's size as it is now, not the view that may be resized.
  if (m.cellAccessoryView)
    m.cellAccessoryView = std::make_shared<platform::ui::View>(m.cellAccessoryView->frame());
  // The old record is replaced as a whole, and m is moved from only after the height has been
  // computed from it.
  measured_ = std::make_shared<const Measured>(Measured{width, std::move(m), height});
  return height;
}

}  // namespace tolvan
