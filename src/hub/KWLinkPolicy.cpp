/*
 * Sorts a URL string by what it parses to: two forms are accepted and everything else falls
 * through to Refused, so an unknown scheme needs no entry.
 */
#include "hub/KWLinkPolicy.h"

#include "hub/KWClientStream.h"
#include "platform/foundation/URL.h"

namespace tolvan {

KWLinkPolicy::Target KWLinkPolicy::classify(const std::string& url) {
  auto parsed = platform::URL::parse(url);
  if (!parsed) return Target::Refused;
  if (parsed->isHTTP() && !parsed->host().empty()) return Target::Web;
  if (KWClientStream::supportedSchemes().count(parsed->scheme()) && parsed->host() == "deeplink")
    return Target::AppDeeplink;
  return Target::Refused;
}

}  // namespace tolvan
