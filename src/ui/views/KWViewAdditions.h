#pragma once
// View and screen helpers: pictures of a view (the visible bounds, or a
// scroll view's whole content), finding a layer, a recursive description,
// safe-area insets and constraints, and whether a screen is on show.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>

#include "platform/ui/Forward.h"
#include "platform/ui/Geometry.h"

namespace tolvan {

// The view's bounds as an image at the screen's scale.
std::shared_ptr<platform::ui::Image> imageFromView(platform::ui::View& view);
// `rect` (bounds coordinates) of what the view shows now.
std::shared_ptr<platform::ui::Image> kw_screenshotWithFrame(platform::ui::View& view,
                                                            const platform::ui::Rect& rect);
// `rect` (content coordinates) of the whole content, also what is scrolled
// away; the scroll position and frame are put back afterwards. Drawn at the
// screen's scale, or smaller where the picture would pass `maxPixels` or an
// image's limits.
std::shared_ptr<platform::ui::Image> kw_screenshotWithFrame(platform::ui::ScrollView& view,
                                                            const platform::ui::Rect& rect,
                                                            int64_t maxPixels = INT64_MAX);

// The view's own layer when it is a `type`, else the first match in the
// subviews, depth first; null when none.
platform::ui::Layer* recursivelyFindLayerOfClass(platform::ui::View& view, const std::type_info& type);
// "(" + the view's description + its subviews' descriptions + ")".
std::string kw_recursiveDescription(const platform::ui::View& view);
platform::ui::EdgeInsets kw_safeAreaInsets(const platform::ui::View& view);

// Loaded, in a window and not hidden; never loads the view.
bool isViewVisible(const platform::ui::ViewController& controller);
// Ties the made view's top, bottom, left and right to the controller's safe
// area; the four statements, in that order, live as long as the make block.
std::array<platform::ui::ConstraintChain*, 4> kw_safeAreaConstraintsWithMaker(
    platform::ui::ViewController& controller, platform::ui::ConstraintMaker& make);

}  // namespace tolvan
