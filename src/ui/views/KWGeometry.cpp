/*
 * Computes sizes and rectangles for layout and places views and layers within their parents. The
 * centring functions use half of the parent's bounds size, and the overloads that take no size
 * keep the present one. They read the parent once and leave no link to it, so they must run after
 * the parent has its size and again when that changes.
 */
#include "ui/views/KWGeometry.h"

#include <algorithm>
#include <unordered_set>

#include "platform/ui/Layer.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace tolvan {

using platform::ui::Rect;
using platform::ui::Size;

Size KWSizeMax(Size a, Size b) {
  return {std::max(a.width, b.width), std::max(a.height, b.height)};
}

Rect KWRectCenteredInSize(const Rect& bounds, Size size) {
  return {(bounds.width() - size.width) / 2, (bounds.height() - size.height) / 2, size.width, size.height};
}

// Each side is clamped on its own, so the ratio may change: 200 × 20 in 100 × 60 becomes 100 × 20
// at (0, 20).
Rect KWRectClampedCenteredInSize(const Rect& bounds, Size size) {
  return KWRectCenteredInSize(bounds,
                              {std::min(size.width, bounds.width()), std::min(size.height, bounds.height())});
}

// t is not clamped: 0 gives a, 1 gives b, and values outside that range carry on past them.
Rect KWRectInterpolate(const Rect& a, const Rect& b, double t) {
  auto mix = [t](double x, double y) { return x + (y - x) * t; };
  return {mix(a.x(), b.x()), mix(a.y(), b.y()), mix(a.width(), b.width()), mix(a.height(), b.height())};
}

Size sizeFromSizeConstrained(Size size, Size limit) {
  // No ratio without an area: nothing to fit.
  if (!(size.width > 0) || !(size.height > 0)) return size;
  // Taken before either cut. Limiting 200 × 800 to 300 × 200 leaves the width alone, then the
  // height cut gives a width of 200 × 0.25 = 50. The second cut can only narrow the result, so the
  // width limit still holds after it.
  const double r = size.width / size.height;
  if (size.width > limit.width) size = {limit.width, limit.width / r};
  if (size.height > limit.height) size = {limit.height * r, limit.height};
  return size;
}

namespace {
// Without a parent the bounds are empty, so centring puts the middle of the view at the origin: 40
// × 20 lands at (-20, -10).
Rect parentBounds(const platform::ui::View& v) {
  return v.superview() ? v.superview()->bounds() : Rect{};
}
Rect parentBounds(const platform::ui::Layer& l) {
  return l.superlayer() ? l.superlayer()->bounds() : Rect{};
}
}  // namespace

void centerWithWidth(platform::ui::View& view, double w, double h) {
  const auto p = parentBounds(view);
  view.setFrame({p.width() / 2 - w / 2, p.height() / 2 - h / 2, w, h});
}
void centerSelf(platform::ui::View& view) {
  centerWithWidth(view, view.frame().width(), view.frame().height());
}
void centerHorizontally(platform::ui::View& view, double y, double w, double h) {
  view.setFrame({parentBounds(view).width() / 2 - w / 2, y, w, h});
}
void centerHorizontally(platform::ui::View& view, double y) {
  centerHorizontally(view, y, view.frame().width(), view.frame().height());
}
void centerVertically(platform::ui::View& view, double x, double w, double h) {
  view.setFrame({x, parentBounds(view).height() / 2 - h / 2, w, h});
}
void centerVertically(platform::ui::View& view, double x) {
  centerVertically(view, x, view.frame().width(), view.frame().height());
}
void centerVertically(platform::ui::View& view) {
  // Moves the centre only, so the size and the horizontal position stay.
  view.setCenter({view.center().x, parentBounds(view).height() / 2});
}
void setFrameWidth(platform::ui::View& view, double width) {
  auto f = view.frame();
  f.size.width = width;
  view.setFrame(f);
}

void centerWithWidth(platform::ui::Layer& layer, double w, double h) {
  const auto p = parentBounds(layer);
  layer.setFrame({p.width() / 2 - w / 2, p.height() / 2 - h / 2, w, h});
}
void centerSelf(platform::ui::Layer& layer) {
  centerWithWidth(layer, layer.frame().width(), layer.frame().height());
}
void centerHorizontally(platform::ui::Layer& layer, double y, double w, double h) {
  layer.setFrame({parentBounds(layer).width() / 2 - w / 2, y, w, h});
}
void centerVertically(platform::ui::Layer& layer, double x, double w, double h) {
  layer.setFrame({x, parentBounds(layer).height() / 2 - h / 2, w, h});
}
void centerHorizontally(platform::ui::Layer& layer, double y) {
  centerHorizontally(layer, y, layer.frame().width(), layer.frame().height());
}
void centerVertically(platform::ui::Layer& layer, double x) {
  centerVertically(layer, x, layer.frame().width(), layer.frame().height());
}

platform::ui::View* kw_commonSuperview(platform::ui::View& first, platform::ui::View& second) {
  // Both walks climb one step per turn and share this set. The first view met twice is the nearest
  // common one, because whichever walk reaches it second finds it before anything above it. Views
  // in separate trees run both walks to the top and give null.
  std::unordered_set<const platform::ui::View*> seen;
  platform::ui::View* a = &first;
  platform::ui::View* b = &second;
  while (a || b) {
    if (a) {
      if (!seen.insert(a).second) return a;
      a = a->superview();
    }
    if (b) {
      if (!seen.insert(b).second) return b;
      b = b->superview();
    }
  }
  return nullptr;
}

Rect kw_frameOnWindow(const platform::ui::View& view) {
  auto* window = view.window();
  if (!window) return {};
  if (!view.superview()) return view.frame();
  // A frame is in its parent's coordinates, so the parent does the conversion.
  return view.superview()->convertRect(view.frame(), window);
}

}  // namespace tolvan
