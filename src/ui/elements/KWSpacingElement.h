/*
 * Gives three rows whose height does not depend on the width. The spacing row sets its look on the
 * cell during configuration, while the shadow and loading rows turn the border off in their
 * constructors and supply their own cell classes. Those cells place their content from their
 * bounds at layout, so the row passes them no height directly.
 */
#pragma once
// Ready-made rows: an empty gap (KWSpacingElement), a thin shadow strip
// under a group of rows (KWShadowBorderElement) and the loading row at the
// end of a paged list (KWLoadingElement). None handles a tap itself.

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Forward.h"
#include "ui/elements/RZElement.h"
#include "ui/elements/RZElementCell.h"
#include "ui/elements/RZElementDynamicHeight.h"

namespace tolvan {

// A forward declaration is enough here, as the cell holds the view by shared pointer and hands out
// a reference.
class KWLoadingHUDView;

class KWSpacingElement : public RZElement, public RZElementDynamicHeight {
 public:
  static std::shared_ptr<KWSpacingElement> create(double height = 10) {
    auto e = std::make_shared<KWSpacingElement>();
    e->setHeight(height);
    return e;
  }
  std::string className() const override { return "KWSpacingElement"; }
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;
  // Returns the height as stored, so 0 gives a row with no height, unlike KWShadowBorderElement,
  // where 0 means the default.
  double requiredHeightForWidth(double) override { return height_; }
  double height() const { return height_; }
  void setHeight(double h) { height_ = h; }
  const std::optional<platform::ui::Color>& bgColor() const { return bgColor_; }
  void setBgColor(std::optional<platform::ui::Color> c) { bgColor_ = std::move(c); }

 protected:
  std::shared_ptr<RZElement> newInstance() const override { return std::make_shared<KWSpacingElement>(); }

 private:
  double height_ = 10;
  // Without a value, cellForTableView does not touch the cell's background.
  std::optional<platform::ui::Color> bgColor_;
};

class KWShadowBorderElementCell : public RZElementCell {
 public:
  KWShadowBorderElementCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);
  std::string className() const override { return "KWShadowBorderElementCell"; }
  platform::ui::ImageView& borderShadow() const { return *borderShadow_; }
  // The strip is 3 points high and pinned to the top, whatever the row height.
  void layoutSubviews() override;

 private:
  std::shared_ptr<platform::ui::ImageView> borderShadow_;
};

class KWShadowBorderElement : public RZElement, public RZElementDynamicHeight {
 public:
  // Done in the constructor, so rows from newInstance start without a border too.
  KWShadowBorderElement() { setBorderStyle(RZElementBorderStyleNone); }
  std::string className() const override { return "KWShadowBorderElement"; }
  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override {
    return RZElementCell::make<KWShadowBorderElementCell>(platform::ui::TableViewCellStyle::Value1,
                                                          reuseIdentifier);
  }
  // 0 stands for 3 points.
  double requiredHeightForWidth(double) override { return height_ == 0 ? 3 : height_; }
  // Returns the stored value, so a row left at the default reports 0 here while its measured
  // height is 3.
  double height() const { return height_; }
  void setHeight(double h) { height_ = h; }

 protected:
  std::shared_ptr<RZElement> newInstance() const override {
    return std::make_shared<KWShadowBorderElement>();
  }

 private:
  double height_ = 0;
};

// Keeps the ring square and centred across the width, so its size follows the row height alone.
class KWLoadingElementCell : public RZElementCell {
 public:
  KWLoadingElementCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);
  std::string className() const override { return "KWLoadingElementCell"; }
  KWLoadingHUDView& hud() const { return *hud_; }
  void layoutSubviews() override;

 private:
  std::shared_ptr<KWLoadingHUDView> hud_;
};

class KWLoadingElement : public RZElement, public RZElementDynamicHeight {
 public:
  KWLoadingElement() { setBorderStyle(RZElementBorderStyleNone); }
  std::string className() const override { return "KWLoadingElement"; }
  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override {
    return RZElementCell::make<KWLoadingElementCell>(platform::ui::TableViewCellStyle::Value1,
                                                     reuseIdentifier);
  }
  // Subclasses change the row height by redefining it.
  virtual double requiredHeight() const { return 35; }
  // Goes through the virtual requiredHeight, so an override there changes the row and with it the
  // ring: a height of 50 gives a ring of 40.
  double requiredHeightForWidth(double) override { return requiredHeight(); }

 protected:
  std::shared_ptr<RZElement> newInstance() const override { return std::make_shared<KWLoadingElement>(); }
};

}  // namespace tolvan
