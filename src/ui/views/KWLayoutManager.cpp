#include "ui/views/KWLayoutManager.h"

#include "platform/ui/AttributedString.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/View.h"
#include "ui/views/KWViewAttachment.h"

namespace tolvan {

void KWLayoutManager::drawGlyphs(const platform::ui::AttributedString& text,
                                 const platform::ui::TextLayout& layout, platform::ui::Point origin) {
  for (const auto& run : text.runs()) {
    auto attachment = std::dynamic_pointer_cast<KWViewAttachment>(run.attributes->attachment);
    if (!attachment || !attachment->view()) continue;
    const platform::ui::Rect box = layout.boundingRectForRange(run.range);
    // A character cut off by the line limit is not drawn: its view stays as it was.
    if (box.isNull()) continue;
    auto& view = *attachment->view();
    const double h = view.frame().height();
    view.setFrame({box.x() + origin.x, box.y() + origin.y + box.height() - h, box.width(), h});
    view.setHidden(false);
  }
}

}  // namespace tolvan
