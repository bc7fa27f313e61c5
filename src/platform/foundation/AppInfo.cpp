/*
 * Builds the app's identity from configuration strings, with a default for each.
 */
#include "platform/foundation/AppInfo.h"

#include "platform/foundation/Configuration.h"

namespace platform {

AppInfo AppInfo::from(const Configuration& c) {
  // Values are matched to fields by position; all are strings, so a swap would still compile.
  return AppInfo{
      c.string("app.bundleIdentifier", "com.tolvan.app"),
      c.string("app.appGroupIdentifier", "group.com.tolvan.app"),
      c.string("app.displayName", "Tolvan"),
      c.string("app.shortVersion", "1.0.0"),
      c.string("app.build", "1"),
  };
}

AppInfo AppInfo::current() {
  return from(*Configuration::current());
}

}  // namespace platform
