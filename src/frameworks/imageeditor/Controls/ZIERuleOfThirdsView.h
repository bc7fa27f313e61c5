#pragma once
// The crop square's overlay: a solid 2-point white frame just inside the
// bounds and dashed lines at the thirds. Transparent and untouchable, so
// the picture below it keeps its gestures.

#include "frameworks/imageeditor/ZIEExport.h"
#include "platform/ui/View.h"

namespace tolvan {

class ZIE_EXPORT ZIERuleOfThirdsView : public platform::ui::View {
 public:
  explicit ZIERuleOfThirdsView(const platform::ui::Rect& frame);
  std::string className() const override { return "ZIERuleOfThirdsView"; }

  // Draws the grid for the rectangle r (the bounds when the whole view is drawn).
  void drawRect(platform::ui::DrawContext& context, const platform::ui::Rect& r) const;
  void drawContent(platform::ui::DrawContext& context) const override { drawRect(context, bounds()); }
};

}  // namespace tolvan
