/*
 * Shows the entries it was given in a history card and closes itself when the card reports OK.
 * Loading creates and fills the card, subscribes to its OK signal and gives the card to the
 * transition animator; each layout pass then measures and centres it. Unlike a delegate, the
 * signal is held through a subscription that lives with the controller.
 */
#include "luckydraw/views/scriptui/KWRCTLuckyDrawHistoryAlertController.h"

#include "platform/foundation/WeakSelf.h"

#include "luckydraw/views/scriptui/KWRCTLuckyDrawHistoryView.h"
#include "platform/ui/View.h"
#include "ui/views/KWTransformAnimator.h"

namespace tolvan {

std::shared_ptr<KWRCTLuckyDrawHistoryAlertController> KWRCTLuckyDrawHistoryAlertController::initWithHistories(
    std::vector<std::shared_ptr<KWLuckyDrawHistoryObject>> histories) {
  auto controller = std::make_shared<KWRCTLuckyDrawHistoryAlertController>(std::move(histories));
  // Needs the shared pointer, so it can't move into the constructor.
  controller->setTransitioningDelegate(controller);
  return controller;
}

KWRCTLuckyDrawHistoryAlertController::KWRCTLuckyDrawHistoryAlertController(
    std::vector<std::shared_ptr<KWLuckyDrawHistoryObject>> histories)
    : histories_(std::move(histories)) {
  setModalPresentationStyle(platform::ui::ModalPresentationStyle::Custom);
}

void KWRCTLuckyDrawHistoryAlertController::viewDidLoad() {
  ViewController::viewDidLoad();
  view()->setBackgroundColor(platform::ui::Color::white(0, 0.35));
  historyView_ = KWRCTLuckyDrawHistoryView::create();
  historyView_->setHistories(histories_);
  // The controller holds both the card and the subscription, so a strong capture would close a
  // cycle and neither would be freed.
  auto weak = platform::weakSelf(this);
  okSub_ = historyView_->didTapOk().subscribeNext([weak](const rx::Unit&) {
    if (auto self = weak.lock()) self->dismissViewController(true, {});
  });
  view()->addSubview(historyView_);
  animator()->setTransformView(historyView_);
}

void KWRCTLuckyDrawHistoryAlertController::viewWillLayoutSubviews() {
  ViewController::viewWillLayoutSubviews();
  // Nothing to place until viewDidLoad has made the card.
  if (!historyView_) return;
  const auto b = view()->bounds();
  // Measured on each pass, so the card stays fitted and centred when the view's bounds change.
  const auto size = historyView_->sizeThatFits({KWRCTLuckyDrawHistoryView::preferredWidth(), 0});
  historyView_->setBounds({{0, 0}, size});
  historyView_->setCenter({b.midX(), b.midY()});
}

}  // namespace tolvan
