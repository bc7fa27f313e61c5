#pragma once
// Draws laid-out text with pango into a cairo context: per line, the
// background colours of its runs, the glyphs (colours, underline, fonts with
// their fallbacks) and the images of inline attachments.

#include "platform/ui/Geometry.h"

typedef struct _cairo cairo_t;

namespace platform::ui {

class TextLayout;

// `origin` is where the layout's top left goes in the context's user space.
void drawTextLayout(cairo_t* cr, const TextLayout& layout, Point origin);

}  // namespace platform::ui
