#pragma once
// What the entry point calls once the main loop runs: configures the shared
// hub for this app, makes the app delegate over the desktop application and
// runs the launch. The caller keeps the delegate for the life of the process.

#include <memory>
#include <optional>
#include <string>

namespace tolvan {

class KWAppDelegate;

struct KWApplicationMainOptions {
  std::string shortVersion;
  // ISO country of the device's locale, if it names one.
  std::optional<std::string> deviceCountryCode;
};

std::shared_ptr<KWAppDelegate> KWApplicationMain(const KWApplicationMainOptions& options);

// The country of a POSIX locale name ("en_SG.UTF-8" gives "SG").
std::optional<std::string> countryOfLocaleName(const std::string& localeName);

}  // namespace tolvan
