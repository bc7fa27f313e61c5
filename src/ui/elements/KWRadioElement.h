/*
 * Splits the check row into an element, which holds the title, state and look, and a cell, which
 * draws them. The element copies its values into a cell when the table asks for one, so a change
 * to the element shows only after the next such call. Row heights come from the cell's static
 * measuring function, fed with the element's own values.
 */
#pragma once
// A check row: a title on the left and a check image on the right showing
// whether the row is checked. The screen owns the checking rule and
// refreshes the table after a change.

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Font.h"
#include "platform/ui/Forward.h"
#include "ui/elements/RZElement.h"
#include "ui/elements/RZElementCell.h"
#include "ui/elements/RZElementDynamicHeight.h"

namespace tolvan {

class KWRadioElementCell : public RZElementCell {
 public:
  // Both the image frame and the title width are worked out from this side.
  static constexpr double kImageSide = 23;

  KWRadioElementCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);
  std::string className() const override { return "KWRadioElementCell"; }
  void configureTheme() override;
  // Also asks for layout and runs it, so the new text and padding are in place on return.
  void updateWithTitle(const std::string& title, bool checked);
  // The label spans the padding and may reach 10 points into the image's
  // area; the image is 23 × 23, centred vertically at the right padding.
  void layoutSubviews() override;

  static KWRadioElementCell& sizingCell();
  // The width is the full content width, side paddings included, and the result includes the top
  // and bottom padding.
  static double requiredHeightForWidth(double width, const std::string& title,
                                       const platform::ui::EdgeInsets& padding,
                                       const platform::ui::Font& titleFont);

  platform::ui::Label& titleLabel() const { return *titleLabel_; }
  platform::ui::ImageView& radioImage() const { return *radioImage_; }
  const std::shared_ptr<platform::ui::Image>& radioOnImage() const { return radioOnImage_; }
  const std::shared_ptr<platform::ui::Image>& radioOffImage() const { return radioOffImage_; }
  // Stored until the next updateWithTitle or configureTheme; without a value the theme's primary
  // text colour is used.
  void setTitleColor(std::optional<platform::ui::Color> c) { titleColor_ = std::move(c); }
  // Reaches the label at the next updateWithTitle, not at a theme change.
  void setTitleFont(const platform::ui::Font& f) { titleFont_ = f; }
  // Read at the next layout; setting it does not request one.
  void setCellContentPadding(const platform::ui::EdgeInsets& p) { cellContentPadding_ = p; }

 private:
  double titleWidth(double contentWidth) const;

  std::shared_ptr<platform::ui::Label> titleLabel_;
  std::shared_ptr<platform::ui::ImageView> radioImage_;
  std::shared_ptr<platform::ui::Image> radioOffImage_;
  std::shared_ptr<platform::ui::Image> radioOnImage_;
  std::optional<platform::ui::Color> titleColor_;
  // Starts as medium 15, but KWRadioElement replaces it with its own font, medium 17 by default.
  platform::ui::Font titleFont_;
  platform::ui::EdgeInsets cellContentPadding_{10, 15, 10, 15};
};

class KWRadioElement : public RZElement, public RZElementDynamicHeight {
 public:
  KWRadioElement();
  static std::shared_ptr<KWRadioElement> create(std::string title, bool checked = false) {
    auto e = std::make_shared<KWRadioElement>();
    e->setTitle(std::move(title));
    e->setChecked(checked);
    return e;
  }
  std::string className() const override { return "KWRadioElement"; }
  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override {
    return RZElementCell::make<KWRadioElementCell>(platform::ui::TableViewCellStyle::Value1, reuseIdentifier);
  }
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;
  double requiredHeightForWidth(double width) override;

  const std::string& title() const { return title_; }
  void setTitle(std::string t) { title_ = std::move(t); }
  bool checked() const { return checked_; }
  void setChecked(bool c) { checked_ = c; }
  void setTitleColor(std::optional<platform::ui::Color> c) { titleColor_ = std::move(c); }
  const platform::ui::Font& titleFont() const { return titleFont_; }
  void setTitleFont(const platform::ui::Font& f) { titleFont_ = f; }
  const platform::ui::EdgeInsets& cellContentPadding() const { return cellContentPadding_; }
  void setCellContentPadding(const platform::ui::EdgeInsets& p) { cellContentPadding_ = p; }
  void setBackgroundColor(std::optional<platform::ui::Color> c) { backgroundColor_ = std::move(c); }

 protected:
  // Gives a blank row with default values; the title, state and look are not copied.
  std::shared_ptr<RZElement> newInstance() const override { return std::make_shared<KWRadioElement>(); }

 private:
  std::string title_;
  bool checked_ = false;
  std::optional<platform::ui::Color> titleColor_;
  platform::ui::Font titleFont_;
  // Starts with the same values as the cell's padding and is used for both drawing and measuring,
  // which keeps the two in step.
  platform::ui::EdgeInsets cellContentPadding_{10, 15, 10, 15};
  std::optional<platform::ui::Color> backgroundColor_;
};

}  // namespace tolvan
