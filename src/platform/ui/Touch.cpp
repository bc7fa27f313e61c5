/*
 * Converts a touch's stored window positions to a view's coordinates; the view it began in is held
 * weakly and may become null.
 */
#include "platform/ui/Touch.h"

#include "platform/ui/View.h"

namespace platform::ui {

View* Touch::view() const {
  return view_.lock().get();
}

Point Touch::locationInView(const View* view) const {
  return view ? view->convertPointFrom(location_, nullptr) : location_;
}

Point Touch::previousLocationInView(const View* view) const {
  return view ? view->convertPointFrom(previous_, nullptr) : previous_;
}

}  // namespace platform::ui
