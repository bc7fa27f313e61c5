/*
 * Gives a plain label row the profile screens' look: 15-point texts, 17 points of padding above
 * and below, and the theme's background when the row has no colour of its own.
 */
#include "profiles/screens/KWProfileLabelElement.h"

#include "platform/ui/Image.h"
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
  // Only the picture's width counts: a 40 by 20 icon gives 40, and a row without an icon gets 25.
  setIconSize(image.image ? image.image->size().width : 25);
}

std::shared_ptr<platform::ui::TableViewCell> KWProfileLabelElement::cellForTableView(
    platform::ui::TableView& tableView) {
  auto cell = KWLabelElement::cellForTableView(tableView);
  // The theme is read each time a cell is asked for, so a row without its own colour takes the
  // theme current at that moment. A cell of another type is returned as it came.
  if (!backgroundColor()) {
    if (auto* label = dynamic_cast<KWLabelElementCell*>(cell.get())) {
      label->setCellBackgroundColor(currentAppTheme()->common()->bgColor());
      label->configureTheme();
    }
  }
  return cell;
}

}  // namespace tolvan
