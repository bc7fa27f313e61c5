/*
 * Holds two child controllers: the navigation controller, added for good at construction, and a
 * player layer that comes and goes. The layer is recorded before its presentation starts and let
 * go only when its dismissal completes, so the status bar style follows the player during both
 * transitions.
 */
#include "shell/KWPortalRootViewController.h"

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Color.h"
#include "platform/ui/NavigationController.h"
#include "ports/KWPortalPage.h"
#include "ports/KWPortalPlayers.h"
#include "ui/screens/KWNavigationViewController.h"

namespace tolvan {

KWPortalRootViewController::KWPortalRootViewController(std::shared_ptr<KWPortalPage> page)
    : page_(std::move(page)),
      navController_(KWNavigationViewController::create(page_->pageViewController())) {
  // The picture-in-picture player's status-bar requests reach this screen.
  setListenToStatusBarDelegate(true);
  addChildViewController(navController_);
}

KWPortalRootViewController::~KWPortalRootViewController() = default;

void KWPortalRootViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  view()->setBackgroundColor(platform::ui::Color::clear());
  auto& child = *navController_->view();
  child.setFrame(view()->bounds());
  child.setAutoresizingMask(platform::ui::AutoresizingFlexibleWidth |
                            platform::ui::AutoresizingFlexibleHeight);
  // The child was added in the constructor; its move to the parent is reported only now that its
  // view is in place.
  view()->addSubview(navController_->view());
  navController_->didMoveToParentViewController(this);
}

void KWPortalRootViewController::configureTheme() {
  KWViewController::configureTheme();
  // The base class runs first, so the clear background wins. A view not yet loaded is left alone,
  // as viewDidLoad sets the same colour.
  if (auto v = viewIfLoaded()) v->setBackgroundColor(platform::ui::Color::clear());
}

bool KWPortalRootViewController::isPIPInFullView() const {
  return playerLayer_ && playerLayer_->isInFullView();
}

void KWPortalRootViewController::presentPlayerLayer(std::shared_ptr<KWPortalPlayerLayer> layer,
                                                    std::function<void()> completion) {
  if (!layer) return;
  if (playerLayer_) {
    auto old = playerLayer_->layerViewController();
    old->willMoveToParentViewController(nullptr);
    if (auto v = old->viewIfLoaded()) v->removeFromSuperview();
    old->removeFromParentViewController();
  }
  playerLayer_ = layer;
  auto controller = layer->layerViewController();
  addChildViewController(controller);
  // Weak references keep the callback from prolonging the life of either controller; the caller's
  // completion runs even if one is gone.
  std::weak_ptr<platform::ui::ViewController> weakController = controller;
  layer->presentInView(*view(),
                       [weakController, weak = platform::weakSelf(this), completion = std::move(completion)] {
                         auto c = weakController.lock();
                         auto me = weak.lock();
                         if (c && me) c->didMoveToParentViewController(me.get());
                         if (completion) completion();
                       });
}

void KWPortalRootViewController::dismissPlayerLayer() {
  if (!playerLayer_) return;
  auto layer = playerLayer_;
  // The callback holds the layer itself, so it lives until its controller is removed.
  layer->dismissWithCompletion([weak = platform::weakSelf(this), layer] {
    layer->layerViewController()->removeFromParentViewController();
    auto me = weak.lock();
    // Another layer may have been presented meanwhile; only the dismissed one is cleared.
    if (me && me->playerLayer_ == layer) me->playerLayer_.reset();
  });
}

// The first answer wins: a screen pushed in the player, the player's own request, the player's
// navigation controller in full view, then the portal's. Full view implies a hosted layer, so the
// pointer is set there.
platform::ui::StatusBarStyle KWPortalRootViewController::preferredStatusBarStyle() const {
  if (playerLayer_)
    if (auto pushed = playerLayer_->pushedScreenStatusBarStyle()) return *pushed;
  if (auto style = playerStatusBarStyle()) return *style;
  if (isPIPInFullView()) return playerLayer_->layerNavigationController()->preferredStatusBarStyle();
  return navController_->preferredStatusBarStyle();
}

}  // namespace tolvan
