/*
 * Fills the cell made by the base element with this row's texts, colours, fonts and icon, writing
 * them on each call so that nothing depends on what those labels held before.
 */
#include "ui/elements/RZLabelElement.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "ui/elements/RZElementCell.h"
#include "ui/theme/KWTheme.h"

namespace tolvan {

RZLabelElement::RZLabelElement(std::optional<std::string> title, std::optional<std::string> subTitle,
                               std::shared_ptr<platform::ui::Image> image)
    : title_(std::move(title)),
      subTitle_(std::move(subTitle)),
      icon_(std::move(image)),
      titleColor_(platform::ui::Color::fromRGBHex(0x252525)),
      subTitleColor_(platform::ui::Color::fromRGBHex(0x7e7e7e)) {
  setBorderStyle(RZElementBorderStyleBottom);
  setAccessibilityLabel(title_.value_or(""));
}

std::shared_ptr<platform::ui::TableViewCell> RZLabelElement::cellForTableView(
    platform::ui::TableView& tableView) {
  // The cast is unchecked: the base call must return an RZElementCell, or the calls below are
  // undefined behaviour.
  auto cell = std::static_pointer_cast<RZElementCell>(RZElement::cellForTableView(tableView));
  auto& title = cell->textLabel();
  title.setText(title_.value_or(""));
  title.setTextAlignment(platform::ui::TextAlignment::Left);
  title.setTextColor(titleColor_);
  title.setFont(KWTheme::mediumFontOfSize(15));
  // The detail label can be null, and the subtitle is then not shown.
  if (auto* detail = cell->detailTextLabel()) {
    detail->setText(subTitle_.value_or(""));
    detail->setTextAlignment(platform::ui::TextAlignment::Right);
    detail->setTextColor(subTitleColor_);
    detail->setFont(KWTheme::mediumFontOfSize(14));
  }
  // Passed on even when null, unlike the accessory below.
  cell->imageView().setImage(icon_);
  if (accessoryView_) cell->setAccessoryView(accessoryView_);
  return cell;
}

}  // namespace tolvan
