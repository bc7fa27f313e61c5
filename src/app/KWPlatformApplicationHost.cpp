/*
 * Stands between the platform's application object and the app delegate: life-cycle events and
 * URLs go in to the delegate, while background tasks and the window request come out from it.
 * attach() must run first, since events reach the delegate only through the weak pointer it
 * stores. Once the delegate is gone, events are dropped.
 */
#include "app/KWPlatformApplicationHost.h"

#include <nlohmann/json.hpp>

#include "app/KWAppDelegate.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace tolvan {

KWPlatformApplicationHost::KWPlatformApplicationHost() = default;
KWPlatformApplicationHost::~KWPlatformApplicationHost() = default;

void KWPlatformApplicationHost::attach(std::weak_ptr<KWAppDelegate> delegate) {
  delegate_ = std::move(delegate);
  platform::ui::Application::shared().setBackgroundTimeLimit(kBackgroundTimeLimit);
  // Needs the host to be owned by a shared_ptr already, which is why this is not done in the
  // constructor.
  platform::ui::Application::shared().setDelegate(platform::sharedSelf(this));
}

KWApplicationHost::TaskIdentifier KWPlatformApplicationHost::beginBackgroundTask(
    std::function<void()> expirationHandler) {
  return platform::ui::Application::shared().beginBackgroundTask("KWAppDelegate",
                                                                 std::move(expirationHandler));
}

void KWPlatformApplicationHost::endBackgroundTask(TaskIdentifier task) {
  platform::ui::Application::shared().endBackgroundTask(task);
}

void KWPlatformApplicationHost::makeWindow() {
  // Repeated calls keep the first window, so its size comes from the screen's bounds at the first
  // call.
  if (window_) return;
  window_ = std::make_shared<platform::ui::Window>(platform::ui::Screen::main().bounds());
  window_->makeKeyAndVisible();
}

void KWPlatformApplicationHost::applicationDidBecomeActive(platform::ui::Application&) {
  if (auto d = delegate_.lock()) d->applicationDidBecomeActive();
}

void KWPlatformApplicationHost::applicationWillResignActive(platform::ui::Application&) {
  if (auto d = delegate_.lock()) d->applicationWillResignActive();
}

void KWPlatformApplicationHost::applicationDidEnterBackground(platform::ui::Application&) {
  if (auto d = delegate_.lock()) d->applicationDidEnterBackground();
}

void KWPlatformApplicationHost::applicationWillEnterForeground(platform::ui::Application&) {
  if (auto d = delegate_.lock()) d->applicationWillEnterForeground();
}

bool KWPlatformApplicationHost::applicationOpenURL(platform::ui::Application&, const std::string& url) {
  auto d = delegate_.lock();
  // Reports the URL as not handled when the delegate is gone. The application passes only the URL,
  // so the delegate's other two arguments are left empty.
  return d && d->applicationOpenURL(url, std::string(), nlohmann::json::object());
}

}  // namespace tolvan
