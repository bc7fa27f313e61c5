#pragma once
// A layer that fills and strokes a path (rings, progress arcs, masks).

#include <vector>

#include "platform/ui/Layer.h"

namespace platform::ui {

class ShapeLayer : public Layer {
 public:
  enum class LineCap { Butt, Round, Square };
  enum class LineJoin { Miter, Round, Bevel };

  Path path;
  std::optional<Color> fillColor = Color::black();
  std::optional<Color> strokeColor;
  double lineWidth = 1;
  LineCap lineCap = LineCap::Butt;
  LineJoin lineJoin = LineJoin::Miter;
  std::vector<double> lineDashPattern;
  bool evenOddFill = false;
  // The part of the path stroked, 0 to 1 (animatable: "strokeStart", "strokeEnd").
  double strokeStart = 0;
  double strokeEnd = 1;

  std::optional<AnimationValue> modelValue(const std::string& keyPath) const override;
  void drawContent(DrawContext& ctx) const override;
};

}  // namespace platform::ui
