#pragma once
// Where the streamer's services are, per environment, from the deployment
// configuration's host table: the stream host of the broadcast API
// ("liveStreaming"), the single-sign-on host of the sign-in page ("sso"),
// the live web host of the sign-in redirect ("liveWeb") and the content CDN
// of the stream category file ("cdn"). Read at every call, so a switch of
// servers applies to the next request.

#include <string>

namespace tolvan {

class KWBroadcastHosts {
 public:
  // "scheme://host[:port]" of the broadcast API; no path.
  static std::string streamingURL(bool useTestServers);
  // The sign-in page: "<sso host>/ui/login".
  static std::string loginPageURL(bool useTestServers);
  // The page the sign-in redirects to: "<live web host>/dopper/".
  static std::string redirectURL(bool useTestServers);
  // The stream category file: "/zub/tarpo/cat_ios.json" ("/zub_dev/..." on the
  // test servers) on the content CDN, over https.
  static std::string categoryFileURL(bool useTestServers);
};

}  // namespace tolvan
