/*
 * Works out the address and query of a profile request from callbacks asked anew for each call,
 * then leaves sending and decoding to the WebService base.
 */
#include "forumv2/ForumProfileWebService.h"

#include <cctype>

#include "forumv2/ForumV2Error.h"
#include "util/PhraseLookup.h"
#include "webapi/KWRegionalHost.h"

namespace tolvan {

ForumProfileWebService::ForumProfileWebService(std::function<bool()> useTestServers,
                                               std::function<std::string()> region,
                                               platform::net::URLSession* session)
    : WebService(session), useTestServers_(std::move(useTestServers)), region_(std::move(region)) {}

// Without callbacks this means the live servers and region "SG". The slash is added only when the
// configured root lacks one, and a path that does not parse yields the bare root.
platform::URL ForumProfileWebService::serviceURL(const std::string& path) const {
  const bool test = useTestServers_ && useTestServers_();
  auto host = kwRegionalServiceURL("gameProfile", test, region_ ? region_() : "SG");
  std::string base = host ? host->absoluteString() : std::string("https://game-profile.test.tolvan.test");
  if (base.empty() || base.back() != '/') base += "/";
  auto url = platform::URL::parse(base + path);
  return url ? *url : *platform::URL::parse(base);
}

rx::SignalProducer<ForumProfile> ForumProfileWebService::requestProfile(uint64_t userID) {
  ForumProfileParams params;
  params.region = region_ ? region_() : "SG";
  // The service gets "sg" for "SG". The unsigned char cast matters because std::tolower is
  // undefined for negative char values.
  for (char& c : params.region) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  params.uid = userID;
  params.native = 1;
  return request<ForumProfile>(serviceURL("api/game_profile/"), params, HTTPMethod::GET);
}

std::optional<platform::Error> ForumProfileWebService::errorFromData(const platform::Bytes& data) const {
  return forumProfileErrorFromBody(data);
}

// Always gives some text, so callers need no fallback of their own.
std::string errorUIMessage(const platform::Error& error) {
  if (auto text = uiMessageOfError(error)) return *text;
  return localizedPhrase("ky_error_unknown");
}

}  // namespace tolvan
