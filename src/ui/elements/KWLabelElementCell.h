/*
 * Declares the row's view and the bundle of values its height is measured from. Apart from the
 * corner radius, settings are merely stored by their setters and take effect in updateWithTitle
 * and the layout it requests, so a caller sets them before updating. The labels, the image view
 * and the dot are created by the constructor and handed out by reference, for use while the cell
 * lives.
 */
#pragma once
// The cell of the themed label row: title, optional subtitle on the right,
// optional icon on the left and a red dot, placed by hand in one of four
// layouts (1 title, 2 title and icon, 3 title and subtitle, 4 all three).
// One shared off-screen cell measures row heights with the same layout.

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Font.h"
#include "platform/ui/Forward.h"
#include "ui/elements/KWElementIcon.h"
#include "ui/elements/RZElementCell.h"

namespace tolvan {

// A shared_ptr member can do with this declaration, but code that calls into redDot() has to
// include the badge's header.
class KWCustomBadge;

// A row's settings as far as they affect its height. A new field also belongs in measuresLike and
// in requiredHeightForWidth; otherwise an outdated height is returned or the field has no effect.
struct KWLabelMeasure {
  std::optional<platform::ui::AttributedString> title;
  std::optional<platform::ui::AttributedString> subTitle;
  bool hasImage = false;
  // Makes the measurement use accessory type 1 in place of cellAccessoryType.
  bool hasNextPage = false;
  platform::ui::EdgeInsets cellPadding;
  double iconSize = 25;
  platform::ui::Font titleFont;
  platform::ui::Font subTitleFont;
  int64_t cellAccessoryType = 0;
  // May be null. Measuring reads its frame and does not attach it to the sizing cell.
  std::shared_ptr<platform::ui::View> cellAccessoryView;
  uint32_t titleNumberOfLines = 0;
  uint32_t subtitleNumberOfLines = 0;
  // Matters because a visible dot narrows the text, which may then wrap onto another line.
  uint32_t redDotBadge = 0;
  std::optional<double> iconRightPadding;

  // Equal when the sizing cell gives the same height: the accessory view
  // counts only by its frame's size.
  bool measuresLike(const KWLabelMeasure& other) const;
};

class KWLabelElementCell : public RZElementCell {
 public:
  KWLabelElementCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);
  ~KWLabelElementCell() override;
  std::string className() const override { return "KWLabelElementCell"; }

  void configureTheme() override;
  void layoutSubviews() override;
  void updateWithTitle(std::optional<platform::ui::AttributedString> title,
                       std::optional<platform::ui::AttributedString> subTitle, const KWElementIcon& image);

  static KWLabelElementCell& sizingCell();
  // The result includes the top and bottom padding. The call changes the shared sizing cell, so
  // two calls must not overlap.
  static double requiredHeightForWidth(double width, const KWLabelMeasure& m);

  platform::ui::Label& titleLabel() const { return *titleLabel_; }
  platform::ui::Label& subTitleLabel() const { return *subTitleLabel_; }
  platform::ui::ImageView& cellImageView() const { return *cellImageView_; }
  KWCustomBadge& redDot() const { return *redDot_; }
  // Stays 0 until the first update or measurement, then lies between 1 and 4.
  uint32_t cellType() const { return cellType_; }
  const KWElementIcon& image() const { return image_; }

  const std::optional<double>& cornerRadius() const { return cornerRadius_; }
  // Applied to the image view at once, unlike the plain setters below.
  void setCornerRadius(std::optional<double> r);
  void setCellBackgroundColor(std::optional<platform::ui::Color> c) { cellBackgroundColor_ = std::move(c); }
  void setTitleColor(std::optional<platform::ui::Color> c) { titleColor_ = std::move(c); }
  void setSubTitleColor(std::optional<platform::ui::Color> c) { subTitleColor_ = std::move(c); }
  void setTitleFont(const platform::ui::Font& f) { titleFont_ = f; }
  void setSubTitleFont(const platform::ui::Font& f) { subTitleFont_ = f; }
  void setTitleAlignment(platform::ui::TextAlignment a) { titleAlignment_ = a; }
  void setIconApplyTint(bool v) { iconApplyTint_ = v; }
  void setIconTintColor(std::optional<platform::ui::Color> c) { iconTintColor_ = std::move(c); }
  const platform::ui::EdgeInsets& cellContentPadding() const { return cellContentPadding_; }
  void setCellContentPadding(const platform::ui::EdgeInsets& p) { cellContentPadding_ = p; }
  double iconSize() const { return iconSize_; }
  void setIconSize(double s) { iconSize_ = s; }
  // Nullopt makes the layout use the left padding after the icon.
  void setIconRightPadding(std::optional<double> p) { iconRightPadding_ = p; }
  // Needs to be set before updateWithTitle, which puts it into the image view.
  void setPlaceholder(std::shared_ptr<platform::ui::Image> p) { placeholder_ = std::move(p); }

 private:
  void showIconImage(const std::shared_ptr<platform::ui::Image>& image);
  void truncateWhenSingle(platform::ui::Label& label, double width, double usedHeight) const;
  // The subtitle ends at rightEdge, is at most s wide and starts at height top.
  void placeSubtitle(double rightEdge, double s, double top);

  std::optional<double> cornerRadius_;
  std::optional<platform::ui::Color> cellBackgroundColor_;
  std::optional<platform::ui::Color> titleColor_;
  std::optional<platform::ui::Color> subTitleColor_;
  std::shared_ptr<platform::ui::ImageView> cellImageView_;
  std::shared_ptr<platform::ui::Label> titleLabel_;
  std::shared_ptr<platform::ui::Label> subTitleLabel_;
  platform::ui::Font titleFont_;
  platform::ui::Font subTitleFont_;
  platform::ui::TextAlignment titleAlignment_ = platform::ui::TextAlignment::Left;
  bool iconApplyTint_ = false;
  std::optional<platform::ui::Color> iconTintColor_;
  std::shared_ptr<KWCustomBadge> redDot_;
  // Starting values; a row passes its own before it updates the cell.
  platform::ui::EdgeInsets cellContentPadding_{10, 15, 10, 15};
  double iconSize_ = 25;
  std::optional<double> iconRightPadding_;
  std::shared_ptr<platform::ui::Image> placeholder_;
  // The icon the cell shows now. A finished load compares its URL with this one before it sets the
  // image.
  KWElementIcon image_;
  uint32_t cellType_ = 0;
};

}  // namespace tolvan
