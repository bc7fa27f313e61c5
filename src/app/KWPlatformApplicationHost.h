#pragma once
// The app delegate's host over the platform's application object: it becomes
// the application's delegate and passes resign, background, foreground,
// active and opened URLs on to KWAppDelegate; background tasks are the
// application's own (ended by it when the background time runs out); the
// window is made with the main screen's bounds, key and visible.

#include <memory>

#include "app/KWApplicationHost.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forward.h"

namespace tolvan {

class KWAppDelegate;

class KWPlatformApplicationHost : public KWApplicationHost,
                                  public platform::ui::ApplicationDelegate,
                                  public std::enable_shared_from_this<KWPlatformApplicationHost> {
 public:
  // The time the platform grants background tasks, as the phone does: more
  // than the delegate's 120 s grace period, which therefore ends first.
  static constexpr platform::Duration kBackgroundTimeLimit = std::chrono::seconds(180);

  KWPlatformApplicationHost();
  ~KWPlatformApplicationHost() override;

  // Makes this host the application's delegate on behalf of `delegate` and
  // sets the background time limit.
  void attach(std::weak_ptr<KWAppDelegate> delegate);

  platform::ui::Application* application() override { return &platform::ui::Application::shared(); }
  TaskIdentifier beginBackgroundTask(std::function<void()> expirationHandler) override;
  void endBackgroundTask(TaskIdentifier task) override;
  void makeWindow() override;
  platform::ui::Window* window() const { return window_.get(); }

  // platform::ui::ApplicationDelegate
  void applicationDidBecomeActive(platform::ui::Application&) override;
  void applicationWillResignActive(platform::ui::Application&) override;
  void applicationDidEnterBackground(platform::ui::Application&) override;
  void applicationWillEnterForeground(platform::ui::Application&) override;
  bool applicationOpenURL(platform::ui::Application&, const std::string& url) override;

 private:
  std::weak_ptr<KWAppDelegate> delegate_;
  std::shared_ptr<platform::ui::Window> window_;
};

}  // namespace tolvan
