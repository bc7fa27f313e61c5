#pragma once
// A pan that only begins when it starts near one of the chosen screen edges
// (the swipe back from the left edge).

#include <cstdint>

#include "platform/ui/PanGestureRecognizer.h"

namespace platform::ui {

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
