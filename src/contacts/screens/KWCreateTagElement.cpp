/*
 * Draws the create-tag row: the cell makes its badge and caption once and places them anew on each
 * layout pass, and the element only supplies that cell.
 */
#include "contacts/screens/KWCreateTagElement.h"

#include <algorithm>

#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWTheme.h"

namespace tolvan {

KWCreateTagElementCell::KWCreateTagElementCell(platform::ui::TableViewCellStyle style,
                                               const std::string& reuseIdentifier)
    : RZElementCell(style, reuseIdentifier) {
  icon_ = std::make_shared<platform::ui::ImageView>(platform::ui::ImageAssets::shared().named("badge-add"));
  contentView().addSubview(icon_);
  title_ = std::make_shared<platform::ui::Label>();
  title_->setFont(KWTheme::fontOfSize(15));
  title_->setText(kwPhraseOf(this, "ky_tag_create"));
  title_->setTextColor(platform::ui::Color::fromRGBHex(0xeb3737));
  contentView().addSubview(title_);
}

void KWCreateTagElementCell::layoutSubviews() {
  // The base lays out first, so the content view's bounds read below are current.
  RZElementCell::layoutSubviews();
  const auto b = contentView().bounds();
  icon_->setFrame({kIconX, (b.height() - kIconSide) / 2, kIconSide, kIconSide});
  const double x = kIconX + kIconSide + kGap;
  // Keeps 20 points free on the right. In a content view 320 wide, x is 20 + 16 + 10 = 46 and the
  // caption gets 320 - 20 - 46 = 254. Below 66 points the difference turns negative, and max()
  // holds the width at 0.
  const double width = std::max(0.0, b.width() - 20 - x);
  const double height = title_->sizeThatFits({width, b.height()}).height;
  title_->setFrame({x, (b.height() - height) / 2, width, height});
}

std::shared_ptr<RZElementCell> KWCreateTagElement::makeCell(const std::string& reuseIdentifier) const {
  return RZElementCell::make<KWCreateTagElementCell>(platform::ui::TableViewCellStyle::Value1,
                                                     reuseIdentifier);
}

}  // namespace tolvan
