/*
 * Wraps the chooser card in a modal controller: the card does the choosing, and its two signals
 * are passed straight through. The controller adds the dimming, gives the card to the transition
 * animator and keeps it centred at its current height.
 */
#include "luckydraw/views/scriptui/KWRCTLuckyDrawServerAlertController.h"

#include "luckydraw/views/scriptui/KWRCTLuckyDrawServerListView.h"
#include "platform/ui/View.h"
#include "ui/views/KWTransformAnimator.h"

namespace tolvan {

std::shared_ptr<KWRCTLuckyDrawServerAlertController>
KWRCTLuckyDrawServerAlertController::initWithLuckyDrawServerArr(
    std::vector<KWLuckyDrawServerObject> servers) {
  auto controller = std::make_shared<KWRCTLuckyDrawServerAlertController>(std::move(servers));
  // The controller is its own transitioning delegate. This is done here because the constructor
  // has no shared pointer to itself yet.
  controller->setTransitioningDelegate(controller);
  return controller;
}

KWRCTLuckyDrawServerAlertController::KWRCTLuckyDrawServerAlertController(
    std::vector<KWLuckyDrawServerObject> servers)
    : serverView_(KWRCTLuckyDrawServerListView::initWithLuckyDrawServerArr(std::move(servers))) {
  setModalPresentationStyle(platform::ui::ModalPresentationStyle::Custom);
}

rx::Signal<rx::Unit> KWRCTLuckyDrawServerAlertController::didTapCancel() const {
  return serverView_->didTapCancel();
}

rx::Signal<KWLuckyDrawServerObject> KWRCTLuckyDrawServerAlertController::didSelectServer() const {
  return serverView_->didSelectServer();
}

uint32_t KWRCTLuckyDrawServerAlertController::supportedInterfaceOrientations() const {
  return platform::ui::InterfaceOrientationMaskPortrait;
}

void KWRCTLuckyDrawServerAlertController::viewDidLoad() {
  ViewController::viewDidLoad();
  view()->setBackgroundColor(platform::ui::Color::white(0, 0.35));
  view()->addSubview(serverView_);
  animator()->setTransformView(serverView_);
}

void KWRCTLuckyDrawServerAlertController::viewWillLayoutSubviews() {
  ViewController::viewWillLayoutSubviews();
  const auto b = view()->bounds();
  // Measured on every pass, since opening the list makes the card taller; toggleServerList() marks
  // this view for layout for that reason.
  const auto size = serverView_->sizeThatFits({KWRCTLuckyDrawServerListView::kWidth, 0});
  // Bounds and centre are set instead of the frame, which isn't reliable while the transition has
  // a transform on the card.
  serverView_->setBounds({{0, 0}, size});
  serverView_->setCenter({b.midX(), b.midY()});
}

}  // namespace tolvan
