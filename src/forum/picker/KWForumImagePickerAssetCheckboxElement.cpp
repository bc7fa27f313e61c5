/*
 * Binds a grid cell to one asset and draws its check box. The cell does not decide what is
 * selected: each setElement asks the element's isSelected callback and keeps the answer only for
 * display, so a changed selection shows after the next setElement. The thumbnail arrives
 * separately, through a callback that checks the asset's identifier.
 */
#include "forum/picker/KWForumImagePickerAssetCheckboxElement.h"

#include "media/model/KWAsset.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

std::shared_ptr<platform::ui::CollectionViewCell> KWForumImagePickerAssetCheckboxElement::makeCell() const {
  auto cell = std::make_shared<KWForumImagePickerAssetCheckboxElementCell>();
  // Registration needs a shared_ptr to the cell, which the constructor cannot supply. The direct
  // configureTheme call gives the new cell its first border colour.
  kwRegisterThemeable(cell.get(), cell);
  cell->configureTheme();
  return cell;
}

KWForumImagePickerAssetCheckboxElementCell::KWForumImagePickerAssetCheckboxElementCell()
    : assetThumb_(std::make_shared<platform::ui::ImageView>()),
      imgViewSelection_(std::make_shared<platform::ui::ImageView>()),
      imgSelected_(platform::ui::ImageAssets::shared().named("chat_nav_checkbox_p")),
      imgUnselected_(platform::ui::ImageAssets::shared().named("chat_nav_checkbox_normal")) {
  assetThumb_->setClipsToBounds(true);
  assetThumb_->setContentMode(platform::ui::ContentMode::ScaleAspectFill);
  // One pixel of the screen: a third of a point at scale 3.
  assetThumb_->layer()->setBorderWidth(1 / platform::ui::Screen::main().scale());
  imgViewSelection_->setImage(imgUnselected_);
  contentView().addSubview(assetThumb_);
  contentView().addSubview(imgViewSelection_);
}

void KWForumImagePickerAssetCheckboxElementCell::setElement(const std::shared_ptr<KWCollElement>& element) {
  // An element of another type becomes null here, which leaves the cell blank and unticked.
  element_ = std::dynamic_pointer_cast<KWForumImagePickerAssetCheckboxElement>(element);
  // Clears a reused cell's picture first; a load that yields no image leaves this blank in place.
  assetThumb_->setImage(kwForumImagePickerBlankImage(this));
  if (element_ && element_->asset()) {
    auto weak = platform::weakSelf(this);
    element_->asset()->loadThumbnail([weak](const std::shared_ptr<platform::ui::Image>& image,
                                            const std::string& id) {
      auto self = weak.lock();
      if (!self || !self->element_ || !self->element_->asset() || self->element_->asset()->identifier() != id)
        return;
      if (image) self->assetThumb_->setImage(image);
    });
  }
  // An element without a callback counts as not selected.
  showsSelected_ = element_ && element_->isSelected() && element_->isSelected()();
  imgViewSelection_->setImage(showsSelected_ ? imgSelected_ : imgUnselected_);
}

void KWForumImagePickerAssetCheckboxElementCell::configureTheme() {
  assetThumb_->layer()->setBorderColor(kwAppThemeOf(this)->common()->separatorColor());
}

void KWForumImagePickerAssetCheckboxElementCell::layoutSubviews() {
  CollectionViewCell::layoutSubviews();
  const auto thumb = contentView().bounds().insetBy(4, 4);
  assetThumb_->setFrame(thumb);
  // Both states use the unticked image's size, so the box stays put when toggled. In a cell 100
  // wide with a box of 24, its left edge is 96 - 3 - 24 = 69.
  const auto size = imgUnselected_ ? imgUnselected_->size() : platform::ui::Size{24, 24};
  imgViewSelection_->setFrame({thumb.maxX() - 3 - size.width, thumb.minY() + 3, size.width, size.height});
}

}  // namespace tolvan
