#pragma once
// One asset of the plain picker's grid (numbered selection) and its cell:
// the thumbnail in a frame that gets a border and a 1-based number badge
// while the asset is chosen, and for a video a strip with its length
// ("1:00", "62:05": minutes are not wrapped into hours). Three cells fill a
// row: side floor((grid width − 8) ÷ 3).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/Forward.h"
#include "ui/elements/KWCollElement.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class KWAsset;

// floor((width − 8) ÷ 3): the side of every cell of the picker's grid.
double kwForumImagePickerCellSide(double gridWidth);
// `seconds` rounded up to whole seconds as "m:ss".
std::string kwForumImagePickerDurationText(double seconds);
// A 100 × 100 point picture at the screen's scale in the table gap colour of
// the theme `cell` is drawn with.
std::shared_ptr<platform::ui::Image> kwForumImagePickerBlankImage(const platform::ui::View* cell);

// What both pickers' grid rows share: the asset, and a square cell whose
// side is kwForumImagePickerCellSide of the grid's width.
class KWForumImagePickerGridElement : public KWCollElement, public KWCollElementDynamicSize {
 public:
  explicit KWForumImagePickerGridElement(std::shared_ptr<KWAsset> asset) : asset_(std::move(asset)) {}

  platform::ui::Size cellSizeWithCollectionViewSize(platform::ui::Size size,
                                                    platform::ui::CollectionViewLayout&) override {
    const double side = kwForumImagePickerCellSide(size.width);
    return {side, side};
  }
  const std::shared_ptr<KWAsset>& asset() const { return asset_; }

 private:
  std::shared_ptr<KWAsset> asset_;
};

class KWForumImagePickerAssetElement : public KWForumImagePickerGridElement {
 public:
  using ChosenIndex = std::function<std::optional<int64_t>()>;
  using KWForumImagePickerGridElement::KWForumImagePickerGridElement;

  std::string cellClassName() const override { return "KWForumImagePickerAssetElementCell"; }
  std::shared_ptr<platform::ui::CollectionViewCell> makeCell() const override;
  const ChosenIndex& chosenIndex() const { return chosenIndex_; }
  void setChosenIndex(ChosenIndex f) { chosenIndex_ = std::move(f); }

 private:
  ChosenIndex chosenIndex_;
};

class KWForumImagePickerAssetElementCell : public platform::ui::CollectionViewCell,
                                           public KWCollElementCell,
                                           public KWThemeable {
 public:
  KWForumImagePickerAssetElementCell();
  std::string className() const override { return "KWForumImagePickerAssetElementCell"; }

  std::shared_ptr<KWCollElement> element() const override { return element_; }
  void setElement(const std::shared_ptr<KWCollElement>& element) override;
  void configureTheme() override;
  void layoutSubviews() override;

  platform::ui::View& selectedContainer() const { return *selectedContainer_; }
  platform::ui::ImageView& assetThumb() const { return *assetThumb_; }
  platform::ui::Label& numberLbl() const { return *numberLbl_; }
  platform::ui::View& videoView() const { return *videoView_; }
  platform::ui::Label& duration() const { return *duration_; }

 private:
  std::shared_ptr<KWForumImagePickerAssetElement> element_;
  std::shared_ptr<platform::ui::View> selectedContainer_;
  std::shared_ptr<platform::ui::ImageView> assetThumb_;
  std::shared_ptr<platform::ui::Label> numberLbl_;
  std::shared_ptr<platform::ui::View> videoView_;
  std::shared_ptr<platform::ui::ImageView> videoIcon_;
  std::shared_ptr<platform::ui::Label> duration_;
  bool chosen_ = false;
};

}  // namespace tolvan
