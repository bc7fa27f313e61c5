#pragma once
// Previews of web pages from the publisher's link-extraction service: GET
// "/extract?url=PAGE" through the shared request queue, a JSON reply read
// into an RZWebInfoExtractionItem. The service's scheme, host and port are
// deployment settings ("hosts.live.linkPreview"); its reply is read up to a
// cap; a page address that is not http(s), or names an internal address,
// is refused before anything is sent; redirects are followed only to http(s)
// addresses that are not internal (RZLinkTargetPolicy).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Error.h"

namespace platform {
class Configuration;
}

namespace tolvan {

class RZWebInfoExtractionItem;
class URLConnectionQueue;

inline constexpr const char* kRZWebInfoExtractionErrorDomain = "com.wendro.web.extract";

class RZWebInfoExtractionService {
 public:
  // Exactly one of the two is set; called once, on the main loop.
  using Completion = std::function<void(const std::shared_ptr<RZWebInfoExtractionItem>&,
                                        const std::optional<platform::Error>&)>;

  struct Settings {
    std::string baseURL = "http://preview.tolvan.test:10070";  // scheme://host:port
    size_t maxReplyBytes = 256 * 1024;
    int maxRedirects = 5;
    // Hosts exempt from the internal-address rule (tests against a loopback server).
    std::vector<std::string> allowedTestHosts;
    // "linkPreview" settings and "hosts.live.linkPreview" (one server for all environments).
    static Settings fromConfiguration(const platform::Configuration& configuration);
  };

  // Settings of the configuration in force, the shared request queue.
  static RZWebInfoExtractionService& sharedInstance();
  // `queue` null: the shared request queue.
  explicit RZWebInfoExtractionService(Settings settings, std::shared_ptr<URLConnectionQueue> queue = nullptr);

  // Without a URL nothing happens and the completion is not called.
  void extractWebInfoForURL(const std::optional<std::string>& url, Completion completion) const;
  // The request URL for a page: its escapes decoded once, then sent as the one "url" parameter.
  std::string requestURLForPage(const std::string& pageURL) const;

  const Settings& settings() const { return settings_; }

 private:
  void send(std::string requestURL, int redirectsLeft, Completion completion) const;

  Settings settings_;
  std::shared_ptr<URLConnectionQueue> queue_;
};

}  // namespace tolvan
