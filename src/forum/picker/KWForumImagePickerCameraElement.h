#pragma once
// The camera cell at the start of the picker's grid: a tinted camera icon
// centred on the theme's camera background. Its tap (set by the grid's data
// source) opens the camera.

#include <memory>
#include <string>

#include "forum/picker/KWForumImagePickerAssetElement.h"

namespace tolvan {

class KWTouchableOpacity;

class KWForumImagePickerCameraElement : public KWCollElement, public KWCollElementDynamicSize {
 public:
  std::string cellClassName() const override { return "KWForumImagePickerCameraElementCell"; }
  std::shared_ptr<platform::ui::CollectionViewCell> makeCell() const override;
  platform::ui::Size cellSizeWithCollectionViewSize(platform::ui::Size size,
                                                    platform::ui::CollectionViewLayout&) override {
    const double side = kwForumImagePickerCellSide(size.width);
    return {side, side};
  }
};

class KWForumImagePickerCameraElementCell : public platform::ui::CollectionViewCell, public KWThemeable {
 public:
  KWForumImagePickerCameraElementCell();
  std::string className() const override { return "KWForumImagePickerCameraElementCell"; }
  void configureTheme() override;
  void layoutSubviews() override;

  KWTouchableOpacity& thumb() const { return *thumb_; }
  platform::ui::ImageView& cameraIcon() const { return *cameraIcon_; }

 private:
  std::shared_ptr<KWTouchableOpacity> thumb_;
  std::shared_ptr<platform::ui::ImageView> cameraIcon_;
};

}  // namespace tolvan
