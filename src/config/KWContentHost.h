#pragma once
// Where the launch and session configuration files come from: the content
// CDN host of the deployment configuration ("hosts.live.cdn"), always over
// https (a configured plain-http CDN keeps its host, not its port), and the
// tester switches that pick the files of the test environment.

#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/URL.h"

namespace tolvan {

struct KWContentHost {
  // "https://<cdn host>[:port]<path>"; nullopt without a configured CDN host.
  static std::optional<platform::URL> urlForPath(std::string_view path);
  // "/zub/<rest>" or, for the test environment, "/zub_dev/<rest>".
  static std::string envPath(bool useTest, std::string_view rest);

  // The internal switches (util/KWInternalSettings): the messenger's test
  // servers, the test sites registry, the development landing file.
  static bool imServerUseTest();
  static bool sitesConfigUseTest();
  static bool landingConfigUseTest();
};

}  // namespace tolvan
