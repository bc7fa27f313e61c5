/*
 * Draws and measures a row with a wrapping title and a check image. The row hands its colour, font
 * and padding to the cell, then calls updateWithTitle, which puts them to use together with the
 * text and the image. Heights come from one shared cell that uses the same titleWidth as the
 * layout, so the measured wrapping matches the drawn one.
 */
#include "ui/elements/KWRadioElement.h"

#include <algorithm>
#include <limits>

#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

using platform::ui::Label;

KWRadioElementCell::KWRadioElementCell(platform::ui::TableViewCellStyle style,
                                       const std::string& reuseIdentifier)
    : RZElementCell(style, reuseIdentifier), titleFont_(KWTheme::mediumFontOfSize(15)) {
  titleLabel_ = std::make_shared<Label>();
  titleLabel_->setTextAlignment(platform::ui::TextAlignment::Left);
  titleLabel_->setNumberOfLines(0);
  titleLabel_->setLineBreakMode(platform::ui::LineBreakMode::WordWrap);
  titleLabel_->setFont(titleFont_);
  contentView().addSubview(titleLabel_);
  radioOffImage_ = platform::ui::ImageAssets::shared().named("chat_nav_checkbox_n");
  radioOnImage_ = platform::ui::ImageAssets::shared().named("chat_nav_checkbox_p");
  radioImage_ = std::make_shared<platform::ui::ImageView>(radioOffImage_);
  contentView().addSubview(radioImage_);
  // Comes after titleLabel_ is created, because configureTheme writes the text colour to it.
  configureTheme();
}

void KWRadioElementCell::configureTheme() {
  RZElementCell::configureTheme();
  titleLabel_->setTextColor(titleColor_.value_or(kwAppThemeOf(this)->common()->primaryTextColor()));
}

void KWRadioElementCell::updateWithTitle(const std::string& title, bool checked) {
  titleLabel_->setText(title);
  // Colour and font are applied here because their setters only store them.
  titleLabel_->setTextColor(titleColor_.value_or(kwAppThemeOf(this)->common()->primaryTextColor()));
  titleLabel_->setFont(titleFont_);
  radioImage_->setImage(checked ? radioOnImage_ : radioOffImage_);
  setNeedsLayout();
  layoutIfNeeded();
}

// Gives the title the space from the left padding to 10 points past the image's left edge, but not
// less than 0. With a width of 320 and side paddings of 15, the image starts at 282 and the title
// gets 277.
double KWRadioElementCell::titleWidth(double contentWidth) const {
  const double imageLeading = contentWidth - cellContentPadding_.right - kImageSide;
  return std::max(0.0, imageLeading + 10 - cellContentPadding_.left);
}

void KWRadioElementCell::layoutSubviews() {
  RZElementCell::layoutSubviews();
  const auto b = contentView().bounds();
  const auto& p = cellContentPadding_;
  radioImage_->setFrame(
      {b.width() - p.right - kImageSide, (b.height() - kImageSide) / 2, kImageSide, kImageSide});
  titleLabel_->setFrame({p.left, p.top, titleWidth(b.width()), std::max(0.0, b.height() - p.top - p.bottom)});
}

// The one cell is created on first use and keeps its state between calls, so a caller must set
// everything it measures with.
KWRadioElementCell& KWRadioElementCell::sizingCell() {
  static const std::shared_ptr<KWRadioElementCell> cell =
      std::make_shared<KWRadioElementCell>(platform::ui::TableViewCellStyle::Default, "");
  return *cell;
}

double KWRadioElementCell::requiredHeightForWidth(double width, const std::string& title,
                                                  const platform::ui::EdgeInsets& padding,
                                                  const platform::ui::Font& titleFont) {
  auto& cell = sizingCell();
  cell.setCellContentPadding(padding);
  cell.titleLabel_->setText(title);
  cell.titleLabel_->setFont(titleFont);
  // The height is left open so the text can wrap to as many lines as it needs. A 20-point label
  // with paddings of 10 gives a row of 40.
  const double labelHeight =
      cell.titleLabel_->sizeThatFits({cell.titleWidth(width), std::numeric_limits<double>::max()}).height;
  return padding.top + labelHeight + padding.bottom;
}

KWRadioElement::KWRadioElement() : titleFont_(KWTheme::mediumFontOfSize(17)) {}

std::shared_ptr<platform::ui::TableViewCell> KWRadioElement::cellForTableView(
    platform::ui::TableView& tableView) {
  auto cell = std::static_pointer_cast<KWRadioElementCell>(RZElement::cellForTableView(tableView));
  cell->setTitleColor(titleColor_);
  cell->setTitleFont(titleFont_);
  cell->setCellContentPadding(cellContentPadding_);
  // Must follow the setters, since it reads the stored colour and font and lays the cell out with
  // the stored padding.
  cell->updateWithTitle(title_, checked_);
  if (backgroundColor_) {
    cell->contentView().setBackgroundColor(*backgroundColor_);
    cell->setBackgroundColor(*backgroundColor_);
  }
  return cell;
}

double KWRadioElement::requiredHeightForWidth(double width) {
  return KWRadioElementCell::requiredHeightForWidth(width, title_, cellContentPadding_, titleFont_);
}

}  // namespace tolvan
