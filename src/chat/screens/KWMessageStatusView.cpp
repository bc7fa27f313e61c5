/*
 * Keeps the status mark of one message in step with its view model. setMessage() stores the
 * message, moves the subscription to the given port and redraws; later updates naming the
 * message's id come back through the same updateWithMessage(). A tap on the button only reaches
 * the delegate, which decides what to do.
 */
#include "chat/screens/KWMessageStatusView.h"

#include <algorithm>

#include "chat/KWMessageVM.h"
#include "chat/screens/KWMessageUpdates.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageAssets.h"

namespace tolvan {

using platform::ui::ActivityIndicatorView;
using platform::ui::Button;

std::shared_ptr<KWMessageStatusView> KWMessageStatusView::create() {
  auto view = std::make_shared<KWMessageStatusView>();
  std::weak_ptr<KWMessageStatusView> weak = view;
  // The button is wired here rather than in the constructor because the target and the weak
  // pointer need a view already owned by a shared_ptr.
  view->resendBtn_->addTarget(view, platform::ui::ControlEventTouchUpInside, [weak](auto&&...) {
    if (auto self = weak.lock()) self->didTapButton();
  });
  return view;
}

void KWMessageStatusView::setMessage(std::shared_ptr<KWMessageVM> message,
                                     std::shared_ptr<KWMessageUpdates> updates) {
  message_ = std::move(message);
  followUpdates(std::move(updates));
  updateWithMessage();
}

void KWMessageStatusView::followUpdates(std::shared_ptr<KWMessageUpdates> port) {
  // Cells are given messages often, mostly with the same port; keeping the subscription is enough
  // because the callback reads message_ when it runs.
  if (port == updatesPort_) return;
  updatesPort_ = std::move(port);
  // Dropped before the null check, so a null port leaves no old subscription behind.
  updates_ = {};
  if (!updatesPort_) return;
  auto weak = platform::weakSelf(this);
  updates_ = updatesPort_->observeUpdatedMessages([weak](const std::vector<KWMessageObjectID>& ids) {
    auto self = weak.lock();
    if (!self || !self->message_) return;
    // The message view models are updated in place by the engine's cache;
    // only the shown look has to follow.
    if (std::find(ids.begin(), ids.end(), self->message_->messageID()) != ids.end())
      self->updateWithMessage();
  });
}

KWMessageStatusView::KWMessageStatusView()
    : resendBtn_(std::make_shared<Button>()),
      sendingView_(std::make_shared<ActivityIndicatorView>(ActivityIndicatorView::Style::Medium)) {
  resendBtn_->setImage(platform::ui::ImageAssets::shared().named("chat_nav_ic_fail"));
  resendBtn_->setAccessibilityIdentifier("message.resend");
  sendingView_->setColor(platform::ui::Color::whiteColor());
  addSubview(resendBtn_);
  addSubview(sendingView_);
  setHidden(true);
}

void KWMessageStatusView::updateWithMessage() {
  // No message counts as status 0, which hides both children and stops the spinner.
  const int32_t status = message_ ? message_->status() : 0;
  sendingView_->setHidden(status != 1);
  resendBtn_->setHidden(status != 2);
  setHidden(!message_ || message_->isSent());
  // Touches are taken only while the resend button shows.
  setUserInteractionEnabled(status == 2);
  if (status == 1) {
    sendingView_->startAnimating();
  } else {
    sendingView_->stopAnimating();
  }
  // Set again after the start or stop call, so that visibility depends on the status alone
  // whatever the animation calls do to it.
  sendingView_->setHidden(status != 1);
  setNeedsLayout();
}

void KWMessageStatusView::didTapButton() {
  if (auto d = delegate_.lock()) d->didTapStatusButton(*this);
}

void KWMessageStatusView::layoutSubviews() {
  View::layoutSubviews();
  // A hidden child keeps its old frame; the setNeedsLayout() in updateWithMessage() gives it a
  // current one when it is shown.
  if (!resendBtn_->isHidden()) resendBtn_->setFrame(bounds());
  if (!sendingView_->isHidden()) sendingView_->setFrame(bounds());
}

}  // namespace tolvan
