#pragma once
// Points, sizes, rectangles, insets and affine transforms in points, with the
// phone's conventions: y grows downwards, rectangles keep their origin at the
// top left, and a transform maps (x, y) to (a·x + c·y + tx, b·x + d·y + ty).

#include <cstdint>
#include <string>

namespace platform::ui {

// Edges of a rectangle, as bits.
enum RectEdge : uint32_t {
  RectEdgeNone = 0,
  RectEdgeTop = 1 << 0,
  RectEdgeLeft = 1 << 1,
  RectEdgeBottom = 1 << 2,
  RectEdgeRight = 1 << 3,
  RectEdgeAll = 0xf,
};

struct Point {
  double x = 0;
  double y = 0;

  bool operator==(const Point&) const = default;
  Point operator+(const Point& o) const { return {x + o.x, y + o.y}; }
  Point operator-(const Point& o) const { return {x - o.x, y - o.y}; }
  double distanceTo(const Point& o) const;
};

struct Size {
  double width = 0;
  double height = 0;

  bool operator==(const Size&) const = default;
  bool isEmpty() const { return width <= 0 || height <= 0; }
};

struct EdgeInsets {
  double top = 0;
  double left = 0;
  double bottom = 0;
  double right = 0;

  bool operator==(const EdgeInsets&) const = default;
  static EdgeInsets all(double v) { return {v, v, v, v}; }
};

struct Rect {
  Point origin;
  Size size;

  Rect() = default;
  Rect(Point o, Size s) : origin(o), size(s) {}
  Rect(double x, double y, double w, double h) : origin{x, y}, size{w, h} {}

  bool operator==(const Rect&) const = default;

  double x() const { return origin.x; }
  double y() const { return origin.y; }
  double width() const { return size.width; }
  double height() const { return size.height; }
  double minX() const;
  double minY() const;
  double maxX() const;
  double maxY() const;
  double midX() const { return (minX() + maxX()) / 2; }
  double midY() const { return (minY() + maxY()) / 2; }
  Point center() const { return {midX(), midY()}; }

  // Negative sizes are turned around, as the phone does.
  Rect standardized() const;
  bool isEmpty() const { return size.width == 0 || size.height == 0; }
  bool isNull() const { return null_; }
  // Half-open on the far edges: a point on maxX is outside.
  bool contains(const Point& p) const;
  bool contains(const Rect& r) const;
  bool intersects(const Rect& r) const;
  // Rect::null() when the two do not meet.
  Rect intersection(const Rect& r) const;
  Rect unionWith(const Rect& r) const;
  Rect insetBy(double dx, double dy) const;
  Rect inset(const EdgeInsets& insets) const;
  Rect offsetBy(double dx, double dy) const;
  Rect integral() const;

  // The empty "no rectangle" value, the result of intersecting disjoint rectangles.
  static Rect null();

 private:
  bool null_ = false;
};

struct AffineTransform {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  bool operator==(const AffineTransform&) const = default;
  bool isIdentity() const { return *this == AffineTransform{}; }

  static AffineTransform identity() { return {}; }
  static AffineTransform translation(double tx, double ty);
  static AffineTransform scale(double sx, double sy);
  // Radians; positive turns clockwise on screen (y down).
  static AffineTransform rotation(double angle);

  // this, then other.
  AffineTransform concat(const AffineTransform& other) const;
  AffineTransform translated(double x, double y) const;
  AffineTransform scaled(double sx, double sy) const;
  AffineTransform rotated(double angle) const;
  // Identity when the transform cannot be inverted.
  AffineTransform inverted() const;
  bool isInvertible() const;

  Point apply(const Point& p) const;
  Size apply(const Size& s) const;
  // The bounding box of the transformed rectangle.
  Rect apply(const Rect& r) const;
};

std::string toString(const Point& p);
std::string toString(const Size& s);
std::string toString(const Rect& r);

}  // namespace platform::ui
