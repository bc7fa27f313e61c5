/*
 * Draws the row that offers to add more pictures: an icon and a text inside a container, which is
 * centred as one block. The cell only draws, and its layout depends on the content view's size and
 * on the icon and text sizes, so it can be repeated at will.
 */
#include "forum/picker/KWForumEditImagesMoreElement.h"

#include <algorithm>

#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWTheme.h"
#include "util/PhraseLookup.h"

namespace tolvan {

KWForumEditImagesMoreElementCell::KWForumEditImagesMoreElementCell(platform::ui::TableViewCellStyle style,
                                                                   const std::string& reuseIdentifier)
    : RZElementCell(style, reuseIdentifier),
      container_(std::make_shared<platform::ui::View>()),
      icon_(std::make_shared<platform::ui::ImageView>(
          platform::ui::ImageAssets::shared().named("previewlist_nav_ic_addimage"))),
      addMoreLbl_(std::make_shared<platform::ui::Label>()) {
  setBackgroundColor(platform::ui::Color::clear());
  contentView().setBackgroundColor(platform::ui::Color::clear());
  addMoreLbl_->setText(kwPhraseOf(this, "ky_add_more"));
  addMoreLbl_->setTextColor(platform::ui::Color::fromRGBHex(0x0D8EFF));
  addMoreLbl_->setFont(KWTheme::fontOfSize(15));
  // Keeps the container and its contents out of touch handling, so a tap on the icon or text
  // counts as a tap on the row.
  container_->setUserInteractionEnabled(false);
  contentView().addSubview(container_);
  container_->addSubview(icon_);
  container_->addSubview(addMoreLbl_);
}

// In a content view of 320 by 48, a 20 by 20 icon and a text of 80 by 18 make a block of 110 by 20
// at (105, 14), with the label at x 30 and y 1.
void KWForumEditImagesMoreElementCell::layoutSubviews() {
  RZElementCell::layoutSubviews();
  const auto b = contentView().bounds();
  const auto icon = icon_->image() ? icon_->image()->size() : platform::ui::Size{20, 20};
  const auto text = addMoreLbl_->sizeThatFits({b.width(), b.height()});
  // In a row narrower than the block the icon keeps its size and the label gives way: at width 90
  // it gets 90 - 20 - 10 = 60.
  const double w = std::min(b.width(), icon.width + 10 + text.width);
  const double h = std::max(icon.height, text.height);
  container_->setFrame({(b.width() - w) / 2, (b.height() - h) / 2, w, h});
  icon_->setFrame({0, (h - icon.height) / 2, icon.width, icon.height});
  addMoreLbl_->setFrame(
      {icon.width + 10, (h - text.height) / 2, std::max(0.0, w - icon.width - 10), text.height});
}

}  // namespace tolvan
