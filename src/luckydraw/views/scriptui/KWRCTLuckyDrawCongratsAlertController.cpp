#include "luckydraw/views/scriptui/KWRCTLuckyDrawCongratsAlertController.h"

#include "platform/foundation/WeakSelf.h"

#include "luckydraw/KWLuckyDrawHistoryObject.h"
#include "ui/views/KWTransformAnimator.h"

namespace tolvan {

std::shared_ptr<KWRCTLuckyDrawCongratsAlertController> KWRCTLuckyDrawCongratsAlertController::initWithResult(
    std::shared_ptr<KWLuckyDrawHistoryObject> result) {
  auto controller = KWViewController::make<KWRCTLuckyDrawCongratsAlertController>(std::move(result));
  controller->setTransitioningDelegate(controller);
  return controller;
}

KWRCTLuckyDrawCongratsAlertController::KWRCTLuckyDrawCongratsAlertController(
    std::shared_ptr<KWLuckyDrawHistoryObject> result)
    : result_(std::move(result)), animator_(std::make_shared<KWTransformAnimator>()) {
  setModalPresentationStyle(platform::ui::ModalPresentationStyle::Custom);
}

void KWRCTLuckyDrawCongratsAlertController::viewDidLoad() {
  KWViewController::viewDidLoad();
  view()->setBackgroundColor(platform::ui::Color::white(0, 0.35));
  congratsView_ = KWRCTLuckyDrawCongratsView::create();
  congratsView_->setHistory(result_);
  congratsView_->setDelegate(platform::sharedSelf(this));
  view()->addSubview(congratsView_);
  animator_->setTransformView(congratsView_);
}

void KWRCTLuckyDrawCongratsAlertController::viewWillLayoutSubviews() {
  KWViewController::viewWillLayoutSubviews();
  if (!congratsView_) return;
  const auto b = view()->bounds();
  const auto size = congratsView_->sizeThatFits({KWRCTLuckyDrawCongratsView::preferredWidth(), 0});
  // Centred; the transform animator scales it about its centre.
  congratsView_->setBounds({{0, 0}, size});
  congratsView_->setCenter({b.midX(), b.midY()});
}

void KWRCTLuckyDrawCongratsAlertController::congratsViewDidTapOk(KWRCTLuckyDrawCongratsView&) {
  dismissViewController(true, {});
}

std::shared_ptr<platform::ui::AnimatedTransitioning>
KWRCTLuckyDrawCongratsAlertController::animationControllerForPresentedController(
    platform::ui::ViewController&, platform::ui::ViewController&, platform::ui::ViewController&) {
  animator_->setIsPresenting(true);
  return animator_;
}

std::shared_ptr<platform::ui::AnimatedTransitioning>
KWRCTLuckyDrawCongratsAlertController::animationControllerForDismissedController(
    platform::ui::ViewController&) {
  animator_->setIsPresenting(false);
  return animator_;
}

}  // namespace tolvan
