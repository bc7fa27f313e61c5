#pragma once
// The ready-made item shown while more items load: a spinning ring in a
// 35-point-high item as wide as the collection view (less lrPadding) or as
// requiredWidth.

#include <memory>
#include <string>

#include "platform/ui/CollectionViewCell.h"
#include "ui/elements/KWCollElement.h"

namespace tolvan {

class KWLoadingHUDView;

class KWLoadingColElementCell : public platform::ui::CollectionViewCell {
 public:
  KWLoadingColElementCell();
  std::string className() const override { return "KWLoadingColElementCell"; }
  KWLoadingHUDView& hud() const { return *hud_; }
  void layoutSubviews() override;

 private:
  std::shared_ptr<KWLoadingHUDView> hud_;
};

class KWLoadingColElement : public KWCollElement, public KWCollElementDynamicSize {
 public:
  std::string cellClassName() const override { return "KWLoadingColElementCell"; }
  std::shared_ptr<platform::ui::CollectionViewCell> makeCell() const override {
    return std::make_shared<KWLoadingColElementCell>();
  }
  platform::ui::Size cellSizeWithCollectionViewSize(platform::ui::Size size,
                                                    platform::ui::CollectionViewLayout&) override {
    if (requiredWidth_ != -1) return {requiredWidth_, 35};
    return {size.width - lrPadding_, 35};
  }
  double lrPadding() const { return lrPadding_; }
  void setLrPadding(double p) { lrPadding_ = p; }
  // −1: no fixed width.
  double requiredWidth() const { return requiredWidth_; }
  void setRequiredWidth(double w) { requiredWidth_ = w; }

 private:
  double lrPadding_ = 0;
  double requiredWidth_ = -1;
};

}  // namespace tolvan
