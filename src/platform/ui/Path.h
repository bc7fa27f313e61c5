#pragma once
// A vector path (lines, curves, arcs) for shape layers, shadows and masks.

#include <vector>

#include "platform/ui/Geometry.h"

namespace platform::ui {

class Path {
 public:
  enum class Op { Move, Line, Curve, Arc, Close };
  struct Element {
    Op op;
    // Move/Line: p[0]. Curve: control points p[0], p[1], end p[2].
    // Arc: centre p[0], radius p[1].x, start angle p[1].y, end angle p[2].x,
    // clockwise when p[2].y != 0.
    Point p[3];
  };

  static Path rect(const Rect& r);
  static Path roundedRect(const Rect& r, double radius);
  static Path ellipse(const Rect& r);

  void moveTo(Point p);
  void lineTo(Point p);
  void curveTo(Point c1, Point c2, Point end);
  // Angles in radians; clockwise on screen (y down) when `clockwise`.
  void addArc(Point center, double radius, double startAngle, double endAngle, bool clockwise);
  void close();
  void append(const Path& other);

  bool isEmpty() const { return elements_.empty(); }
  const std::vector<Element>& elements() const { return elements_; }
  // Control-point bounds.
  Rect bounds() const;
  // Even-odd containment when `evenOdd`, else non-zero (curves flattened).
  bool contains(Point p, bool evenOdd = false) const;

 private:
  std::vector<Element> elements_;
};

}  // namespace platform::ui
