/*
 * Creates the lucky-draw view in the constructor, so callers can configure it before the screen is
 * pushed, gives it the screen's whole bounds at load and after each layout pass, and clears the
 * red dot on each appearance, skipping that when the context yields no source.
 */
#include "luckydraw/screens/KWLuckyDrawViewController.h"

#include "luckydraw/ports/KWLuckyDrawScreenSource.h"
#include "luckydraw/screens/KWLuckyDrawView.h"
#include "ui/language/KWLanguage.h"

namespace tolvan {

KWLuckyDrawViewController::KWLuckyDrawViewController(KWScreenContext context)
    : context_(std::move(context)), luckyDrawView_(KWLuckyDrawView::create(context_)) {
  setTitlePhrase("ky_label_lucky_draw");
}

void KWLuckyDrawViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  setHidesBottomBarWhenPushed(true);
  view()->addSubview(luckyDrawView_);
  luckyDrawView_->setFrame(view()->bounds());
}

void KWLuckyDrawViewController::viewDidLayoutSubviews() {
  KWViewController::viewDidLayoutSubviews();
  luckyDrawView_->setFrame(view()->bounds());
}

void KWLuckyDrawViewController::viewDidAppear(bool animated) {
  KWViewController::viewDidAppear(animated);
  if (auto source = context_.findPort<KWLuckyDrawScreenSource>()) source->clearLuckyDrawRedDot();
}

}  // namespace tolvan
