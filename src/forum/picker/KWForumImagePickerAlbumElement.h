#pragma once
// One album of the picker's album popover and its row: poster, name, number
// of assets, and a tick on the album shown now. A poster is set only while
// the row still shows the album it was asked for.

#include <memory>
#include <string>

#include "ui/elements/RZElement.h"
#include "ui/elements/RZElementCell.h"
#include "ui/elements/RZElementDynamicHeight.h"

namespace platform::ui {
class ImageView;
class Label;
}  // namespace platform::ui

namespace tolvan {

class KWAssetsGroup;

class KWForumImagePickerAlbumElementCell : public RZElementCell {
 public:
  KWForumImagePickerAlbumElementCell(platform::ui::TableViewCellStyle style,
                                     const std::string& reuseIdentifier);
  std::string className() const override { return "KWForumImagePickerAlbumElementCell"; }
  void configureTheme() override;
  void layoutSubviews() override;

  platform::ui::ImageView& thumbView() const { return *thumbView_; }
  platform::ui::Label& albumNameLbl() const { return *albumNameLbl_; }
  platform::ui::Label& albumCountLbl() const { return *albumCountLbl_; }
  platform::ui::ImageView& tickView() const { return *tickView_; }
  // The album the row shows now (its poster's check).
  std::string shownAlbumIdentifier;

 private:
  std::shared_ptr<platform::ui::ImageView> thumbView_;
  std::shared_ptr<platform::ui::View> lblContainer_;
  std::shared_ptr<platform::ui::Label> albumNameLbl_;
  std::shared_ptr<platform::ui::Label> albumCountLbl_;
  std::shared_ptr<platform::ui::ImageView> tickView_;
};

class KWForumImagePickerAlbumElement : public RZElement, public RZElementDynamicHeight {
 public:
  static constexpr double kHeight = 72;
  explicit KWForumImagePickerAlbumElement(std::shared_ptr<KWAssetsGroup> group = nullptr)
      : assetsGroup_(std::move(group)) {
    setBorderStyle(RZElementBorderStyleNone);
  }
  std::string className() const override { return "KWForumImagePickerAlbumElement"; }
  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override {
    return RZElementCell::make<KWForumImagePickerAlbumElementCell>(platform::ui::TableViewCellStyle::Default,
                                                                   reuseIdentifier);
  }
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;
  double requiredHeightForWidth(double) override { return kHeight; }

  const std::shared_ptr<KWAssetsGroup>& assetsGroup() const { return assetsGroup_; }
  bool selected() const { return selected_; }
  void setSelected(bool s) { selected_ = s; }

 protected:
  std::shared_ptr<RZElement> newInstance() const override {
    return std::make_shared<KWForumImagePickerAlbumElement>(assetsGroup_);
  }

 private:
  std::shared_ptr<KWAssetsGroup> assetsGroup_;
  bool selected_ = false;
};

}  // namespace tolvan
