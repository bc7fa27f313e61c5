#include "platform/ui/ViewImage.h"

#include "platform/ui/DrawContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageContext.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewRenderer.h"

namespace platform::ui {

std::shared_ptr<Image> renderViewToImage(View& view, double scale) {
  view.layoutIfNeeded();
  Rect b = view.bounds();
  ImageContext context(b.size, scale);
  cairo_t* cr = context.cairo();
  // drawView places the view by its frame in its superview: undo that.
  cairo_translate(cr, -(view.center().x - b.width() / 2), -(view.center().y - b.height() / 2));
  DrawContext ctx(cr, scale);
  ViewRenderer::drawView(ctx, view);
  return context.image();
}

}  // namespace platform::ui
