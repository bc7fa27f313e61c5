#pragma once
// One asset of the chat picker's grid (ticked selection) and its cell: the
// thumbnail with a check box at its top right. No video strip: a video looks
// like a photo here. Every refresh asks for the thumbnail again.

#include <functional>
#include <memory>
#include <string>

#include "forum/picker/KWForumImagePickerAssetElement.h"

namespace tolvan {

class KWForumImagePickerAssetCheckboxElement : public KWForumImagePickerGridElement {
 public:
  using IsSelected = std::function<bool()>;
  using KWForumImagePickerGridElement::KWForumImagePickerGridElement;

  std::string cellClassName() const override { return "KWForumImagePickerAssetCheckboxElementCell"; }
  std::shared_ptr<platform::ui::CollectionViewCell> makeCell() const override;
  const IsSelected& isSelected() const { return isSelected_; }
  void setIsSelected(IsSelected f) { isSelected_ = std::move(f); }

 private:
  IsSelected isSelected_;
};

class KWForumImagePickerAssetCheckboxElementCell : public platform::ui::CollectionViewCell,
                                                   public KWCollElementCell,
                                                   public KWThemeable {
 public:
  KWForumImagePickerAssetCheckboxElementCell();
  std::string className() const override { return "KWForumImagePickerAssetCheckboxElementCell"; }

  std::shared_ptr<KWCollElement> element() const override { return element_; }
  void setElement(const std::shared_ptr<KWCollElement>& element) override;
  void configureTheme() override;
  void layoutSubviews() override;

  platform::ui::ImageView& assetThumb() const { return *assetThumb_; }
  platform::ui::ImageView& imgViewSelection() const { return *imgViewSelection_; }
  bool showsSelected() const { return showsSelected_; }

 private:
  std::shared_ptr<KWForumImagePickerAssetCheckboxElement> element_;
  std::shared_ptr<platform::ui::ImageView> assetThumb_;
  std::shared_ptr<platform::ui::ImageView> imgViewSelection_;
  std::shared_ptr<platform::ui::Image> imgSelected_;
  std::shared_ptr<platform::ui::Image> imgUnselected_;
  bool showsSelected_ = false;
};

}  // namespace tolvan
