/*
 * Records drawing commands as a flat list of elements and answers geometric questions about them.
 * The shape builders only issue moveTo, lineTo, curveTo, addArc and close, so they yield the same
 * elements a caller could add by hand. Nothing is computed while recording; bounds and contains
 * turn the list into polygons through flatten each time they are called, so their cost grows with
 * the path.
 */
#include "platform/ui/Path.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

namespace {
constexpr double kKappa = 0.5522847498;  // control distance of a quarter circle
}

Path Path::rect(const Rect& r) {
  Path p;
  Rect s = r.standardized();
  p.moveTo({s.minX(), s.minY()});
  p.lineTo({s.maxX(), s.minY()});
  p.lineTo({s.maxX(), s.maxY()});
  p.lineTo({s.minX(), s.maxY()});
  p.close();
  return p;
}

Path Path::roundedRect(const Rect& r, double radius) {
  Rect s = r.standardized();
  // The radius stops at half the shorter side, where two corners meet: a 100 by 20 rectangle asked
  // for 30 gets 10, and its short ends become half circles.
  radius = std::clamp(radius, 0.0, std::min(s.width(), s.height()) / 2);
  if (radius <= 0) return rect(s);
  Path p;
  double x0 = s.minX(), y0 = s.minY(), x1 = s.maxX(), y1 = s.maxY();
  p.moveTo({x0 + radius, y0});
  p.lineTo({x1 - radius, y0});
  // With y pointing down, -pi/2 is the top of the circle and 0 its right side, so this is the top
  // right corner. Every arc here starts where the line before it ended; changing one end means
  // changing both.
  p.addArc({x1 - radius, y0 + radius}, radius, -M_PI / 2, 0, true);
  p.lineTo({x1, y1 - radius});
  p.addArc({x1 - radius, y1 - radius}, radius, 0, M_PI / 2, true);
  p.lineTo({x0 + radius, y1});
  p.addArc({x0 + radius, y1 - radius}, radius, M_PI / 2, M_PI, true);
  p.lineTo({x0, y0 + radius});
  p.addArc({x0 + radius, y0 + radius}, radius, M_PI, 3 * M_PI / 2, true);
  p.close();
  return p;
}

Path Path::ellipse(const Rect& r) {
  Rect s = r.standardized();
  double cx = s.midX(), cy = s.midY(), rx = s.width() / 2, ry = s.height() / 2;
  // Offset of the control points from the axis ends: a width of 100 gives rx 50 and kx about 27.6,
  // and four such curves approximate the ellipse.
  double kx = rx * kKappa, ky = ry * kKappa;
  Path p;
  p.moveTo({cx + rx, cy});
  p.curveTo({cx + rx, cy + ky}, {cx + kx, cy + ry}, {cx, cy + ry});
  p.curveTo({cx - kx, cy + ry}, {cx - rx, cy + ky}, {cx - rx, cy});
  p.curveTo({cx - rx, cy - ky}, {cx - kx, cy - ry}, {cx, cy - ry});
  p.curveTo({cx + kx, cy - ry}, {cx + rx, cy - ky}, {cx + rx, cy});
  p.close();
  return p;
}

void Path::moveTo(Point p) {
  elements_.push_back({Op::Move, {p, {}, {}}});
}
void Path::lineTo(Point p) {
  elements_.push_back({Op::Line, {p, {}, {}}});
}
void Path::curveTo(Point c1, Point c2, Point end) {
  elements_.push_back({Op::Curve, {c1, c2, end}});
}
void Path::addArc(Point center, double radius, double startAngle, double endAngle, bool clockwise) {
  elements_.push_back({Op::Arc, {center, {radius, startAngle}, {endAngle, clockwise ? 1.0 : 0.0}}});
}
void Path::close() {
  elements_.push_back({Op::Close, {}});
}
void Path::append(const Path& other) {
  elements_.insert(elements_.end(), other.elements_.begin(), other.elements_.end());
}

namespace {
// Flattens the path into closed polygons, for bounds and containment.
std::vector<std::vector<Point>> flatten(const std::vector<Path::Element>& elements) {
  std::vector<std::vector<Point>> polys;
  Point current;
  // The polygon being filled. A path that does not start with a move gets one here, so back() is
  // never called on an empty list.
  auto poly = [&]() -> std::vector<Point>& {
    if (polys.empty()) polys.emplace_back();
    return polys.back();
  };
  for (const auto& e : elements) {
    switch (e.op) {
      case Path::Op::Move:
        polys.emplace_back();
        polys.back().push_back(e.p[0]);
        current = e.p[0];
        break;
      case Path::Op::Line:
        poly().push_back(e.p[0]);
        current = e.p[0];
        break;
      case Path::Op::Curve: {
        Point p0 = current;
        // Sixteen straight steps per curve. The count starts at 1 because the start point, t = 0,
        // was already added by the element before.
        for (int i = 1; i <= 16; ++i) {
          double t = i / 16.0, u = 1 - t;
          Point q{
              u * u * u * p0.x + 3 * u * u * t * e.p[0].x + 3 * u * t * t * e.p[1].x + t * t * t * e.p[2].x,
              u * u * u * p0.y + 3 * u * u * t * e.p[0].y + 3 * u * t * t * e.p[1].y + t * t * t * e.p[2].y};
          poly().push_back(q);
        }
        current = e.p[2];
        break;
      }
      case Path::Op::Arc: {
        double r = e.p[1].x, a0 = e.p[1].y, a1 = e.p[2].x;
        bool cw = e.p[2].y != 0;
        // Whole turns are added until the end angle lies in the asked direction. Clockwise from
        // 3pi/2 to 0 has a gap of 1.5pi, which rounds up to one turn, so the end becomes 2pi and
        // the sweep a quarter circle.
        if (cw && a1 < a0) a1 += 2 * M_PI * std::ceil((a0 - a1) / (2 * M_PI));
        if (!cw && a1 > a0) a1 -= 2 * M_PI * std::ceil((a1 - a0) / (2 * M_PI));
        // Starts at 0, unlike the curve, because an arc's start may differ from the current point;
        // the polygon then gets a straight edge joining the two.
        for (int i = 0; i <= 16; ++i) {
          double a = a0 + (a1 - a0) * i / 16.0;
          Point q{e.p[0].x + r * std::cos(a), e.p[0].y + r * std::sin(a)};
          poly().push_back(q);
          current = q;
        }
        break;
      }
      case Path::Op::Close:
        // No closing point is added, since contains joins the last point to the first itself.
        if (!polys.empty() && !polys.back().empty()) current = polys.back().front();
        break;
    }
  }
  return polys;
}
}  // namespace

// Measured on the flattened points, so control points lying off a curve do not widen the result.
// An empty path gives a default Rect instead of the null one.
Rect Path::bounds() const {
  Rect out = Rect::null();
  for (const auto& poly : flatten(elements_)) {
    for (const auto& p : poly) out = out.unionWith(Rect{p.x, p.y, 0, 0});
  }
  return out.isNull() ? Rect{} : out;
}

bool Path::contains(Point p, bool evenOdd) const {
  int winding = 0;
  int crossings = 0;
  for (const auto& poly : flatten(elements_)) {
    size_t n = poly.size();
    for (size_t i = 0; i < n; ++i) {
      const Point& a = poly[i];
      const Point& b = poly[(i + 1) % n];
      // Counts an edge only when exactly one end is at or above the point's height on screen.
      // Horizontal edges therefore drop out, and the division below never has a zero divisor.
      if ((a.y <= p.y) != (b.y <= p.y)) {
        double x = a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x);
        // Only crossings to the right count. For the square from (0, 0) to (10, 10) and the point
        // (5, 5), the right edge crosses at x = 10 and counts, the left one at x = 0 does not: one
        // crossing, winding 1, inside by either rule.
        if (x > p.x) {
          ++crossings;
          winding += b.y > a.y ? 1 : -1;
        }
      }
    }
  }
  // The rules part where subpaths overlap: two drawn in the same direction give winding 2, inside,
  // but two crossings, outside for even-odd.
  return evenOdd ? (crossings % 2) == 1 : winding != 0;
}

}  // namespace platform::ui
