#pragma once
// A layer filled with a linear (axial) or radial gradient between colours.

#include <vector>

#include "platform/ui/Layer.h"

namespace platform::ui {

class GradientLayer : public Layer {
 public:
  enum class Type { Axial, Radial };

  std::vector<Color> colors;
  // One per colour from 0 to 1; evenly spaced when empty or of the wrong length.
  std::vector<double> locations;
  // In the unit square of the bounds: (0.5, 0) to (0.5, 1) runs top to bottom.
  Point startPoint{0.5, 0};
  Point endPoint{0.5, 1};
  Type type = Type::Axial;

  void drawContent(DrawContext& ctx) const override;
};

}  // namespace platform::ui
