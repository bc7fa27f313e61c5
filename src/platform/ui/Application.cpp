/*
 * Drives the application's state one neighbouring step at a time, telling the delegate first and
 * the notification observers second at each step. Entering the background records the time and
 * starts a single timer shared by all background tasks; leaving it, or ending the last task, stops
 * that timer. URL completions are posted to the main run loop, so callers never get them from
 * inside the call. Window, status bar and memory warning queries walk the live windows and their
 * controllers each time and cache nothing.
 */
#include "platform/ui/Application.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/foundation/Clock.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/UiNotifications.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace platform::ui {

namespace {

std::string schemeOf(const std::string& url) {
  auto colon = url.find(':');
  if (colon == std::string::npos || colon == 0) return {};
  std::string scheme = url.substr(0, colon);
  // The cast to unsigned char matters because tolower and isalnum are undefined for negative char
  // values, which bytes outside ASCII can be.
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  bool valid = std::all_of(scheme.begin(), scheme.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
  });
  return valid ? scheme : std::string{};
}

// Visits a controller before its children, and its children before what it presents. A null start
// is allowed, which covers a window with no root controller.
void forEachController(ViewController* vc, const std::function<void(ViewController&)>& f) {
  if (!vc) return;
  f(*vc);
  for (auto& c : vc->childViewControllers()) forEachController(c.get(), f);
  if (auto p = vc->presentedViewController(); p && p.get() != vc) forEachController(p.get(), f);
}

}  // namespace

bool RecordingURLOpener::canOpenURL(const std::string& url) const {
  auto scheme = schemeOf(url);
  return !scheme.empty() && openableSchemes.count(scheme) > 0;
}

void RecordingURLOpener::openURL(const std::string& url, std::function<void(bool)> completion) {
  bool ok = canOpenURL(url);
  if (ok) openedURLs.push_back(url);
  // The answer is settled now and captured by value, so changing openableSchemes before the loop
  // turns does not alter what the completion hears.
  RunLoop::main().post([completion = std::move(completion), ok] {
    if (completion) completion(ok);
  });
}

// The constructor is private, so make_shared cannot reach it and the object is created with plain
// new.
Application& Application::shared() {
  // Owned, so that its expiry timer holds it weakly.
  static const std::shared_ptr<Application> app(new Application);
  return *app;
}

Application::Application() : opener_(std::make_shared<RecordingURLOpener>()) {}

// Sets the state directly, with no delegate calls or notifications, and drops tasks without
// running their expiry handlers. nextTask_ keeps counting, so an id from before the reset cannot
// match a later task.
void Application::reset() {
  stopExpiryTimer();
  state_ = ApplicationState::Active;
  delegate_.reset();
  opener_ = std::make_shared<RecordingURLOpener>();
  tasks_.clear();
  backgroundLimit_ = std::chrono::seconds(30);
  statusBarUpdates_ = 0;
  badge_ = 0;
  idleTimerDisabled_ = false;
}

void Application::setApplicationState(ApplicationState to) {
  // Walk one step at a time: active ↔ inactive ↔ background.
  while (state_ != to) {
    // Inactive lies between the other two states, so from either end it is the next stop. Active
    // to Background takes two steps: Inactive, then Background.
    ApplicationState next = ApplicationState::Inactive;
    if (state_ == ApplicationState::Inactive) next = to;
    step(next);
  }
}

void Application::step(ApplicationState to) {
  ApplicationState from = state_;
  // Holds a strong reference for the whole step, so the delegate stays alive even if its owner
  // lets go of it during the call.
  auto d = delegate();
  if (from == ApplicationState::Active && to == ApplicationState::Inactive) {
    state_ = to;
    if (d) d->applicationWillResignActive(*this);
    postUiNotification(kApplicationWillResignActiveNotification, nlohmann::json::object());
  } else if (from == ApplicationState::Inactive && to == ApplicationState::Active) {
    state_ = to;
    if (d) d->applicationDidBecomeActive(*this);
    postUiNotification(kApplicationDidBecomeActiveNotification, nlohmann::json::object());
  } else if (from == ApplicationState::Inactive && to == ApplicationState::Background) {
    state_ = to;
    // Set before the delegate is called, so backgroundTimeRemaining() already counts from this
    // entry when asked inside applicationDidEnterBackground.
    backgroundSince_ = clock().monotonicNow();
    startExpiryTimer();
    if (d) d->applicationDidEnterBackground(*this);
    postUiNotification(kApplicationDidEnterBackgroundNotification, nlohmann::json::object());
  } else if (from == ApplicationState::Background && to == ApplicationState::Inactive) {
    stopExpiryTimer();
    if (d) d->applicationWillEnterForeground(*this);
    postUiNotification(kApplicationWillEnterForegroundNotification, nlohmann::json::object());
    // Unlike the other steps, the state changes last: the delegate and observers of "will enter
    // foreground" still read Background.
    state_ = to;
  } else {
    state_ = to;
  }
}

std::vector<Window*> Application::windows() const {
  std::vector<Window*> out;
  for (Window* w : Window::allWindows()) {
    if (!w->isHidden()) out.push_back(w);
  }
  // A stable sort keeps windows of equal level in the order allWindows gave them: levels 1000, 0,
  // 0 become 0, 0, 1000 with the two zeros in their old order.
  std::stable_sort(out.begin(), out.end(),
                   [](Window* a, Window* b) { return a->windowLevel() < b->windowLevel(); });
  return out;
}

Window* Application::keyWindow() const {
  return Window::keyWindow();
}

bool Application::canOpenURL(const std::string& url) const {
  return opener_ && opener_->canOpenURL(url);
}

// A missing opener or a URL without a scheme fails here, still through the loop so that timing is
// the same as for other results. Whether a well-formed scheme can be opened is left to the opener.
void Application::openURL(const std::string& url, std::function<void(bool)> completion) {
  if (!opener_ || schemeOf(url).empty()) {
    RunLoop::main().post([completion = std::move(completion)] {
      if (completion) completion(false);
    });
    return;
  }
  opener_->openURL(url, std::move(completion));
}

// False when no delegate is set or it has gone away, the same as a delegate that declines.
bool Application::handleIncomingURL(const std::string& url) {
  auto d = delegate();
  return d && d->applicationOpenURL(*this, url);
}

BackgroundTaskId Application::beginBackgroundTask(std::string name, std::function<void()> expirationHandler) {
  BackgroundTaskId id = nextTask_++;
  tasks_[id] = {std::move(name), std::move(expirationHandler)};
  return id;
}

// An unknown or already ended id erases nothing. The timer serves all tasks together, so it stops
// only once none is left.
void Application::endBackgroundTask(BackgroundTaskId id) {
  tasks_.erase(id);
  if (tasks_.empty()) stopExpiryTimer();
}

// With a 30 s limit, 12 s after entering the background this gives 18, and after 40 s it gives 0,
// not -10. Outside the background it is the largest double.
double Application::backgroundTimeRemaining() const {
  if (state_ != ApplicationState::Background) return std::numeric_limits<double>::max();
  auto left = backgroundLimit_ - (clock().monotonicNow() - backgroundSince_);
  return std::max(0.0, std::chrono::duration<double>(left).count());
}

// Cancels any earlier timer first, so at most one is pending.
void Application::startExpiryTimer() {
  stopExpiryTimer();
  expiryTimer_ = RunLoop::main().schedule(backgroundLimit_, [weak = platform::weakSelf(this)] {
    auto me = weak.lock();
    if (!me) return;
    // The timer has fired, so its id is cleared before the handlers run; one that calls
    // endBackgroundTask then has no stale id to cancel.
    me->expiryTimer_ = 0;
    me->expireTasks();
  });
}

void Application::stopExpiryTimer() {
  if (expiryTimer_) RunLoop::main().cancel(expiryTimer_);
  expiryTimer_ = 0;
}

void Application::expireTasks() {
  // Each handler runs once; a task its handler did not end ends now.
  auto tasks = std::move(tasks_);
  tasks_.clear();
  // Iterates over a local map, so handlers may begin or end tasks without disturbing the loop. A
  // task begun by a handler goes into the new tasks_ and is not expired in this pass.
  for (auto& [id, task] : tasks) {
    if (task.expiry) task.expiry();
  }
}

void Application::simulateMemoryWarning() {
  if (auto d = delegate()) d->applicationDidReceiveMemoryWarning(*this);
  // Goes through all windows, hidden ones included, unlike windows().
  for (Window* w : Window::allWindows()) {
    forEachController(w->rootViewController().get(),
                      [](ViewController& vc) { vc.didReceiveMemoryWarning(); });
  }
  postUiNotification(kApplicationDidReceiveMemoryWarningNotification, nlohmann::json::object());
}

// Follows each controller's choice of child until one names none or itself; that last one decides.
// Null when there is no key window or it has no top controller. Style and hidden state can end at
// different controllers, hence the flag.
ViewController* Application::statusBarController(bool forHidden) const {
  Window* w = keyWindow();
  ViewController* vc = w ? w->topViewController() : nullptr;
  while (vc) {
    ViewController* child =
        forHidden ? vc->childViewControllerForStatusBarHidden() : vc->childViewControllerForStatusBarStyle();
    if (!child || child == vc) break;
    vc = child;
  }
  return vc;
}

StatusBarStyle Application::statusBarStyle() const {
  auto* vc = statusBarController(false);
  return vc ? vc->preferredStatusBarStyle() : StatusBarStyle::Default;
}

bool Application::isStatusBarHidden() const {
  auto* vc = statusBarController(true);
  return vc && vc->prefersStatusBarHidden();
}

}  // namespace platform::ui
