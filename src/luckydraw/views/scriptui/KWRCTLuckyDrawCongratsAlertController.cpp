/*
 * Builds the dialog around one draw result. The factory connects the transition, loading makes the
 * card and registers this controller as its delegate, and each layout pass measures and centres
 * the card. A tap on OK comes back as a delegate call and dismisses the dialog.
 */
#include "luckydraw/views/scriptui/KWRCTLuckyDrawCongratsAlertController.h"

#include "platform/foundation/WeakSelf.h"

#include "luckydraw/KWLuckyDrawHistoryObject.h"
#include "ui/views/KWTransformAnimator.h"

namespace tolvan {

std::shared_ptr<KWRCTLuckyDrawCongratsAlertController> KWRCTLuckyDrawCongratsAlertController::initWithResult(
    std::shared_ptr<KWLuckyDrawHistoryObject> result) {
  auto controller = KWViewController::make<KWRCTLuckyDrawCongratsAlertController>(std::move(result));
  // Set here and not in the constructor, because it needs the shared pointer, which exists only
  // once make has returned.
  controller->setTransitioningDelegate(controller);
  return controller;
}

KWRCTLuckyDrawCongratsAlertController::KWRCTLuckyDrawCongratsAlertController(
    std::shared_ptr<KWLuckyDrawHistoryObject> result)
    : result_(std::move(result)) {
  setModalPresentationStyle(platform::ui::ModalPresentationStyle::Custom);
}

void KWRCTLuckyDrawCongratsAlertController::viewDidLoad() {
  KWViewController::viewDidLoad();
  view()->setBackgroundColor(platform::ui::Color::white(0, 0.35));
  congratsView_ = KWRCTLuckyDrawCongratsView::create();
  congratsView_->setHistory(result_);
  congratsView_->setDelegate(platform::sharedSelf(this));
  view()->addSubview(congratsView_);
  animator()->setTransformView(congratsView_);
}

void KWRCTLuckyDrawCongratsAlertController::viewWillLayoutSubviews() {
  KWViewController::viewWillLayoutSubviews();
  // The card is null until viewDidLoad has made it.
  if (!congratsView_) return;
  const auto b = view()->bounds();
  // The height of 0 is ignored: the card works out its height from this width and its texts.
  const auto size = congratsView_->sizeThatFits({KWRCTLuckyDrawCongratsView::preferredWidth(), 0});
  // Centred; the transform animator scales it about its centre.
  congratsView_->setBounds({{0, 0}, size});
  congratsView_->setCenter({b.midX(), b.midY()});
}

void KWRCTLuckyDrawCongratsAlertController::congratsViewDidTapOk(KWRCTLuckyDrawCongratsView&) {
  dismissViewController(true, {});
}

}  // namespace tolvan
