/*
 * Implements the arithmetic of points, rectangles and affine transforms. Rectangle methods work on
 * the min and max edges, so a negative width or height is accepted as input. The null rectangle is
 * told apart by a flag, not by its numbers. Transforms are built from simple steps joined by
 * concat, where the receiver acts first.
 */
#include "platform/ui/Geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace platform::ui {

double Point::distanceTo(const Point& o) const {
  return std::hypot(x - o.x, y - o.y);
}

// With x 10 and width -4 the edges are 6 and 10, whichever way the rectangle was drawn.
double Rect::minX() const {
  return std::min(origin.x, origin.x + size.width);
}
double Rect::minY() const {
  return std::min(origin.y, origin.y + size.height);
}
double Rect::maxX() const {
  return std::max(origin.x, origin.x + size.width);
}
double Rect::maxY() const {
  return std::max(origin.y, origin.y + size.height);
}

Rect Rect::standardized() const {
  return {minX(), minY(), maxX() - minX(), maxY() - minY()};
}

// A rectangle of zero width or height contains no point, because the far edges are excluded.
bool Rect::contains(const Point& p) const {
  if (null_) return false;
  return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY();
}

// Edges are compared inclusively here, so a rectangle contains itself.
bool Rect::contains(const Rect& r) const {
  if (null_ || r.null_) return false;
  return r.minX() >= minX() && r.maxX() <= maxX() && r.minY() >= minY() && r.maxY() <= maxY();
}

bool Rect::intersects(const Rect& r) const {
  return !intersection(r).isNull();
}

Rect Rect::intersection(const Rect& r) const {
  if (null_ || r.null_) return null();
  double x0 = std::max(minX(), r.minX());
  double y0 = std::max(minY(), r.minY());
  double x1 = std::min(maxX(), r.maxX());
  double y1 = std::min(maxY(), r.maxY());
  // Strictly less: rectangles that only share an edge meet in an empty, non-null one. {0, 0, 10,
  // 10} and {10, 0, 5, 10} give {10, 0, 0, 10}, and intersects() is true for them.
  if (x1 < x0 || y1 < y0) return null();
  return {x0, y0, x1 - x0, y1 - y0};
}

// Null is the neutral element, so a union can be accumulated starting from null(). An empty
// rectangle that is not null still stretches the result.
Rect Rect::unionWith(const Rect& r) const {
  if (null_) return r;
  if (r.null_) return *this;
  double x0 = std::min(minX(), r.minX());
  double y0 = std::min(minY(), r.minY());
  double x1 = std::max(maxX(), r.maxX());
  double y1 = std::max(maxY(), r.maxY());
  return {x0, y0, x1 - x0, y1 - y0};
}

// The inset applies to both sides, so the size shrinks by twice the amount: {0, 0, 100, 50} inset
// by (10, 5) is {10, 5, 80, 40}. Negative values grow the rectangle.
Rect Rect::insetBy(double dx, double dy) const {
  Rect s = standardized();
  return {s.origin.x + dx, s.origin.y + dy, s.size.width - 2 * dx, s.size.height - 2 * dy};
}

Rect Rect::inset(const EdgeInsets& in) const {
  Rect s = standardized();
  return {s.origin.x + in.left, s.origin.y + in.top, s.size.width - in.left - in.right,
          s.size.height - in.top - in.bottom};
}

Rect Rect::offsetBy(double dx, double dy) const {
  // Copying the whole rectangle carries the null flag along.
  Rect r = *this;
  r.origin.x += dx;
  r.origin.y += dy;
  return r;
}

// Grows outwards to whole points: {0.5, 0.5, 1, 1} becomes {0, 0, 2, 2}.
Rect Rect::integral() const {
  if (null_) return *this;
  double x0 = std::floor(minX()), y0 = std::floor(minY());
  double x1 = std::ceil(maxX()), y1 = std::ceil(maxY());
  return {x0, y0, x1 - x0, y1 - y0};
}

Rect Rect::null() {
  double inf = std::numeric_limits<double>::infinity();
  Rect r{inf, inf, 0, 0};
  r.null_ = true;
  return r;
}

AffineTransform AffineTransform::translation(double tx, double ty) {
  return {1, 0, 0, 1, tx, ty};
}
AffineTransform AffineTransform::scale(double sx, double sy) {
  return {sx, 0, 0, sy, 0, 0};
}
AffineTransform AffineTransform::rotation(double angle) {
  double c = std::cos(angle), s = std::sin(angle);
  return {c, s, -s, c, 0, 0};
}

AffineTransform AffineTransform::concat(const AffineTransform& o) const {
  return {a * o.a + b * o.c, a * o.b + b * o.d,          c * o.a + d * o.c,
          c * o.b + d * o.d, tx * o.a + ty * o.c + o.tx, tx * o.b + ty * o.d + o.ty};
}

// The phone's "translate/scale/rotate a transform" apply the new step first.
AffineTransform AffineTransform::translated(double x, double y) const {
  // For scale(2, 2).translated(10, 0), tx becomes 10 * 2 = 20, so x = 1 maps to 2 * (1 + 10) = 22.
  return translation(x, y).concat(*this);
}
AffineTransform AffineTransform::scaled(double sx, double sy) const {
  return scale(sx, sy).concat(*this);
}
AffineTransform AffineTransform::rotated(double angle) const {
  return rotation(angle).concat(*this);
}

bool AffineTransform::isInvertible() const {
  return std::abs(a * d - b * c) > 1e-12;
}

AffineTransform AffineTransform::inverted() const {
  double det = a * d - b * c;
  // The same threshold as isInvertible(). Callers that must tell a real identity from this
  // fallback have to ask that first.
  if (std::abs(det) <= 1e-12) return {};
  return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
}

Point AffineTransform::apply(const Point& p) const {
  return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
}
// A size has no position, so the translation is left out; a rotation can make the result negative.
Size AffineTransform::apply(const Size& s) const {
  return {a * s.width + c * s.height, b * s.width + d * s.height};
}

Rect AffineTransform::apply(const Rect& r) const {
  if (r.isNull()) return r;
  // All four corners are needed, since a rotation can make any of them the extreme one. A quarter
  // turn takes {0, 0, 10, 20} to about {-20, 0, 20, 10}.
  Point p[4] = {apply(Point{r.minX(), r.minY()}), apply(Point{r.maxX(), r.minY()}),
                apply(Point{r.minX(), r.maxY()}), apply(Point{r.maxX(), r.maxY()})};
  double x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (const auto& q : p) {
    x0 = std::min(x0, q.x);
    x1 = std::max(x1, q.x);
    y0 = std::min(y0, q.y);
    y1 = std::max(y1, q.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

std::string toString(const Point& p) {
  char buf[64];
  // %g keeps six significant digits, so the text is for reading and not for restoring exact
  // values.
  std::snprintf(buf, sizeof buf, "{%g, %g}", p.x, p.y);
  return buf;
}

std::string toString(const Size& s) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "{%g, %g}", s.width, s.height);
  return buf;
}

std::string toString(const Rect& r) {
  char buf[128];
  std::snprintf(buf, sizeof buf, "{{%g, %g}, {%g, %g}}", r.x(), r.y(), r.width(), r.height());
  return buf;
}

}  // namespace platform::ui
