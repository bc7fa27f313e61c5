#pragma once
// A pan that only begins when it starts near one of the chosen screen edges
// (the swipe back from the left edge).

#include <cstdint>

#include "platform/ui/PanGestureRecognizer.h"

namespace platform::ui {

enum RectEdge : uint32_t {
  RectEdgeNone = 0,
  RectEdgeTop = 1 << 0,
  RectEdgeLeft = 1 << 1,
  RectEdgeBottom = 1 << 2,
  RectEdgeRight = 1 << 3,
  RectEdgeAll = 0xf,
};

class ScreenEdgePanGestureRecognizer : public PanGestureRecognizer {
 public:
  const char* className() const override { return "ScreenEdgePanGestureRecognizer"; }

  uint32_t edges() const { return edges_; }
  void setEdges(uint32_t edges) { edges_ = edges; }
  // How near the edge a touch must start, in points.
  static constexpr double kEdgeWidth = 20;

 protected:
  bool shouldBeginPan(Point startInWindow, Point nowInWindow) const override;

 private:
  uint32_t edges_ = RectEdgeNone;
};

}  // namespace platform::ui
