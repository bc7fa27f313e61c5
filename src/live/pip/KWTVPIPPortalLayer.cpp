/*
 * Stands between one playback window and the portal page hosting it. Calls from the host go down
 * to the root controller, while events from the window's view go up to the host, which is held
 * weakly and may be gone. The hosted flag is set on presentation and cleared after the fade, and
 * it decides whether the provider gets the window or null. The root must be set before the layer
 * is presented or queried by the host.
 */
#include "live/pip/KWTVPIPPortalLayer.h"

#include "live/pip/KWTVPIPRootController.h"
#include "live/pip/KWTVPIPView.h"
#include "live/pip/KWTVPIPViewController.h"
#include "platform/foundation/HeapTrimmer.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/NavigationController.h"
#include "ui/screens/KWNavigationViewController.h"

namespace tolvan {

std::shared_ptr<KWTVPIPPortalLayer> KWTVPIPPortalLayer::make(std::weak_ptr<KWPortalPlayerHost> host) {
  return std::make_shared<KWTVPIPPortalLayer>(std::move(host));
}

std::weak_ptr<KWTVPipViewProviderDelegate> KWTVPIPPortalLayer::providerDelegate() {
  // Shares ownership with the layer but points at one of its bases, so the weak pointer expires
  // with the layer. It needs the layer to be owned by a shared_ptr already, hence make.
  return std::shared_ptr<KWTVPipViewProviderDelegate>(shared_from_this(),
                                                      static_cast<KWTVPipViewProviderDelegate*>(this));
}

std::weak_ptr<KWTVPIPViewDelegate> KWTVPIPPortalLayer::viewDelegate() {
  return std::shared_ptr<KWTVPIPViewDelegate>(shared_from_this(), static_cast<KWTVPIPViewDelegate*>(this));
}

std::shared_ptr<platform::ui::ViewController> KWTVPIPPortalLayer::layerViewController() {
  return root_;
}

void KWTVPIPPortalLayer::presentInView(platform::ui::View& host, std::function<void()> completion) {
  hosted_ = true;
  root_->presentInView(host, std::move(completion));
}

// The window answers its provider until it has faded out.
void KWTVPIPPortalLayer::dismissWithCompletion(std::function<void()> completion) {
  std::weak_ptr<KWTVPIPPortalLayer> weak = platform::weakSelf(this);
  // The caller's completion runs even when the layer has gone by the end of the fade.
  root_->dismissWithCompletion([weak, completion = std::move(completion)] {
    if (auto self = weak.lock()) self->hosted_ = false;
    if (completion) completion();
  });
}

bool KWTVPIPPortalLayer::isInFullView() const {
  return root_->pipController()->pipView() &&
         root_->pipController()->pipView()->state() == KWTVPIPViewStateFull;
}

platform::ui::NavigationController* KWTVPIPPortalLayer::layerNavigationController() const {
  return root_->navController().get();
}

std::optional<platform::ui::StatusBarStyle> KWTVPIPPortalLayer::pushedScreenStatusBarStyle() const {
  // With the window's own controller on top there is no pushed screen, so no style is imposed.
  if (root_->navController()->topViewController() == root_->pipController().get()) return std::nullopt;
  return root_->navController()->preferredStatusBarStyle();
}

rx::Signal<rx::Unit> KWTVPIPPortalLayer::firstAppearance() {
  return root_->viewAppeared().take(1);
}

void KWTVPIPPortalLayer::tvPIPViewDidUpdateStatusBarState(KWTVPIPView&) {
  if (auto host = host_.lock()) host->playerLayerNeedsStatusBarUpdate();
}

void KWTVPIPPortalLayer::tvPIPViewDidDismiss(KWTVPIPView&) {
  if (auto host = host_.lock()) host->playerLayerDidDismiss();
  // The player's frames, screens and replies go with the layer: the heap
  // gives their pages back at the next rest, not a minute later.
  platform::HeapTrimmer::trimAtNextRest();
}

platform::ui::View* KWTVPIPPortalLayer::fallbackViewForTouchesForPIPView(KWTVPIPView&) {
  auto host = host_.lock();
  return host ? host->fallbackViewForPlayerTouches() : nullptr;
}

platform::ui::ViewController* KWTVPIPPortalLayer::viewControllerContainingViewForPipProvider(
    KWTVPipViewProvider&) {
  return hosted_ && root_ ? root_->pipController().get() : nullptr;
}

KWTVPIPView* KWTVPIPPortalLayer::pipViewForProvider(KWTVPipViewProvider&) {
  // The provider can ask before presentation or after dismissal, and before the view is loaded;
  // null is the answer in those cases.
  if (!hosted_ || !root_ || !root_->pipController()->isViewLoaded()) return nullptr;
  return root_->pipController()->pipView().get();
}

platform::ui::NavigationController* KWTVPIPPortalLayer::navigationControllerForPipProvider(
    KWTVPipViewProvider&) {
  return hosted_ && root_ ? root_->navController().get() : nullptr;
}

int64_t KWTVPIPPortalLayer::currentOrientationForProvider(KWTVPipViewProvider&) {
  // 0 means there is no window to ask.
  return hosted_ && root_ && root_->pipController()->pipView()
             ? root_->pipController()->pipView()->orientation()
             : 0;
}

}  // namespace tolvan
