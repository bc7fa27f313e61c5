/*
 * Builds the camera cell and keeps its colours and layout up to date. makeCell registers the cell
 * for theme changes and colours it, while layoutSubviews places the background block and the icon
 * inside it.
 */
#include "forum/picker/KWForumImagePickerCameraElement.h"

#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeAssetEdit.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWTouchableOpacity.h"

namespace tolvan {

std::shared_ptr<platform::ui::CollectionViewCell> KWForumImagePickerCameraElement::makeCell() const {
  auto cell = std::make_shared<KWForumImagePickerCameraElementCell>();
  kwRegisterThemeable(cell.get(), cell);
  // Gives the new cell its colours at once, since the constructor sets none.
  cell->configureTheme();
  return cell;
}

KWForumImagePickerCameraElementCell::KWForumImagePickerCameraElementCell()
    : thumb_(std::make_shared<KWTouchableOpacity>()),
      cameraIcon_(std::make_shared<platform::ui::ImageView>()) {
  auto icon = platform::ui::ImageAssets::shared().named("forum_ic_photo_camera");
  // Template mode makes the icon take the tint colour that configureTheme sets; the picture's own
  // colours are not drawn.
  if (icon) icon = icon->withRenderingMode(platform::ui::ImageRenderingMode::AlwaysTemplate);
  cameraIcon_->setImage(icon);
  cameraIcon_->setAccessibilityIdentifier("KWForumImagePickerCameraElementCell.camera");
  // The grid's selection takes the tap; the block only dims.
  thumb_->setUserInteractionEnabled(false);
  contentView().addSubview(thumb_);
  thumb_->addSubview(cameraIcon_);
}

void KWForumImagePickerCameraElementCell::configureTheme() {
  auto theme = kwAppThemeOf(this);
  thumb_->setBackgroundColor(theme->assetEdit()->pickerCameraBGColor());
  cameraIcon_->setTintColor(theme->assetEdit()->pickerCameraIconColor());
}

void KWForumImagePickerCameraElementCell::layoutSubviews() {
  CollectionViewCell::layoutSubviews();
  const auto area = contentView().bounds().insetBy(4, 4);
  thumb_->setFrame(area);
  const auto size = cameraIcon_->image() ? cameraIcon_->image()->size() : platform::ui::Size{32, 32};
  // The icon lies inside thumb_, so its origin leaves out the 4-point inset: a 120-point cell
  // gives a 112-point area, and a 32-point icon starts at 40.
  cameraIcon_->setFrame(
      {(area.width() - size.width) / 2, (area.height() - size.height) / 2, size.width, size.height});
}

}  // namespace tolvan
