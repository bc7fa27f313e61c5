#pragma once
// Stand-in of the live TV core's picture-in-picture root controller until
// that subsystem builds it: a navigation controller over the player screen,
// shown over a host view and taken away again.

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/ui/Geometry.h"
#include "ui/placeholders/KWPlaceholderViewController.h"
#include "ui/placeholders/KWTVPIPProviders.h"
#include "ui/placeholders/KWTVPIPViewController.h"

namespace tolvan {

class KWNavigationViewController;

class KWTVPIPRootController : public KWPlaceholderViewController {
 public:
  // Type 0 plays a stream with its chat, type 1 a video alone.
  KWTVPIPRootController(std::shared_ptr<KWTVPIPProvider> provider,
                        std::weak_ptr<KWTVPIPViewDelegate> delegate, platform::ui::Rect triggerRect,
                        int64_t type = 0);
  ~KWTVPIPRootController() override;

  void viewDidLoad() override;
  // Adds the controller's view over `view`, then calls the completion.
  void presentInView(platform::ui::View& view, std::function<void()> completion);
  // Takes the view away, then calls the completion. (The player's own close
  // reports through the picture-in-picture view's delegate.)
  void dismissWithCompletion(std::function<void()> completion);

  const std::shared_ptr<KWTVPIPProvider>& provider() const { return provider_; }
  const platform::ui::Rect& triggerRect() const { return triggerRect_; }
  int64_t type() const { return type_; }
  const std::shared_ptr<KWTVPIPViewController>& pipController() const { return pipController_; }
  const std::shared_ptr<KWNavigationViewController>& navController() const { return navController_; }

 private:
  std::shared_ptr<KWTVPIPProvider> provider_;
  platform::ui::Rect triggerRect_;
  int64_t type_;
  std::shared_ptr<KWTVPIPViewController> pipController_;
  std::shared_ptr<KWNavigationViewController> navController_;
};

}  // namespace tolvan
