/*
 * Builds a label row with fixed fonts, padding and icon size, and a cell that can take its
 * background from the theme. Each call to cellForTableView tells the cell whether the row has a
 * colour of its own. That flag decides whether configureTheme paints the background, both at once
 * and at later theme changes.
 */
#include "ui/elements/KWProfileLabelElement.h"

#include "platform/ui/Image.h"
#include "ui/KWScreenLooks.h"
#include "ui/elements/KWLabelElementCell.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

KWProfileLabelElement::KWProfileLabelElement(std::optional<std::string> title,
                                             std::optional<std::string> subTitle, KWElementIcon image)
    : KWLabelElement(std::move(title), std::move(subTitle), image) {
  setTitleFont(KWTheme::fontOfSize(15));
  setSubTitleFont(KWTheme::fontOfSize(15));
  auto padding = cellContentPadding();
  padding.top = 17;
  padding.bottom = 17;
  setCellContentPadding(padding);
  // Without an image the icon size is 25.
  setIconSize(image.image ? image.image->size().width : 25);
}

void KWProfileLabelElementCell::configureTheme() {
  KWLabelElementCell::configureTheme();
  if (followsThemeBackground_) contentView().setBackgroundColor(kwAppThemeOf(this)->common()->bgColor());
}

std::shared_ptr<RZElementCell> KWProfileLabelElement::makeCell(const std::string& reuseIdentifier) const {
  return RZElementCell::make<KWProfileLabelElementCell>(platform::ui::TableViewCellStyle::Value1,
                                                        reuseIdentifier);
}

std::shared_ptr<platform::ui::TableViewCell> KWProfileLabelElement::cellForTableView(
    platform::ui::TableView& tableView) {
  auto cell = KWLabelElement::cellForTableView(tableView);
  // A cell of another type skips the flag and is returned as the base gave it.
  if (auto* label = dynamic_cast<KWProfileLabelElementCell*>(cell.get()))
    label->setFollowsThemeBackground(!backgroundColor());
  return cell;
}

}  // namespace tolvan
