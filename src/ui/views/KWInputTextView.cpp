#include "ui/views/KWInputTextView.h"

namespace tolvan {

platform::ui::Responder* KWInputTextView::nextResponder() const {
  if (auto r = override_.lock()) return r.get();
  return TextView::nextResponder();
}

bool KWInputTextView::canPerformAction(std::string_view action) const {
  return override_.expired() && TextView::canPerformAction(action);
}

}  // namespace tolvan
