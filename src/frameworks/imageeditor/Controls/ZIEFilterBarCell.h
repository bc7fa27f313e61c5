#pragma once
// One filter of the filter bar: a rounded preview of the picture with the
// filter applied, its name under it, and a white frame when it is chosen.

#include <memory>
#include <string>

#include "frameworks/imageeditor/ZIEExport.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace tolvan {

class ZIE_EXPORT ZIEFilterBarCell : public platform::ui::CollectionViewCell {
 public:
  static std::shared_ptr<ZIEFilterBarCell> make();
  std::string className() const override { return "ZIEFilterBarCell"; }

  void prepareForReuse() override;
  std::shared_ptr<platform::ui::Image> image() const;
  void setImage(std::shared_ptr<platform::ui::Image> image);
  std::string text() const;
  void setText(const std::string& text);
  void highlight();
  void removeHighlight();
  bool isMarked() const;
  std::string textForLookup() const override { return text(); }

  const std::shared_ptr<platform::ui::ImageView>& imageView() const { return imageView_; }
  const std::shared_ptr<platform::ui::Label>& label() const { return label_; }
  // Counts the configurations of this cell, so a preview that arrives after
  // the cell was given to another filter is dropped.
  uint64_t generation() const { return generation_; }
  uint64_t nextGeneration() { return ++generation_; }

 private:
  void setupSubviews();
  std::shared_ptr<platform::ui::ImageView> imageView_;
  std::shared_ptr<platform::ui::Label> label_;
  uint64_t generation_ = 0;
};

}  // namespace tolvan
