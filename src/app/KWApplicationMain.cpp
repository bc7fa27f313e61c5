#include "app/KWApplicationMain.h"

#include <cctype>

#include <nlohmann/json.hpp>

#include "account/authorize/KWAuthorizeManager.h"
#include "app/KWAppDelegate.h"
#include "app/KWLocalNotifications.h"
#include "app/KWOrtAnalyticsTracker.h"
#include "app/KWPlatformApplicationHost.h"
#include "deeplink/KWAppLaunchNavigationManager.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/Configuration.h"
#include "platform/notifications/StandInNotificationCenter.h"
#include "platform/ui/Application.h"

namespace tolvan {

std::shared_ptr<KWAppDelegate> KWApplicationMain(const KWApplicationMainOptions& options) {
  KWClientStream::Options hub;
  hub.shortVersion = options.shortVersion;
  hub.deviceCountryCode = [country = options.deviceCountryCode] { return country; };
  hub.analyticsTrackerFactory = KWOrtAnalyticsTracker::factory();
  KWClientStream::configureSharedInstance(std::move(hub));
  // The notification centre of this machine: the user's answer is a setting
  // (granted unless "notifications.permissionGranted" is false), and the
  // device keeps one push token in its private data.
  auto center = std::make_shared<platform::notifications::StandInNotificationCenter>(
      platform::notifications::StandInNotificationCenter::Options{
          .permissionGranted =
              platform::Configuration::current()->boolean("notifications.permissionGranted", true),
          .tokenFile = platform::appPaths().privateData() / "com.tolvan.pushtoken"});
  platform::notifications::NotificationCenter::setShared(center);
  platform::ui::Application::shared().setURLOpener(
      KWMakeDesktopURLOpener(*platform::Configuration::current()));
  // The platform's application object drives the delegate from here on.
  auto host = std::make_shared<KWPlatformApplicationHost>();
  auto delegate = std::make_shared<KWAppDelegate>(host);
  host->attach(delegate);
  // Local notifications show on the desktop (else in the log); a click opens
  // one as the user opening it.
  center->setSink(KWMakeLocalNotificationSink(delegate));
  if (options.willLaunch) options.willLaunch(KWClientStream::sharedInstance());
  KWApplicationLaunch(*delegate, options.launchURL);
  return delegate;
}

void KWApplicationLaunch(KWAppDelegate& delegate, const std::optional<std::string>& launchURL) {
  // As on the phone, the application is inactive while it launches and
  // becomes active once launching is done, which the delegate hears
  // (applicationDidBecomeActive: the buses, and the analytics foreground
  // record that starts the session). Nobody listens yet to the first step.
  auto& application = platform::ui::Application::shared();
  application.resignActive();
  nlohmann::json launchOptions = nlohmann::json::object();
  if (launchURL) launchOptions[kKWLaunchOptionsURLKey] = *launchURL;
  delegate.applicationDidFinishLaunchingWithOptions(launchOptions);
  if (launchURL) delegate.applicationOpenURL(*launchURL, "", nullptr);
  application.becomeActive();
}

std::shared_ptr<platform::ui::URLOpener> KWMakeDesktopURLOpener(const platform::Configuration& config) {
  auto opener = std::make_shared<platform::ui::RecordingURLOpener>();
  const auto& doc = config.document();
  auto desktop = doc.find("desktop");
  if (desktop == doc.end() || !desktop->is_object()) return opener;
  auto schemes = desktop->find("callerSchemes");
  if (schemes == desktop->end() || !schemes->is_array()) return opener;
  for (const auto& scheme : *schemes) {
    if (!scheme.is_string()) continue;
    const auto text = scheme.get<std::string>();
    // A calling app's own scheme only: never the web's, a file's or ours.
    if (KWAuthorizeManager::isBareScheme(text) && !KWAuthorizeManager::isRefusedCallerScheme(text))
      opener->openableSchemes.insert(text);
  }
  return opener;
}

std::optional<std::string> countryOfLocaleName(const std::string& localeName) {
  const auto underscore = localeName.find('_');
  if (underscore == std::string::npos) return std::nullopt;
  const std::string country = localeName.substr(underscore + 1, 2);
  if (country.size() != 2 || !std::isupper(static_cast<unsigned char>(country[0])) ||
      !std::isupper(static_cast<unsigned char>(country[1])))
    return std::nullopt;
  return country;
}

}  // namespace tolvan
