#pragma once
// One picture of the image review screen and its row: the picture at full
// width (aspect fit, 5 above and below), an edit button at its top left and
// a remove button at its top right. The row is as tall as the picture at
// the table's width plus 10; a holder without a size (neither image nor
// asset) gets kFallbackHeight. The picture is set only while the row still
// shows the holder it was asked for.

#include <cstdint>
#include <memory>
#include <string>

#include "media/model/KWImageOrAsset.h"
#include "rx/Disposable.h"
#include "ui/elements/RZElement.h"
#include "ui/elements/RZElementCell.h"
#include "ui/elements/RZElementDynamicHeight.h"

namespace platform::ui {
class Button;
class ImageView;
}  // namespace platform::ui

namespace tolvan {

class KWForumEditImagesButton;
class KWForumEditImagesElement;
class KWForumEditImagesElementCell;

class KWForumEditImagesElementCellDelegate {
 public:
  virtual ~KWForumEditImagesElementCellDelegate() = default;
  virtual void cellDidTapEdit(KWForumEditImagesElementCell& cell) = 0;
  virtual void cellDidTapClose(KWForumEditImagesElementCell& cell) = 0;
};

class KWForumEditImagesElementDelegate {
 public:
  virtual ~KWForumEditImagesElementDelegate() = default;
  virtual void elementDidTapEditImage(KWForumEditImagesElement& element) = 0;
  virtual void elementDidTapDeleteImage(KWForumEditImagesElement& element) = 0;
};

class KWForumEditImagesElementCell : public RZElementCell {
 public:
  KWForumEditImagesElementCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);
  std::string className() const override { return "KWForumEditImagesElementCell"; }
  void layoutSubviews() override;

  platform::ui::ImageView& selectedImageView() const { return *selectedImageView_; }
  KWForumEditImagesButton& editButton() const { return *editButton_; }
  platform::ui::Button& closeButton() const { return *closeButton_; }
  void setDelegate(std::weak_ptr<KWForumEditImagesElementCellDelegate> d) { delegate_ = std::move(d); }
  // Which request the shown picture belongs to; a later one replaces it.
  uint64_t requestToken = 0;
  rx::Subscription imageRequest;

 private:
  std::shared_ptr<platform::ui::ImageView> selectedImageView_;
  std::shared_ptr<KWForumEditImagesButton> editButton_;
  std::shared_ptr<platform::ui::Button> closeButton_;
  std::weak_ptr<KWForumEditImagesElementCellDelegate> delegate_;
  rx::Subscription editTap_;
  rx::Subscription closeTap_;
};

class KWForumEditImagesElement : public RZElement,
                                 public RZElementDynamicHeight,
                                 public KWForumEditImagesElementCellDelegate {
 public:
  static constexpr double kFallbackHeight = 160;
  explicit KWForumEditImagesElement(KWImageOrAsset image = {}) : selectedImage_(std::move(image)) {
    setBorderStyle(RZElementBorderStyleNone);
  }
  std::string className() const override { return "KWForumEditImagesElement"; }
  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override {
    return RZElementCell::make<KWForumEditImagesElementCell>(platform::ui::TableViewCellStyle::Default,
                                                             reuseIdentifier);
  }
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;
  double requiredHeightForWidth(double width) override;

  const KWImageOrAsset& selectedImage() const { return selectedImage_; }
  void setDelegate(std::weak_ptr<KWForumEditImagesElementDelegate> d) { delegate_ = std::move(d); }

  void cellDidTapEdit(KWForumEditImagesElementCell&) override;
  void cellDidTapClose(KWForumEditImagesElementCell&) override;

 protected:
  std::shared_ptr<RZElement> newInstance() const override {
    return std::make_shared<KWForumEditImagesElement>(selectedImage_);
  }

 private:
  KWImageOrAsset selectedImage_;
  std::weak_ptr<KWForumEditImagesElementDelegate> delegate_;
};

}  // namespace tolvan
