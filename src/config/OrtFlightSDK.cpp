/*
 * Asks the update service for the newest build when the app becomes active, and prompts the user
 * if that build is newer. Control runs from the notification through didBecomeActive(), which
 * applies the waiting periods, to checkForUpdate(), whose reply handler parses the body and passes
 * it to showNewVersion(). The buttons end in answered(), which stores the date of the answer and
 * takes the prompt down. The two dates decide when the next check may run, and alertController_
 * marks a prompt as pending from its creation until its answer.
 */
#include "config/OrtFlightSDK.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "config/KWAlertConfigManager.h"
#include "platform/foundation/AppInfo.h"
#include "platform/foundation/BoundedJSON.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/URL.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/net/URLSession.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiNotifications.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "util/KWVersionComparison.h"
#include "webapi/KWWebUtility.h"

namespace tolvan {
namespace {

// The slot holds a strong reference, so a started kit lives on without its caller keeping the
// returned pointer.
std::shared_ptr<OrtFlightSDK>& sharedSlot() {
  static std::shared_ptr<OrtFlightSDK> instance;
  return instance;
}

// 2001-01-01 00:00 UTC: "never answered".
platform::WallTime referenceDate() {
  return platform::WallTime(std::chrono::seconds(978307200));
}

// The distance has no sign: a stored date 30 minutes ahead of the clock counts as 1800 seconds,
// just like one 30 minutes behind. A clock that was set back far therefore does not block checks
// until it catches up.
double secondsBetween(platform::WallTime a, platform::WallTime b) {
  return std::abs(std::chrono::duration<double>(a - b).count());
}

// The running version, or "WTF" when the app has none.
std::string ortFlightSDKRunningVersion() {
  auto configuration = platform::Configuration::current();
  const nlohmann::json* version = configuration ? configuration->find("app.shortVersion") : nullptr;
  return version && version->is_string() ? version->get<std::string>() : std::string("WTF");
}

}  // namespace

platform::Error makeOFError(OFError error) {
  const bool invalidURL = error == OFError::InvalidUrlStringError;
  return platform::Error(
      kOFErrorDomain, static_cast<int>(error),
      {{"NSLocalizedDescription",
        invalidURL ? "URL string is invalid." : "Something went wrong while parsing data."}});
}

std::shared_ptr<AppInfo> AppInfo::fromDictionary(const nlohmann::json& dictionary) {
  if (!dictionary.is_object()) return nullptr;
  // Presence and type are checked for each key before anything is read, because get<std::string>()
  // throws on a number and operator[] on a const object must not meet a missing key. A "version"
  // of 3 instead of "3" gives null.
  for (const char* key : {"name", "version", "link"}) {
    auto it = dictionary.find(key);
    if (it == dictionary.end() || !it->is_string()) return nullptr;
  }
  return std::make_shared<AppInfo>(dictionary["name"].get<std::string>(),
                                   dictionary["version"].get<std::string>(),
                                   dictionary["link"].get<std::string>());
}

OrtFlightSDK::OrtFlightSDK(std::string bundleId)
    : bundleId_(std::move(bundleId)), acceptedDate_(referenceDate()), rejectedDate_(referenceDate()) {}

OrtFlightSDK::~OrtFlightSDK() = default;

std::shared_ptr<OrtFlightSDK> OrtFlightSDK::startWithBundleId(const std::string& bundleId) {
  auto sdk = std::make_shared<OrtFlightSDK>(bundleId);
  // The stored dates are read before the listener exists, so the first activation already respects
  // an earlier answer.
  sdk->loadDates();
  // The kit owns the subscription, so a strong capture in its callback could keep the kit alive
  // through itself.
  std::weak_ptr<OrtFlightSDK> weak = sdk;
  sdk->becomeActive_ = platform::NotificationCenter::defaultCenter().addObserverForName(
      platform::ui::kApplicationDidBecomeActiveNotification, nullptr, [weak](const platform::Notification&) {
        if (auto self = weak.lock()) self->didBecomeActive();
      });
  sharedSlot() = sdk;
  return sdk;
}

std::shared_ptr<OrtFlightSDK> OrtFlightSDK::start() {
  auto configuration = platform::Configuration::current();
  const nlohmann::json* id = configuration ? configuration->find("app.bundleIdentifier") : nullptr;
  return startWithBundleId(id && id->is_string() ? id->get<std::string>() : std::string());
}

std::shared_ptr<OrtFlightSDK> OrtFlightSDK::shared() {
  return sharedSlot();
}
void OrtFlightSDK::resetShared() {
  sharedSlot().reset();
}

std::optional<std::string> OrtFlightSDK::serverURL() {
  auto configuration = platform::Configuration::current();
  auto service =
      configuration ? configuration->service(platform::Environment::Live, "updateService") : std::nullopt;
  if (!service || service->host.empty()) return std::nullopt;
  // Always https: a plain-http entry keeps its host, not its port.
  std::optional<int> port = service->scheme == "https" ? service->port : std::nullopt;
  return platform::URL::originString("https", service->host, port);
}

void OrtFlightSDK::loadDates() {
  auto defaults = platform::UserDefaults::standard();
  auto accepted = defaults->dateForKey(kOrtFlightAcceptedDate);
  auto rejected = defaults->dateForKey(kOrtFlightRejectedDate);
  // The dates count only as a pair. If either is absent, both stay at the reference date and the
  // next activation checks.
  if (accepted && rejected) {
    acceptedDate_ = *accepted;
    rejectedDate_ = *rejected;
  }
}

// Writes both dates even though an answer changes only one; the other may still be the reference
// date. loadDates() relies on finding the two together.
void OrtFlightSDK::saveDates() {
  auto defaults = platform::UserDefaults::standard();
  defaults->setDate(acceptedDate_, kOrtFlightAcceptedDate);
  defaults->setDate(rejectedDate_, kOrtFlightRejectedDate);
}

void OrtFlightSDK::didBecomeActive() {
  const auto now = platform::clock().now();
  // After an answer at 12:00, an activation at 12:59 stops here or on the next line (3540 < 3600),
  // and one at 13:00 goes on. Either answer alone is enough to hold the check back.
  if (secondsBetween(acceptedDate_, now) < kAcceptedInterval) return;
  if (secondsBetween(rejectedDate_, now) < kRejectedInterval) return;
  checkForUpdate();
}

void OrtFlightSDK::checkForUpdate() {
  auto base = serverURL();
  auto url = base ? platform::URL::parse(*base + kLatestPath) : std::nullopt;
  if (!url) {
    if (auto d = delegate()) d->didFailWithError(*this, makeOFError(OFError::InvalidUrlStringError));
    return;
  }
  auto configuration = platform::Configuration::current();
  const std::string token =
      configuration ? configuration->string("keys.updateServiceAccessToken") : std::string();
  platform::net::URLRequest request(url->absoluteString());
  request.timeout = std::chrono::seconds(60);
  request.maxResponseBytes = kKWMaxReplyBytes;
  request.setHeader("App-Token", token);
  // The pending request does not keep the kit alive; a reply that arrives after its end is dropped
  // uncounted.
  std::weak_ptr<OrtFlightSDK> weak = platform::weakSelf(this);
  // Counted only once there is a URL to ask, so a missing or unparsable address leaves both
  // counters as they were.
  ++checksStarted_;
  auto task = platform::net::URLSession::shared().dataTask(
      std::move(request), [weak](const std::optional<platform::net::HTTPURLResponse>&,
                                 const platform::Bytes& body, const std::optional<platform::Error>& error) {
        auto self = weak.lock();
        if (!self) return;
        // Counted ahead of the early returns below, so failed and unusable replies also bring the
        // two counters level.
        ++self->repliesHandled_;
        if (error) {
          if (auto d = self->delegate()) d->didFailWithError(*self, *error);
          return;
        }
        auto parsed = platform::parseBoundedJSON(body);
        if (!parsed) {
          if (auto d = self->delegate())
            d->didFailWithError(*self, platform::Error("NSCocoaErrorDomain", 3840,
                                                       {{"NSDebugDescription", "The reply is not JSON."}}));
          return;
        }
        // Anything else ends with the parsing error, of which the delegate is not told.
        const nlohmann::json& reply = *parsed;
        if (!reply.is_object() || reply.empty()) return;
        auto results = reply.find("results");
        // "results" may hold any JSON type here; fromDictionary() turns a text or an array into
        // null.
        auto info = results == reply.end() ? nullptr : AppInfo::fromDictionary(*results);
        if (!info) return;
        self->showNewVersion(*info);
      });
  task->resume();
}

void OrtFlightSDK::showNewVersion(const AppInfo& info) {
  // While a prompt is unanswered, a further reply ends here, before the delegate could hear of the
  // same build twice.
  if (alertController_) return;
  if (kw_compareVersions(info.version(), ortFlightSDKRunningVersion()) <= 0) return;
  // The delegate is told before canShowPopup_ is read, so it hears of the build even with popups
  // off, and may still switch this prompt off from inside the call.
  if (auto d = delegate()) d->didFindNewVersion(*this, info);
  if (!canShowPopup_) return;

  auto alert = platform::ui::AlertController::make(
      info.name() + " v" + info.version(),
      "A new version of " + info.name() + " is available. Do you want to update now?",
      platform::ui::AlertControllerStyle::Alert);
  std::weak_ptr<OrtFlightSDK> weak = platform::weakSelf(this);
  // The handler needs its own copy of the link, since info belongs to the reply handler and is
  // gone by the time the user taps.
  const std::string link = info.itmsLink();
  // The actions hold the kit weakly: the kit owns the alert, so strong captures would close a
  // cycle.
  alert->addAction(platform::ui::AlertAction::make("Later", platform::ui::AlertActionStyle::Default,
                                                   [weak](platform::ui::AlertAction&) {
                                                     if (auto self = weak.lock()) self->answered(false, {});
                                                   }));
  alert->addAction(platform::ui::AlertAction::make("Update", platform::ui::AlertActionStyle::Default,
                                                   [weak, link](platform::ui::AlertAction&) {
                                                     if (auto self = weak.lock()) self->answered(true, link);
                                                   }));
  alertController_ = alert;

  double level = 1;
  const auto windows = platform::ui::Application::shared().windows();
  // One above the last listed window, for example 1 over a window at level 0. The level is taken
  // before the alert's window is created.
  if (!windows.empty()) level = windows.back()->windowLevel() + 1;
  // This has to be noted before makeKeyAndVisible() below, after which the key window would be the
  // alert's own. The weak reference lets the app close that window in the meantime.
  if (auto* key = platform::ui::Window::keyWindow()) previousKeyWindow_ = platform::weakSelf(key);
  alertWindow_ = std::make_shared<platform::ui::Window>(platform::ui::Screen::main().bounds());
  // An alert needs a view controller to present it, so the window gets an empty one.
  alertWindow_->setRootViewController(std::make_shared<platform::ui::ViewController>());
  alertWindow_->setWindowLevel(level);
  alertWindow_->makeKeyAndVisible();
  alertWindow_->rootViewController()->presentViewController(alert, true);
}

void OrtFlightSDK::answered(bool accepted, const std::string& link) {
  const auto now = platform::clock().now();
  if (accepted) {
    // Only a store or https link is opened; any other ends the prompt
    // without an answer, so that a later check can ask again.
    if (KWAlertConfigManager::isOpenableUpdateLink(link)) {
      acceptedDate_ = now;
      // The date is stored before the link is opened, since opening it can take the user out of
      // the app.
      saveDates();
      platform::ui::Application::shared().openURL(link);
    }
  } else {
    rejectedDate_ = now;
    saveDates();
  }
  // Clearing this lets showNewVersion() prompt again, also after an update link that was refused.
  alertController_.reset();
  if (alertWindow_) alertWindow_->setHidden(true);
  alertWindow_.reset();
  // Without a key window no typing reaches the app: the window that was key
  // before the prompt (else the app's first window) is key again.
  auto previous = std::dynamic_pointer_cast<platform::ui::Window>(previousKeyWindow_.lock());
  previousKeyWindow_.reset();
  // Reached when no window was key before or that window is gone. The alert's window is already
  // hidden and released, so the search for a visible window does not settle on it.
  if (!previous) {
    for (auto* window : platform::ui::Window::allWindows())
      if (!window->isHidden()) {
        previous = platform::sharedSelf(window);
        break;
      }
  }
  if (previous && !previous->isKeyWindow()) previous->makeKeyAndVisible();
}

}  // namespace tolvan
