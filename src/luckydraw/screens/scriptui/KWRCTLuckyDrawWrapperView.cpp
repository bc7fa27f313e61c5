/*
 * Creates the lucky-draw view with an empty frame and adds it as a subview; its size comes later,
 * from the wrapper's bounds.
 */
#include "luckydraw/screens/scriptui/KWRCTLuckyDrawWrapperView.h"

#include "luckydraw/screens/scriptui/KWRCTLuckyDrawView.h"

namespace tolvan {

KWRCTLuckyDrawWrapperView::KWRCTLuckyDrawWrapperView(KWScreenContext context)
    : luckyDrawView_(KWRCTLuckyDrawView::initWithFrame({}, std::move(context))) {
  addSubview(luckyDrawView_);
}

void KWRCTLuckyDrawWrapperView::layoutSubviews() {
  View::layoutSubviews();
  luckyDrawView_->setFrame(bounds());
}

}  // namespace tolvan
