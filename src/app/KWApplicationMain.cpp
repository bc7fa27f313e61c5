#include "app/KWApplicationMain.h"

#include <cctype>

#include <nlohmann/json.hpp>

#include "app/KWAppDelegate.h"
#include "app/KWClientStream.h"
#include "app/KWOrtAnalyticsTracker.h"

namespace tolvan {

std::shared_ptr<KWAppDelegate> KWApplicationMain(const KWApplicationMainOptions& options) {
  KWClientStream::Options hub;
  hub.shortVersion = options.shortVersion;
  hub.deviceCountryCode = [country = options.deviceCountryCode] { return country; };
  hub.analyticsTrackerFactory = KWOrtAnalyticsTracker::factory();
  KWClientStream::configureSharedInstance(std::move(hub));
  auto delegate = std::make_shared<KWAppDelegate>(std::make_shared<KWApplicationHost>());
  delegate->applicationDidFinishLaunchingWithOptions(nlohmann::json::object());
  return delegate;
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
