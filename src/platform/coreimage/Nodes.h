#pragma once
// Factories of the graph's nodes (Nodes.cpp); CIImage builds recipes with them.

#include <memory>
#include <vector>

#include "platform/coreimage/Node.h"

namespace platform::ci::detail {

using NodePtr = std::shared_ptr<const Node>;

// One colour operation of a fused colour pass.
struct ColorOp {
  enum Kind { Exposure, Gamma, Controls, Cube } kind = Exposure;
  double p0 = 0, p1 = 0, p2 = 0;  // ev | power | saturation, brightness, contrast
  int cubeDimension = 0;
  std::shared_ptr<const std::vector<float>> cube{};
};

NodePtr makeSource(std::shared_ptr<const ui::Image> image);
NodePtr makeConstant(const ui::Color& color);
NodePtr makeRadialGradient(Point center, double r0, double r1, const ui::Color& c0, const ui::Color& c1);
NodePtr makeCrop(NodePtr input, const Rect& rect);
NodePtr makeAffine(NodePtr input, const AffineTransform& t);
NodePtr makeClamp(NodePtr input);
NodePtr makeBlur(NodePtr input, double sigma);
// Appends to the input's colour pass when the input is one.
NodePtr makeColor(NodePtr input, ColorOp op);
NodePtr makeBlendWithMask(NodePtr image, NodePtr background, NodePtr mask);
enum class CompositeMode { SourceOver, Overlay };
NodePtr makeComposite(NodePtr source, NodePtr background, CompositeMode mode);

}  // namespace platform::ci::detail
