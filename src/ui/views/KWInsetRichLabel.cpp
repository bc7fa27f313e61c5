/*
 * The constructor applies the line limit and side insets to any frame.
 */
#include "ui/views/KWInsetRichLabel.h"

namespace tolvan {

KWInsetRichLabel::KWInsetRichLabel(const platform::ui::Rect& frame) : RichLabel(frame) {
  setNumberOfLines(1);
  setTextContainerInset({0, 3, 0, 3});
}

}  // namespace tolvan
