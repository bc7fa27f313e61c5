#pragma once
// The app's identity as the phone's bundle describes it: bundle identifier,
// short version and build number, read from the configuration ("app.*").

#include <string>

namespace platform {

class Configuration;

struct AppInfo {
  std::string bundleIdentifier;    // "app.bundleIdentifier", default "com.tolvan.app"
  std::string appGroupIdentifier;  // "app.appGroupIdentifier", default "group.com.tolvan.app"
  std::string displayName;         // "app.displayName", default "Tolvan"
  std::string shortVersion;        // "app.shortVersion", default "1.0.0"
  std::string build;               // "app.build", default "1"

  static AppInfo from(const Configuration& configuration);
  // From Configuration::current().
  static AppInfo current();
};

}  // namespace platform
