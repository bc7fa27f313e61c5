#pragma once
// Opening another app by its URL scheme: "<scheme>://<host>?<query>", the
// query holding the given parameters and "version" (the app's build
// number), each pair form-encoded. A scheme or host that does not make a
// URL opens nothing.

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace tolvan {

class KWAppCallService {
 public:
  // The URL that would be opened; none when the text is not a URL.
  static std::optional<std::string> urlForApp(const std::string& scheme, const std::string& host,
                                              const nlohmann::json& parameters, int64_t buildVersion);
  // Opens it through the application; false when nothing was opened.
  static bool launchAppWithHost(const std::string& scheme, const std::string& host,
                                const nlohmann::json& parameters, int64_t buildVersion);
  // A URL text the platform can open (an installed app's scheme).
  static bool isAppInstalledWithScheme(const std::string& url);
  // "ky_bt_open" for an installed app, else "ky_bt_install", in the user's language.
  static std::string openOrInstallStringForScheme(const std::string& url);
};

}  // namespace tolvan
