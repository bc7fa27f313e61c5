#include "app/KWAppDelegate.h"

#include <atomic>

#include <nlohmann/json.hpp>

#include "app/KWAccessPrompts.h"
#include "deeplink/KWAppLaunchNavigationManager.h"
#include "hub/KWClientStream.h"
#include "hub/KWPorts.h"
#include "net/KWLoginManager.h"
#include "notifications/KWAPNManager.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Window.h"
#include "shell/KWMigrationViewController.h"
#include "shell/KWUIManager.h"
#include "util/KWAnalyticsService.h"
#include "util/KWLog.h"
#include "web/KWCachingURLProtocol.h"
#include "web/KWSitesCaching.h"

namespace tolvan {
namespace {

std::atomic<double> gProcessStartTime{0};

double monotonicSeconds() {
  return std::chrono::duration<double>(platform::clock().monotonicNow().time_since_epoch()).count();
}

KWLogSource delegateSource(const KWAppDelegate* delegate) {
  return KWLogSource::instance("KWAppDelegate", delegate);
}

// Stand-ins of platform pieces the launch configures; nothing to do here.
void configureCrashReportingKit() {}
// The web engine takes an application name for its user agent, and every web
// view sets the app's own (KWWebUtility's web-view name) when it is made: no
// default user agent to register.
void setUpDefaultUserAgent() {}

// The web caches take the app's own loads from here on (never unregistered;
// a later hub's registration replaces the earlier one).
void registerCachingURLProtocol(KWClientStream& hub) {
  if (hub.ports().has<KWSitesCaching>())
    KWCachingURLProtocol::registerClass(hub.ports().get<KWSitesCaching>());
}

}  // namespace

KWAppDelegate::KWAppDelegate(std::shared_ptr<KWApplicationHost> host, std::function<KWClientStream&()> hub)
    : host_(host ? std::move(host) : std::make_shared<KWApplicationHost>()),
      hub_(hub ? std::move(hub) : std::function<KWClientStream&()>([]() -> KWClientStream& {
        return KWClientStream::sharedInstance();
      })) {}

KWAppDelegate::~KWAppDelegate() {
  if (backgroundTimer_) backgroundTimer_->invalidate();
}

void KWAppDelegate::setProcessStartTime(double seconds) {
  gProcessStartTime = seconds;
}
double KWAppDelegate::processStartTime() {
  return gProcessStartTime;
}

bool KWAppDelegate::applicationDidFinishLaunchingWithOptions(const nlohmann::json& launchOptions) {
  const auto src = delegateSource(this);
  configureCrashReportingKit();
  KWLog::KWLogInfoSelf(src, "application:didFinishLaunchingWithOptions:", KWLogLevelInfo,
                       "crash reporting configured");
  hub();
  KWLog::KWLogInfoSelf(src, "application:didFinishLaunchingWithOptions:", KWLogLevelInfo, "hub created");
  // The person at this desktop answers the photo library's and the camera's
  // questions, as on a phone the system asks.
  accessPrompts_ = KWAccessPrompts::install(platform::weakSelf(&hub()));
  // A finished sign-in launches the messenger, which puts up the signed-in
  // user's root. The login and sign-up screens do this for the sign-ins
  // they start; the sign-in with the configured account has no screen.
  if (const auto& login = hub().manager<KWLoginManager>()) {
    std::weak_ptr<KWAppDelegate> weakSelf = platform::weakSelf(this);
    login->configuredAccountLogin().subscribe(lifetime_, [weakSelf](const rx::Unit&) {
      if (auto self = weakSelf.lock()) self->launchKW();
    });
  }
  setUpDefaultUserAgent();
  registerCachingURLProtocol(hub());
  host_->makeWindow();
  KWLog::KWLogInfoSelf(src, "application:didFinishLaunchingWithOptions:", KWLogLevelInfo, "window created");
  std::weak_ptr<KWAppDelegate> weak = platform::weakSelf(this);
  // The completion holds the delegate weakly.
  performMigrationIfNeededCompletion([weak, launchOptions, &hubRef = hub()] {
    if (auto self = weak.lock()) {
      self->launchCompletion(launchOptions);
    } else {
      // The delegate is gone: the session still starts.
      if (hubRef.hasPreviousSession())
        hubRef.launchWithUser();
      else
        hubRef.launchAsGuest();
    }
  });
  hub().analytics()->logUserDeviceAndOS();
  KWLog::KWLogInfoSelf(src, "application:didFinishLaunchingWithOptions:", KWLogLevelInfo,
                       "device and system logged");
  return true;
}

void KWAppDelegate::launchCompletion(const nlohmann::json& launchOptions) {
  const auto src = delegateSource(this);
  const bool previous = hub().hasPreviousSession();
  KWLog::KWLogInfoSelf(src, "launchCompletion", KWLogLevelInfo,
                       previous ? "has prev session" : "no prev session");
  if (previous)
    hub().launchWithUser();
  else
    hub().launchAsGuest();
  // std::to_string prints a double as "%lf" does.
  KWLog::KWLogInfoSelf(src, "launchCompletion", KWLogLevelInfo, "Start up time is %@",
                       std::to_string(monotonicSeconds() - processStartTime()));
  sendApplicationDidFinishLaunchingWithOptions(launchOptions);
}

void KWAppDelegate::sendApplicationDidFinishLaunchingWithOptions(const nlohmann::json& launchOptions) {
  auto each = hub().multicastDelegate().delegateEnumerator();
  std::shared_ptr<KWEvents> listener;
  while (each.getNextDelegate(listener))
    listener->handleApplicationDidFinishLaunchingWithOptions(application(), launchOptions);
}

bool KWAppDelegate::applicationOpenURL(const std::string& url, const std::string& sourceApplication,
                                       const nlohmann::json& annotation) {
  auto each = hub().multicastDelegate().delegateEnumerator();
  std::shared_ptr<KWEvents> listener;
  while (each.getNextDelegate(listener))
    if (listener->handleApplicationOpenURL(application(), url, sourceApplication, annotation)) return true;
  return false;
}

bool KWAppDelegate::applicationContinueUserActivity(const KWUserActivity& activity,
                                                    const KWEvents::RestorationHandler& restorationHandler) {
  auto each = hub().multicastDelegate().delegateEnumerator();
  std::shared_ptr<KWEvents> listener;
  while (each.getNextDelegate(listener))
    if (listener->handleApplicationContinueUserActivity(application(), activity, restorationHandler))
      return true;
  return false;
}

void KWAppDelegate::applicationWillResignActive() {
  auto* app = application();
  syncMulticast([app](KWEvents& l) { l.willBecomeInactive(app); });
  hub().analytics()->logAppDidEnterBackground();
}

void KWAppDelegate::applicationDidEnterBackground() {
  timeEnterBackground_ = platform::clock().now();
  std::weak_ptr<KWAppDelegate> weak = platform::weakSelf(this);
  taskIdentifier_ = host_->beginBackgroundTask([weak] {
    if (auto self = weak.lock()) self->finishBackgroundTask();
  });
  if (backgroundTimer_) backgroundTimer_->invalidate();
  backgroundTimer_ = platform::Timer::scheduledWeak<KWAppDelegate>(
      shared_from_this(), kBackgroundGracePeriod, false,
      [](KWAppDelegate& self, platform::Timer&) { self.finishBackgroundTask(); });
  auto* app = application();
  syncMulticast([app](KWEvents& l) { l.didEnterBackground(app); });
}

void KWAppDelegate::applicationWillEnterForeground() {
  auto* app = application();
  syncMulticast([app](KWEvents& l) { l.willEnterForeground(app); });
}

void KWAppDelegate::applicationDidBecomeActive() {
  if (backgroundTimer_) {
    const auto away = platform::clock().now() - timeEnterBackground_;
    if (away > kBackgroundGracePeriod) {
      finishBackgroundTask();
    } else {
      backgroundTimer_->invalidate();
      backgroundTimer_.reset();
    }
  }
  if (taskIdentifier_ != KWApplicationHost::kInvalidBackgroundTask) {
    host_->endBackgroundTask(taskIdentifier_);
    taskIdentifier_ = KWApplicationHost::kInvalidBackgroundTask;
  }
  auto* app = application();
  syncMulticast([app](KWEvents& l) { l.didBecomeActive(app); });
  hub().analytics()->logAppDidEnterForeground();
}

void KWAppDelegate::finishBackgroundTask() {
  if (backgroundTimer_) {
    backgroundTimer_->invalidate();
    backgroundTimer_.reset();
  }
  auto* app = application();
  syncMulticast([app](KWEvents& l) { l.willEndBackground(app); });
  KWLog::KWLogInfoSelf(delegateSource(this), "finishBackgroundTask", KWLogLevelInfo,
                       "Ending background mode - ByeBye");
  if (taskIdentifier_ != KWApplicationHost::kInvalidBackgroundTask) {
    host_->endBackgroundTask(taskIdentifier_);
    taskIdentifier_ = KWApplicationHost::kInvalidBackgroundTask;
  }
}

void KWAppDelegate::performMigrationIfNeededCompletion(std::function<void()> completion) {
  KWClientStream& stream = hub();
  stream.clearOldCoreData();
  if (!stream.hasMigration()) {
    if (completion) completion();
    return;
  }
  KWLog::KWLogInfoSelf(delegateSource(this), "performMigrationIfNeededCompletion:", KWLogLevelInfo,
                       "migrating the store");
  if (const auto& ui = stream.manager<KWUIManager>())
    if (auto* window = ui->appWindow()) window->setRootViewController(ui->migrationViewController());
  // The store's class operations are the only thing the migration touches.
  platform::SerialQueue::global().async([&stream, completion = std::move(completion)] {
    stream.performMigration();
    platform::dispatchMain([completion] {
      if (completion) completion();
    });
  });
}

void KWAppDelegate::launchKW() {
  hub().launchWithUser();
}

void KWAppDelegate::applicationDidRegisterForRemoteNotificationsWithDeviceToken(
    const platform::Bytes& deviceToken) {
  hub().manager<KWAPNManager>()->didRegisterForRemoteNotifications(deviceToken);
}

void KWAppDelegate::applicationDidFailToRegisterForRemoteNotificationsWithError(
    const platform::Error& error) {
  hub().manager<KWAPNManager>()->didFailRegisterForRemoteNotifications(error);
}

void KWAppDelegate::applicationDidReceiveLocalNotification(const nlohmann::json& notification) {
  hub().manager<KWAppLaunchNavigationManager>()->applicationDidReceiveLocalNotification(notification);
}

void KWAppDelegate::applicationDidReceiveRemoteNotification(const nlohmann::json& payload) {
  hub().manager<KWAppLaunchNavigationManager>()->applicationDidReceiveRemoteNotification(payload);
}

void KWAppDelegate::syncMulticast(const MulticastDelegate<KWEvents>::Message& message) {
  hub().multicastDelegate().syncMulticast(message);
}

}  // namespace tolvan
