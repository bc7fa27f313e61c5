#pragma once
// One picture-in-picture playback as the layer the portal hosts over its page
// (ports/KWPortalPlayers.h): it owns the window's root controller and is the
// delegate of the window's view and of its provider, answering them from its
// own window and handing what concerns the portal (the dismissal, status-bar
// updates, touches the small player leaves) to the host. The live module's
// portal players make one per playback.
//
//   auto layer = KWTVPIPPortalLayer::make(host);
//   provider made with layer->providerDelegate();
//   layer->setRoot(make<KWTVPIPRootController>(provider, layer->viewDelegate(), ...));

#include <memory>

#include "live/pip/KWTVPipViewProvider.h"
#include "ports/KWPortalPlayers.h"

namespace tolvan {

class KWTVPIPRootController;

class KWTVPIPPortalLayer final : public KWPortalPlayerLayer,
                                 public KWTVPIPViewDelegate,
                                 public KWTVPipViewProviderDelegate,
                                 public std::enable_shared_from_this<KWTVPIPPortalLayer> {
 public:
  static std::shared_ptr<KWTVPIPPortalLayer> make(std::weak_ptr<KWPortalPlayerHost> host);
  explicit KWTVPIPPortalLayer(std::weak_ptr<KWPortalPlayerHost> host) : host_(std::move(host)) {}

  std::weak_ptr<KWTVPipViewProviderDelegate> providerDelegate();
  std::weak_ptr<KWTVPIPViewDelegate> viewDelegate();
  void setRoot(std::shared_ptr<KWTVPIPRootController> root) { root_ = std::move(root); }
  const std::shared_ptr<KWTVPIPRootController>& root() const { return root_; }

  // KWPortalPlayerLayer.
  std::shared_ptr<platform::ui::ViewController> layerViewController() override;
  void presentInView(platform::ui::View& host, std::function<void()> completion) override;
  void dismissWithCompletion(std::function<void()> completion) override;
  bool isInFullView() const override;
  platform::ui::NavigationController* layerNavigationController() const override;
  std::optional<platform::ui::StatusBarStyle> pushedScreenStatusBarStyle() const override;
  rx::Signal<rx::Unit> firstAppearance() override;

  // KWTVPIPViewDelegate.
  void tvPIPViewDidUpdateStatusBarState(KWTVPIPView& view) override;
  void tvPIPViewDidDismiss(KWTVPIPView& view) override;
  platform::ui::View* fallbackViewForTouchesForPIPView(KWTVPIPView& view) override;

  // KWTVPipViewProviderDelegate: the window while the portal hosts it.
  platform::ui::ViewController* viewControllerContainingViewForPipProvider(
      KWTVPipViewProvider& provider) override;
  KWTVPIPView* pipViewForProvider(KWTVPipViewProvider& provider) override;
  platform::ui::NavigationController* navigationControllerForPipProvider(
      KWTVPipViewProvider& provider) override;
  int64_t currentOrientationForProvider(KWTVPipViewProvider& provider) override;

 private:
  std::weak_ptr<KWPortalPlayerHost> host_;
  std::shared_ptr<KWTVPIPRootController> root_;
  bool hosted_ = false;
};

}  // namespace tolvan
