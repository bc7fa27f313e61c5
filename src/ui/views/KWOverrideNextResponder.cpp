#include "ui/views/KWOverrideNextResponder.h"

#include "platform/ui/GrowingTextView.h"

namespace tolvan {

std::shared_ptr<platform::ui::GrowingTextView> KWOverrideNextResponder::makeGrowingTextView() {
  return platform::ui::GrowingTextView::create(std::make_shared<KWInputTextView>(platform::ui::Rect{}));
}

KWInputTextView* KWOverrideNextResponder::inputTextView() const {
  auto view = view_.lock();
  return view ? dynamic_cast<KWInputTextView*>(&view->internalTextView()) : nullptr;
}

void KWOverrideNextResponder::willShowMenu(const std::shared_ptr<platform::ui::Responder>& responder) {
  if (auto* input = inputTextView()) input->setOverrideNextResponder(responder);
}

void KWOverrideNextResponder::willHideMenu() {
  if (auto* input = inputTextView()) input->willHideMenu();
}

}  // namespace tolvan
