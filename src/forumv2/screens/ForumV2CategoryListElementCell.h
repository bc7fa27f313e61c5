#pragma once
// The cell of a category list row: the category's name in 16 points, 15
// points from the left and centred vertically, in the theme's text colour.

#include <memory>
#include <string>

#include "ui/elements/RZElementCell.h"

namespace platform::ui {
class Label;
}

namespace tolvan {

class ForumV2CategoryListElementCell : public RZElementCell {
 public:
  static constexpr double kLeading = 15;
  ForumV2CategoryListElementCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);
  std::string className() const override { return "ForumV2CategoryListElementCell"; }

  platform::ui::Label& lbl() const { return *lbl_; }
  void configureTheme() override;

 private:
  void setupConstraints();
  std::shared_ptr<platform::ui::Label> lbl_;
};

}  // namespace tolvan
