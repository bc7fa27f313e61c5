#pragma once
// The top of a picture-in-picture window: a navigation controller of its
// own (screens pushed from content inside the full window land above it)
// whose root is the window's view controller. The window grows out of the
// request's trigger rectangle over 0.3 s and fades out over 0.3 s at the end.

#include <functional>
#include <memory>

#include "live/pip/KWTVPIPEnvironment.h"
#include "live/pip/KWTVPipViewProvider.h"
#include "platform/ui/Geometry.h"
#include "ui/screens/KWViewController.h"

namespace tolvan {

class KWNavigationViewController;
class KWTVPIPViewController;

class KWTVPIPRootController : public KWViewController {
 public:
  static constexpr double transitionDuration = 0.3;

  // `environment`: the hub's (KWTVPIPEnvironment), which the window reads
  // (a debug build stops without one).
  KWTVPIPRootController(std::shared_ptr<KWTVPipViewProvider> provider,
                        std::weak_ptr<KWTVPIPViewDelegate> delegate, platform::ui::Rect triggerRect,
                        uint32_t type, std::shared_ptr<const KWTVPIPEnvironment> environment);
  ~KWTVPIPRootController() override;
  std::string className() const override { return "KWTVPIPRootController"; }
  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  void configureTheme() override;

  // Grows the window from the trigger rectangle (given in the app window's
  // coordinates) to `host`'s bounds, then calls the completion.
  void presentInView(platform::ui::View& host, std::function<void()> completion);
  // Fades the window out, removes its view, then calls the completion.
  void dismissWithCompletion(std::function<void()> completion);

  const std::shared_ptr<KWTVPipViewProvider>& provider() const;
  const platform::ui::Rect& triggerRect() const { return triggerRect_; }
  uint32_t type() const { return type_; }
  const std::shared_ptr<KWTVPIPViewController>& pipController() const { return pipController_; }
  const std::shared_ptr<KWNavigationViewController>& navController() const { return navController_; }

 private:
  platform::ui::Rect triggerRect_;
  uint32_t type_;
  std::shared_ptr<KWTVPIPViewController> pipController_;
  std::shared_ptr<KWNavigationViewController> navController_;
};

}  // namespace tolvan
