/*
 * Applies one bottom inset to both content and scroll indicators, and scrolls to the content's
 * last one-point square without animation.
 */
#include "chat/screens/KWMessageTableView.h"

namespace tolvan {

void KWMessageTableView::setBottomInset(double inset) {
  const platform::ui::EdgeInsets insets{0, 0, inset, 0};
  setContentInset(insets);
  setScrollIndicatorInsets(insets);
}

void KWMessageTableView::scrollToLastPoint() {
  scrollRectToVisible(platform::ui::Rect{0, contentSize().height - 1, 1, 1}, false);
}

}  // namespace tolvan
