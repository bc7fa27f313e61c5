/*
 * Builds https links on the configured CDN host and reads the tester switches; a caller picks the
 * path with `envPath` and passes it to `urlForPath`.
 */
#include "config/KWContentHost.h"

#include "platform/foundation/Configuration.h"
#include "util/KWInternalSettings.h"

namespace tolvan {

std::optional<platform::URL> KWContentHost::urlForPath(std::string_view path) {
  auto configuration = platform::Configuration::current();
  // The Live entry serves the test environment too, which differs only in its path.
  auto cdn = configuration ? configuration->service(platform::Environment::Live, "cdn") : std::nullopt;
  if (!cdn || cdn->host.empty()) return std::nullopt;
  // An http port wouldn't answer https: http with 8080 gives no port, https with 8443 keeps 8443.
  std::optional<int> port = cdn->scheme == "https" ? cdn->port : std::nullopt;
  return platform::URL::make("https", cdn->host, port, path);
}

std::string KWContentHost::envPath(bool useTest, std::string_view rest) {
  return std::string(useTest ? "/zub_dev/" : "/zub/") + std::string(rest);
}

bool KWContentHost::imServerUseTest() {
  return KWInternalSettings::sharedInstance().imServerUseTest();
}
bool KWContentHost::sitesConfigUseTest() {
  return KWInternalSettings::sharedInstance().sitesConfigUseTest();
}
bool KWContentHost::landingConfigUseTest() {
  return KWInternalSettings::sharedInstance().landingConfigUseTest();
}

}  // namespace tolvan
