/*
 * Pairs a row element, which supplies the height and creates the cell, with a cell that only
 * draws. Neither holds a tap action or knows the picture limit; the screen that adds the row
 * decides when it appears and sets the handler on the element.
 */
#pragma once
// The review screen's last row while more pictures may be added: the add
// picture and "ky_add_more", centred, 48 points high.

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

class KWForumEditImagesMoreElementCell : public RZElementCell {
 public:
  KWForumEditImagesMoreElementCell(platform::ui::TableViewCellStyle style,
                                   const std::string& reuseIdentifier);
  std::string className() const override { return "KWForumEditImagesMoreElementCell"; }
  void layoutSubviews() override;
  platform::ui::Label& addMoreLbl() const { return *addMoreLbl_; }

 private:
  // Parent of the icon and the label, whose frames are therefore relative to it and not to the
  // content view.
  std::shared_ptr<platform::ui::View> container_;
  std::shared_ptr<platform::ui::ImageView> icon_;
  std::shared_ptr<platform::ui::Label> addMoreLbl_;
};

class KWForumEditImagesMoreElement : public RZElement, public RZElementDynamicHeight {
 public:
  static constexpr double kHeight = 48;
  KWForumEditImagesMoreElement() { setBorderStyle(RZElementBorderStyleNone); }
  std::string className() const override { return "KWForumEditImagesMoreElement"; }
  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override {
    return RZElementCell::make<KWForumEditImagesMoreElementCell>(platform::ui::TableViewCellStyle::Default,
                                                                 reuseIdentifier);
  }
  // The width plays no part, because nothing in the row scales with it, unlike the picture rows.
  double requiredHeightForWidth(double) override { return kHeight; }

 protected:
  // The class adds no state of its own, so there is nothing to pass on.
  std::shared_ptr<RZElement> newInstance() const override {
    return std::make_shared<KWForumEditImagesMoreElement>();
  }
};

}  // namespace tolvan
