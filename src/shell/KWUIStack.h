#pragma once
// The owner of one root of the app window and the way to its screens: the
// front-most screen questions, the weak registry of screens that loaded
// under it, and the screens features keep per stack. The root UI manager
// holds one stack at a time; the features' routes (shell/KWRoutes.h) show
// their screens over it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Forward.h"

namespace tolvan {

class KWClientStream;

class KWUIStack : public std::enable_shared_from_this<KWUIStack> {
 public:
  explicit KWUIStack(KWClientStream& stream) : stream_(stream) {}
  virtual ~KWUIStack();
  KWUIStack(const KWUIStack&) = delete;
  KWUIStack& operator=(const KWUIStack&) = delete;

  // The stack's class name (logs, tests).
  virtual const char* className() const { return "KWUIStack"; }
  KWClientStream& stream() const { return stream_; }

  // --- Front-most screens ------------------------------------------------------------
  virtual std::shared_ptr<platform::ui::ViewController> rootViewController() const { return nullptr; }
  // From the root up through presented controllers; a controller being
  // dismissed ends the walk below it.
  virtual platform::ui::ViewController* frontMostPresentedViewController() const;
  // The front-most presented controller when it passes `isOfClass`, else the
  // first controller down the presenting links that does; null without one.
  platform::ui::ViewController* frontMostPresentedViewControllerOfClass(
      const std::function<bool(const platform::ui::ViewController&)>& isOfClass) const;
  template <class T>
  T* frontMostPresentedViewControllerOfClass() const {
    return dynamic_cast<T*>(frontMostPresentedViewControllerOfClass(
        [](const platform::ui::ViewController& vc) { return dynamic_cast<const T*>(&vc) != nullptr; }));
  }
  virtual platform::ui::NavigationController* frontMostPresentedNavigationController() const;

  // --- Screen registry ------------------------------------------------------------------
  void registerViewController(const std::shared_ptr<platform::ui::ViewController>& viewController);
  // Registered here, or on the root navigation controller's stack.
  bool isViewControllerInStack(const platform::ui::ViewController* viewController) const;

  // --- Screens a feature keeps per stack ----------------------------------------------
  // Whether this stack keeps the screens features ask it to (the portal's
  // chats and conversation screens, built once and reused).
  virtual bool keepsScreens() const { return false; }
  // The screen kept under `key`, made by `make` the first time; a stack that
  // keeps no screens makes a new one at every call.
  virtual std::shared_ptr<platform::ui::ViewController> keptScreen(
      const std::string& key, const std::function<std::shared_ptr<platform::ui::ViewController>()>& make) {
    return make();
  }
  // The navigation controller of the stack's home (the portal's page), where
  // a kept screen goes back to; the front-most one for a stack without a home.
  virtual platform::ui::NavigationController* homeNavigationController() const {
    return frontMostPresentedNavigationController();
  }

 private:
  KWClientStream& stream_;
  std::vector<std::weak_ptr<platform::ui::ViewController>> registeredVCs_;
};

}  // namespace tolvan
