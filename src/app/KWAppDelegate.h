#pragma once
// The application delegate: runs the launch, turns every life-cycle callback
// of the platform into messages on the hub's bus (and its analytics), keeps the app
// alive for at most 120 s after it enters the background, and hands opened
// URLs, user activities, push tokens and notifications to the managers that
// handle them. Main loop only.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "app/KWApplicationHost.h"
#include "hub/KWEvents.h"
#include "hub/MulticastDelegate.h"
#include "platform/foundation/Bytes.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Error.h"
#include "rx/Lifetime.h"

namespace platform {
class Timer;
}

namespace tolvan {

class KWAccessPrompts;
class KWClientStream;

class KWAppDelegate : public std::enable_shared_from_this<KWAppDelegate> {
 public:
  static constexpr platform::Duration kBackgroundGracePeriod = std::chrono::seconds(120);

  // `hub` gives the hub, created on first call (the shared hub by default).
  explicit KWAppDelegate(std::shared_ptr<KWApplicationHost> host, std::function<KWClientStream&()> hub = {});
  ~KWAppDelegate();

  // The entry point's first step: the process start time, in seconds of the
  // monotonic clock.
  static void setProcessStartTime(double seconds);
  static double processStartTime();

  // The launch; returns true.
  bool applicationDidFinishLaunchingWithOptions(const nlohmann::json& launchOptions);
  void sendApplicationDidFinishLaunchingWithOptions(const nlohmann::json& launchOptions);
  // True when a listener handled it (the first one that does stops the offer).
  bool applicationOpenURL(const std::string& url, const std::string& sourceApplication,
                          const nlohmann::json& annotation);
  bool applicationContinueUserActivity(const KWUserActivity& activity,
                                       const KWEvents::RestorationHandler& restorationHandler);

  void applicationWillResignActive();
  void applicationDidEnterBackground();
  void applicationWillEnterForeground();
  void applicationDidBecomeActive();

  // The store-migration check; the completion runs at once without a migration.
  void performMigrationIfNeededCompletion(std::function<void()> completion);
  void finishBackgroundTask();
  // After a successful login.
  void launchKW();

  void applicationDidRegisterForRemoteNotificationsWithDeviceToken(const platform::Bytes& deviceToken);
  void applicationDidFailToRegisterForRemoteNotificationsWithError(const platform::Error& error);
  void applicationDidReceiveLocalNotification(const nlohmann::json& notification);
  void applicationDidReceiveRemoteNotification(const nlohmann::json& payload);

  void syncMulticast(const MulticastDelegate<KWEvents>::Message& message);

  KWApplicationHost& host() { return *host_; }
  KWClientStream& hub() { return hub_(); }
  KWApplicationHost::TaskIdentifier taskIdentifier() const { return taskIdentifier_; }
  bool hasBackgroundTimer() const { return backgroundTimer_ != nullptr; }

 private:
  void launchCompletion(const nlohmann::json& launchOptions);
  platform::ui::Application* application() { return host_->application(); }

  std::shared_ptr<KWApplicationHost> host_;
  std::function<KWClientStream&()> hub_;
  KWApplicationHost::TaskIdentifier taskIdentifier_ = KWApplicationHost::kInvalidBackgroundTask;
  std::shared_ptr<platform::Timer> backgroundTimer_;
  platform::WallTime timeEnterBackground_{};
  rx::Lifetime lifetime_;
  // The photo and camera questions, asked over this app's screens while it lives.
  std::shared_ptr<KWAccessPrompts> accessPrompts_;
};

}  // namespace tolvan
