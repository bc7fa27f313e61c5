#pragma once
// The two drawing helpers of the crop grid, exported for hosts that draw
// their own frames: a rectangle whose stroke stays inside a given one, and
// one dashed segment.

#include "frameworks/imageeditor/ZIEExport.h"
#include "platform/ui/Color.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Geometry.h"

namespace tolvan {

// (x + w/2, y + w/2, width − w, height − w): stroked with width w, the line
// stays inside `rect`.
ZIE_EXPORT platform::ui::Rect ZIERectForStrokeOfWidth(double width, const platform::ui::Rect& rect);

// One segment dashed 3 on, 3 off with square caps, from (x1, y1) to (x2, y2),
// both moved by half the width right and down. The context's state is
// restored afterwards.
ZIE_EXPORT void ZIEDrawDashStroke(platform::ui::DrawContext& context, const platform::ui::Color& color,
                                  double x1, double y1, double x2, double y2, double width);

}  // namespace tolvan
