#include "chat/screens/KWMessageBaseCell.h"

namespace tolvan {

KWMessageBaseCell::KWMessageBaseCell(platform::ui::TableViewCellStyle style,
                                     const std::string& reuseIdentifier)
    : RZElementCell(style, reuseIdentifier) {
  setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
  setBackgroundColor(platform::ui::Color::clear());
  contentView().setBackgroundColor(platform::ui::Color::clear());
}

void KWMessageBaseCell::requireRefresh() {
  if (auto d = baseDelegate_.lock()) d->messageBaseCellRequireRefresh(*this);
}

}  // namespace tolvan
