/*
 * Makes the thread list's loading row: the element creates the cell, and the cell adds its spinner
 * once and places it anew on each layout pass.
 */
#include "forum/screens/KWForumThreadLoadingElement.h"

#include "ui/views/KWLoadingHUDView.h"

namespace tolvan {

KWForumThreadLoadingElementCell::KWForumThreadLoadingElementCell(platform::ui::TableViewCellStyle style,
                                                                 const std::string& reuseIdentifier)
    : RZElementCell(style, reuseIdentifier), loadingHUD_(std::make_shared<KWLoadingHUDView>()) {
  contentView().addSubview(loadingHUD_);
}

void KWForumThreadLoadingElementCell::layoutSubviews() {
  RZElementCell::layoutSubviews();
  // At a width of 375 the ring starts at 175.5, and 10 + 24 leaves 10 points below it in the
  // 44-point row.
  loadingHUD_->setFrame(platform::ui::Rect{(bounds().width() - 24) / 2, 10, 24, 24});
}

std::shared_ptr<RZElementCell> KWForumThreadLoadingElement::makeCell(
    const std::string& reuseIdentifier) const {
  return RZElementCell::make<KWForumThreadLoadingElementCell>(platform::ui::TableViewCellStyle::Default,
                                                              reuseIdentifier);
}

}  // namespace tolvan
