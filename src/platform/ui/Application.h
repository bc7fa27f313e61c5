#pragma once
// The application object: its state (active, inactive, background) with the
// matching notifications and delegate calls, the windows and the key
// window, the status bar as the front screen asks for it, opening URLs
// through a replaceable opener (a recorder in tests), background tasks that
// expire on the platform clock, and memory warnings.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/ViewController.h"

namespace platform::ui {

class Application;
class Window;

enum class ApplicationState { Active, Inactive, Background };

class ApplicationDelegate {
 public:
  virtual ~ApplicationDelegate() = default;
  virtual void applicationDidBecomeActive(Application&) {}
  virtual void applicationWillResignActive(Application&) {}
  virtual void applicationDidEnterBackground(Application&) {}
  virtual void applicationWillEnterForeground(Application&) {}
  virtual void applicationDidReceiveMemoryWarning(Application&) {}
  // Another app asked this one to open `url`; true when handled.
  virtual bool applicationOpenURL(Application&, const std::string& /*url*/) { return false; }
};

// Opens URLs outside the app (a browser, another app, the settings).
class URLOpener {
 public:
  virtual ~URLOpener() = default;
  virtual bool canOpenURL(const std::string& url) const = 0;
  // Calls `completion` exactly once, through the main loop.
  virtual void openURL(const std::string& url, std::function<void(bool success)> completion) = 0;
};

// Records what was opened; opens any URL whose scheme is in `openableSchemes`
// ("http" and "https" by default).
class RecordingURLOpener : public URLOpener {
 public:
  std::set<std::string> openableSchemes{"http", "https"};
  std::vector<std::string> openedURLs;

  bool canOpenURL(const std::string& url) const override;
  void openURL(const std::string& url, std::function<void(bool success)> completion) override;
};

using BackgroundTaskId = uint64_t;
inline constexpr BackgroundTaskId kInvalidBackgroundTask = 0;

inline constexpr double kWindowLevelNormal = 0;
inline constexpr double kWindowLevelStatusBar = 1000;
inline constexpr double kWindowLevelAlert = 2000;

class Application : public std::enable_shared_from_this<Application> {
 public:
  static Application& shared();

  ApplicationState applicationState() const { return state_; }
  // Moves to `state` through the states in between, sending each
  // notification and delegate call on the way (active → inactive →
  // background and back).
  void setApplicationState(ApplicationState state);
  void becomeActive() { setApplicationState(ApplicationState::Active); }
  void resignActive() { setApplicationState(ApplicationState::Inactive); }
  void enterBackground() { setApplicationState(ApplicationState::Background); }

  void setDelegate(std::weak_ptr<ApplicationDelegate> d) { delegate_ = std::move(d); }
  std::shared_ptr<ApplicationDelegate> delegate() const { return delegate_.lock(); }

  // Visible windows, by level then by order of appearance (front-most last).
  std::vector<Window*> windows() const;
  Window* keyWindow() const;

  // --- URLs -------------------------------------------------------------------
  bool canOpenURL(const std::string& url) const;
  // The completion (optional) runs once, through the main loop.
  void openURL(const std::string& url, std::function<void(bool success)> completion = {});
  void setURLOpener(std::shared_ptr<URLOpener> opener) { opener_ = std::move(opener); }
  // Hands a URL from outside to the delegate.
  bool handleIncomingURL(const std::string& url);

  // --- Background tasks ---------------------------------------------------------
  // In the background each task has `backgroundTimeLimit` from entering it;
  // then its expiry handler runs and the task ends.
  BackgroundTaskId beginBackgroundTask(std::string name, std::function<void()> expirationHandler);
  void endBackgroundTask(BackgroundTaskId id);
  size_t runningBackgroundTaskCount() const { return tasks_.size(); }
  // Seconds left in the background (infinite while active).
  double backgroundTimeRemaining() const;
  void setBackgroundTimeLimit(Duration d) { backgroundLimit_ = d; }

  // --- Memory warnings ------------------------------------------------------------
  // Tells the delegate, every controller with a view in a window, and observers.
  void simulateMemoryWarning();

  // --- Status bar ---------------------------------------------------------------
  // As the front-most screen of the key window answers.
  StatusBarStyle statusBarStyle() const;
  bool isStatusBarHidden() const;
  // Counted, so tests see that a screen asked.
  void statusBarAppearanceNeedsUpdate() { ++statusBarUpdates_; }
  uint64_t statusBarUpdateCount() const { return statusBarUpdates_; }
  // The controller that decides what the status bar shows.
  ViewController* statusBarController(bool forHidden) const;

  int64_t applicationIconBadgeNumber() const { return badge_; }
  void setApplicationIconBadgeNumber(int64_t n) { badge_ = n; }
  bool isIdleTimerDisabled() const { return idleTimerDisabled_; }
  void setIdleTimerDisabled(bool v) { idleTimerDisabled_ = v; }

  // Back to a fresh active application (between tests).
  void reset();

 private:
  Application();
  void step(ApplicationState to);
  void startExpiryTimer();
  void stopExpiryTimer();
  void expireTasks();

  ApplicationState state_ = ApplicationState::Active;
  std::weak_ptr<ApplicationDelegate> delegate_;
  std::shared_ptr<URLOpener> opener_;
  struct Task {
    std::string name;
    std::function<void()> expiry;
  };
  std::map<BackgroundTaskId, Task> tasks_;
  BackgroundTaskId nextTask_ = 1;
  Duration backgroundLimit_ = std::chrono::seconds(30);
  MonoTime backgroundSince_{};
  TimerId expiryTimer_ = 0;
  uint64_t statusBarUpdates_ = 0;
  int64_t badge_ = 0;
  bool idleTimerDisabled_ = false;
};

}  // namespace platform::ui
