#pragma once
// The base cell of element rows: two hairline separators whose presence
// follows the row's border style (and whose frames the row may take over),
// a themed accessory image (disclosure, detail disclosure, checkmark) or a
// custom accessory view on the right of the content view. The platform's
// own accessory is never shown. Follows theme switches.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Forward.h"
#include "platform/ui/TableViewCell.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class RZElementCell : public platform::ui::TableViewCell, public KWThemeable {
 public:
  using SeparatorLayout =
      std::function<void(const platform::ui::Rect& contentBounds, platform::ui::View& separator)>;

  // A new cell registered with the theme manager (not configured: the
  // row's configuration paints it).
  template <class T, class... Args>
  static std::shared_ptr<T> make(Args&&... args) {
    auto cell = std::make_shared<T>(std::forward<Args>(args)...);
    cell->registerWithTheme();
    return cell;
  }

  RZElementCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);
  ~RZElementCell() override;
  std::string className() const override { return "RZElementCell"; }

  // Replace the platform's accessory: the type becomes the cell's own.
  void setAccessoryType(int64_t type);
  void setAccessoryView(std::shared_ptr<platform::ui::View> view);

  int64_t cellAccessorytype() const { return cellAccessorytype_; }
  void setCellAccessorytype(int64_t type);
  platform::ui::ImageView& accessoryImageView() const { return *accessoryImageView_; }
  double cellAccessoryWidth() const { return cellAccessoryWidth_; }
  void setCellAccessoryWidth(double w) { cellAccessoryWidth_ = w; }
  const std::shared_ptr<platform::ui::View>& cellAccessoryView() const { return cellAccessoryView_; }

  uint32_t borderStyle() const { return borderStyle_; }
  void setBorderStyle(uint32_t style);
  platform::ui::View& topSeperator() const { return *topSeperator_; }
  platform::ui::View& bottomSeperator() const { return *bottomSeperator_; }
  const std::optional<platform::ui::Color>& topSeparatorColor() const { return topSeparatorColor_; }
  void setTopSeparatorColor(std::optional<platform::ui::Color> color);
  const std::optional<platform::ui::Color>& bottomSeparatorColor() const { return bottomSeparatorColor_; }
  void setBottomSeparatorColor(std::optional<platform::ui::Color> color);
  void setLayoutTopSeperator(SeparatorLayout f) { layoutTopSeperator_ = std::move(f); }
  void setLayoutBottomSeperator(SeparatorLayout f) { layoutBottomSeperator_ = std::move(f); }
  // Whether the row gave the bottom separator's frame (a full-width line of a last row).
  bool hasLayoutBottomSeperator() const { return static_cast<bool>(layoutBottomSeperator_); }
  bool isChildrenActive() const { return isChildrenActive_; }
  void setIsChildrenActive(bool v) { isChildrenActive_ = v; }

  // One device pixel.
  static double seperatorHeight();

  // Cells laid out by constraints remake them here; the row calls it on
  // every configuration.
  virtual void configureConstraints() {}

  void configureTheme() override;
  void layoutSubviews() override;

 protected:
  void registerWithTheme();

 private:
  int64_t cellAccessorytype_ = 0;
  std::shared_ptr<platform::ui::ImageView> accessoryImageView_;
  double cellAccessoryWidth_ = 0;
  std::shared_ptr<platform::ui::View> cellAccessoryView_;
  uint32_t borderStyle_ = 2;
  std::shared_ptr<platform::ui::View> topSeperator_;
  std::shared_ptr<platform::ui::View> bottomSeperator_;
  std::optional<platform::ui::Color> topSeparatorColor_;
  std::optional<platform::ui::Color> bottomSeparatorColor_;
  SeparatorLayout layoutTopSeperator_;
  SeparatorLayout layoutBottomSeperator_;
  bool isChildrenActive_ = false;
};

}  // namespace tolvan
