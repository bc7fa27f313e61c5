/*
 * Joins a stream screen to the picture-in-picture window in both directions. Window state such as
 * full screen or orientation is passed down to the screen, and the screen's taps and relayout
 * requests go up through the delegate to the window. Subscriptions bound to ended() run until
 * dismissal or destruction. setUpScreen has to run before any method that uses streamVC_.
 */
#include "live/pip/KWTVStreamScreenPIPProvider.h"

#include "platform/foundation/WeakSelf.h"

#include "hub/KWHubPort.h"
#include "live/KWTVManager.h"
#include "live/pip/KWTVPIPEnvironment.h"
#include "live/pip/KWTVPIPInfoView.h"
#include "live/pip/KWTVPIPView.h"
#include "platform/ui/Label.h"

namespace tolvan {

KWTVStreamScreenPIPProvider::KWTVStreamScreenPIPProvider(std::weak_ptr<KWTVPipViewProviderDelegate> delegate,
                                                         std::shared_ptr<KWTVManager> manager)
    : delegate_(std::move(delegate)),
      manager_(std::move(manager)),
      titleLabel_(std::make_shared<platform::ui::Label>()),
      subtitleLabel_(std::make_shared<platform::ui::Label>()) {
  // The info view is given the same label objects this class keeps, so setBottomText can change
  // the text later without going through the view.
  bottomView_ = KWTVPIPInfoView::create(titleLabel_, subtitleLabel_);
}

KWTVStreamScreenPIPProvider::~KWTVStreamScreenPIPProvider() {
  ended_.sendCompleted();
}

void KWTVStreamScreenPIPProvider::setUpScreen() {
  // The screen gets only a weak pointer back, because this object owns the screen and a strong one
  // would keep both alive.
  auto self = platform::weakSelf(this);
  streamVC_ = KWViewController::make<KWTVStreamViewController>(self, manager_.lock());
}

std::shared_ptr<platform::ui::View> KWTVStreamScreenPIPProvider::playerView() const {
  return streamVC_->view();
}

void KWTVStreamScreenPIPProvider::setStopAutoLoad(bool stop) {
  // The base keeps the flag for its getter and the screen gets the same value; the two setters
  // below work alike.
  KWTVPipViewProvider::setStopAutoLoad(stop);
  streamVC_->setStopAutoLoad(stop);
}

void KWTVStreamScreenPIPProvider::setIsFullScreen(bool full) {
  KWTVPipViewProvider::setIsFullScreen(full);
  streamVC_->setIsFullScreen(full);
}

void KWTVStreamScreenPIPProvider::setOverlayDisabled(bool disabled) {
  KWTVPipViewProvider::setOverlayDisabled(disabled);
  streamVC_->setOverlayDisabled(disabled);
}

void KWTVStreamScreenPIPProvider::tvPIPViewDidChangeOrientation(KWTVPIPView& view) {
  streamVC_->updateForOrientation(view.orientation());
}

void KWTVStreamScreenPIPProvider::dismiss() {
  // Stops whatever is bound by takeUntil(ended()), though the provider itself may live on.
  ended_.sendNext(rx::Unit());
}

KWTVPIPView* KWTVStreamScreenPIPProvider::window() const {
  auto d = delegate_.lock();
  // Null once the delegate is gone, so the callers test the result before using it.
  return d ? d->pipViewForProvider(*const_cast<KWTVStreamScreenPIPProvider*>(this)) : nullptr;
}

void KWTVStreamScreenPIPProvider::streamVCDidTapBack(KWTVStreamViewController&) {
  if (auto* w = window()) w->goBack();
}

void KWTVStreamScreenPIPProvider::streamVCDidTapFullScreen(KWTVStreamViewController&) {
  if (auto* w = window()) w->toggleOrientation();
}

void KWTVStreamScreenPIPProvider::streamVCNeedsRelayout(KWTVStreamViewController&) {
  if (auto* w = window()) w->relayout();
}

platform::ui::ViewController* KWTVStreamScreenPIPProvider::streamVCFrontMostPresentedViewController(
    KWTVStreamViewController&) {
  const auto env = kwHubProvider<KWTVPIPEnvironment>(manager_.lock().get());
  return env ? env->frontMostPresentedViewController() : nullptr;
}

void KWTVStreamScreenPIPProvider::setBottomText(const std::string& title, const std::string& subtitle) {
  titleLabel_->setText(title);
  subtitleLabel_->setText(subtitle);
}

}  // namespace tolvan
