#pragma once
// The header cell of an expandable category (30 points in the contact
// lists): its name from x 17 and a fold arrow 14 points from the right edge,
// drawn as it is while the category is open and turned a quarter turn back
// while it is closed.

#include <memory>
#include <string>

#include "platform/ui/Forward.h"
#include "ui/elements/RZElementCell.h"

namespace tolvan {

class KWCategoryElementCell : public RZElementCell {
 public:
  static constexpr double kLabelX = 17;
  static constexpr double kArrowRightInset = 14;

  KWCategoryElementCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);
  std::string className() const override { return "KWCategoryElementCell"; }

  const std::string& categoryName() const { return categoryName_; }
  virtual void setCategoryName(std::string name);
  bool isExpanded() const { return isExpanded_; }
  void setIsExpanded(bool expanded);

  platform::ui::ImageView& foldIcon() const { return *foldIcon_; }
  platform::ui::Label& categoryLabel() const { return *categoryLabel_; }

  void configureTheme() override;
  void layoutSubviews() override;

 protected:
  // Shows `text` as the label without changing the stored name.
  void showLabelText(const std::string& text);

 private:
  std::string categoryName_;
  bool isExpanded_ = false;
  std::shared_ptr<platform::ui::ImageView> foldIcon_;
  std::shared_ptr<platform::ui::Label> categoryLabel_;
};

}  // namespace tolvan
