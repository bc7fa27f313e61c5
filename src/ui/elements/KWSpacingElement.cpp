/*
 * Configures the spacing row and builds the shadow and loading cells, whose single added view is
 * placed in layoutSubviews from the current content bounds. The spacing row has no cell class of
 * its own, so its look is applied each time a cell is handed out.
 */
#include "ui/elements/KWSpacingElement.h"

#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"
#include "ui/views/KWLoadingHUDView.h"

namespace tolvan {

std::shared_ptr<platform::ui::TableViewCell> KWSpacingElement::cellForTableView(
    platform::ui::TableView& tableView) {
  auto cell = std::static_pointer_cast<RZElementCell>(RZElement::cellForTableView(tableView));
  // Set after the base has configured the cell, so that this value is the one that stays.
  cell->setBorderStyle(RZElementBorderStyleNone);
  if (bgColor_) cell->setBackgroundColor(*bgColor_);
  return cell;
}

KWShadowBorderElementCell::KWShadowBorderElementCell(platform::ui::TableViewCellStyle style,
                                                     const std::string& reuseIdentifier)
    : RZElementCell(style, reuseIdentifier) {
  auto image = platform::ui::ImageAssets::shared().named("bck_listItemShadow");
  // Tiling repeats the image along the strip instead of stretching it. If the image is missing,
  // the view is still created, so layout can rely on it.
  if (image) image = image->resizableWithCapInsets({}, platform::ui::ImageResizingMode::Tile);
  borderShadow_ = std::make_shared<platform::ui::ImageView>(image);
  contentView().addSubview(borderShadow_);
}

void KWShadowBorderElementCell::layoutSubviews() {
  RZElementCell::layoutSubviews();
  borderShadow_->setFrame({0, 0, contentView().bounds().width(), 3});
}

KWLoadingElementCell::KWLoadingElementCell(platform::ui::TableViewCellStyle style,
                                           const std::string& reuseIdentifier)
    : RZElementCell(style, reuseIdentifier), hud_(std::make_shared<KWLoadingHUDView>()) {
  contentView().addSubview(hud_);
}

void KWLoadingElementCell::layoutSubviews() {
  RZElementCell::layoutSubviews();
  const auto b = contentView().bounds();
  // A 35-point row gives a 25-point ring; at 10 points or less the side is 0 rather than negative.
  const double side = std::max(0.0, b.height() - 10);
  hud_->setFrame({(b.width() - side) / 2, 5, side, side});
}

}  // namespace tolvan
