#pragma once
// What the entry point calls once the main loop runs: configures the shared
// hub for this app, makes the app delegate over the desktop application and
// runs the launch. The caller keeps the delegate for the life of the process.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Forward.h"

namespace platform {
class Configuration;
}
namespace tolvan {

class KWAppDelegate;
class KWClientStream;

struct KWApplicationMainOptions {
  std::string shortVersion;
  // ISO country of the device's locale, if it names one.
  std::optional<std::string> deviceCountryCode;
  // The URL the app was started with (a deep link): in the launch options,
  // then opened as another app opening it would.
  std::optional<std::string> launchURL;
  // Called with the app's hub once it is made, before the launch (the
  // snapshot writer joins its bus here).
  std::function<void(KWClientStream&)> willLaunch;
};

std::shared_ptr<KWAppDelegate> KWApplicationMain(const KWApplicationMainOptions& options);

// The launch as the phone runs it: inactive while launching (the launch URL,
// if any, in the launch options), the launch URL opened as another app
// opening it would, then active.
void KWApplicationLaunch(KWAppDelegate& delegate, const std::optional<std::string>& launchURL);

// The desktop's URL opener: web pages and the calling apps' schemes of the
// deployment configuration ("desktop.callerSchemes", a list of bare
// schemes), so that those apps' authorisation requests are taken.
std::shared_ptr<platform::ui::URLOpener> KWMakeDesktopURLOpener(const platform::Configuration& config);

// The country of a POSIX locale name ("en_SG.UTF-8" gives "SG").
std::optional<std::string> countryOfLocaleName(const std::string& localeName);

}  // namespace tolvan
