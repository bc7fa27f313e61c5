#pragma once
// The arrow of popovers and other arrowed panels: a filled triangle pointing
// up (or down when flipped) across the view's bounds; nothing without a fill.

#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

namespace tolvan {

class KWPopoverTriangleView : public platform::ui::View {
 public:
  explicit KWPopoverTriangleView(const platform::ui::Rect& frame = {});
  std::string className() const override { return "KWPopoverTriangleView"; }

  bool flipped() const { return flipped_; }
  void setFlipped(bool f);
  const std::optional<platform::ui::Color>& fillColor() const { return fillColor_; }
  void setFillColor(std::optional<platform::ui::Color> c);
  // The three corners in the view's bounds, in drawing order.
  std::vector<platform::ui::Point> corners() const;
  void layoutSubviews() override;

 private:
  bool flipped_ = false;
  std::optional<platform::ui::Color> fillColor_;
  std::shared_ptr<platform::ui::ShapeLayer> shape_;
  void updateShape();
};

}  // namespace tolvan
