#pragma once
// Geometry used by layout code, and the view and layer placement helpers:
// centring in the parent's bounds, aspect-fit without enlarging, finding a
// common ancestor and a view's frame on its window.

#include <memory>

#include "platform/ui/Forward.h"
#include "platform/ui/Geometry.h"

namespace tolvan {

platform::ui::Size KWSizeMax(platform::ui::Size a, platform::ui::Size b);
// Centred in the bounds' own coordinates: the bounds origin is not added.
platform::ui::Rect KWRectCenteredInSize(const platform::ui::Rect& bounds, platform::ui::Size size);
platform::ui::Rect KWRectClampedCenteredInSize(const platform::ui::Rect& bounds, platform::ui::Size size);
platform::ui::Rect KWRectInterpolate(const platform::ui::Rect& a, const platform::ui::Rect& b, double t);
// Aspect-fit into `limit`, never larger than `size`; a size with no area comes back unchanged.
platform::ui::Size sizeFromSizeConstrained(platform::ui::Size size, platform::ui::Size limit);

void centerWithWidth(platform::ui::View& view, double w, double h);
void centerSelf(platform::ui::View& view);
void centerHorizontally(platform::ui::View& view, double y, double w, double h);
void centerHorizontally(platform::ui::View& view, double y);
void centerVertically(platform::ui::View& view, double x, double w, double h);
void centerVertically(platform::ui::View& view, double x);
void centerVertically(platform::ui::View& view);
void setFrameWidth(platform::ui::View& view, double width);

void centerWithWidth(platform::ui::Layer& layer, double w, double h);
void centerSelf(platform::ui::Layer& layer);
void centerHorizontally(platform::ui::Layer& layer, double y, double w, double h);
void centerVertically(platform::ui::Layer& layer, double x, double w, double h);
void centerHorizontally(platform::ui::Layer& layer, double y);
void centerVertically(platform::ui::Layer& layer, double x);

// The nearest ancestor both share, each counting as its own; null when none.
platform::ui::View* kw_commonSuperview(platform::ui::View& a, platform::ui::View& b);
// The frame in window coordinates; zero when the view is in no window.
platform::ui::Rect kw_frameOnWindow(const platform::ui::View& view);

}  // namespace tolvan
