/*
 * Asks a preview server about a page and hands back either an item or an error. A page address
 * must pass the link policy both as given and decoded, then goes out as one form-encoded
 * parameter. The reply callback sorts replies by status: a redirect is checked against the same
 * policy and sent again with one hop fewer, any other status but 200 is an error carrying that
 * status, and a 200 body is parsed into the item. The callback works on copies, so the service
 * object may be gone by then.
 */
#include "chat/RZWebInfoExtractionService.h"

#include <nlohmann/json.hpp>

#include "chat/RZLinkTargetPolicy.h"
#include "chat/RZWebInfoExtractionItem.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "platform/foundation/PercentEncoding.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/HTTPURLResponse.h"
#include "platform/net/URLParts.h"
#include "platform/net/URLRequest.h"
#include "util/StringUtilities.h"
#include "webapi/RZURLConnection.h"

namespace tolvan {
namespace {

platform::Error extractError(int64_t code, std::optional<std::string> reason = std::nullopt) {
  if (!reason) return platform::Error(kRZWebInfoExtractionErrorDomain, code);
  return platform::Error::described(kRZWebInfoExtractionErrorDomain, code, *reason);
}

// Other 3xx statuses, such as 304, are not followed and end as plain errors with their own status.
bool isRedirect(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// The page address as the request carries it: escapes decoded, except ones
// that do not decode as UTF-8 text, which are sent as they stand.
std::string decodedPage(const std::string& pageURL) {
  return platform::percentDecode(pageURL).value_or(pageURL);
}

}  // namespace

RZWebInfoExtractionService::Settings RZWebInfoExtractionService::Settings::fromConfiguration(
    const platform::Configuration& configuration) {
  Settings s;
  if (auto endpoint = configuration.service(platform::Environment::Live, "linkPreview")) {
    // Only the parts left out are filled in, so a configured scheme or port wins; with no endpoint
    // at all the default baseURL stays.
    if (endpoint->scheme.empty()) endpoint->scheme = "http";
    if (!endpoint->port) endpoint->port = 10070;
    s.baseURL = endpoint->baseURL();
  }
  // The floor is applied while the value is still signed: a configured -1 becomes 1024 and does
  // not wrap to a huge size_t.
  s.maxReplyBytes = static_cast<size_t>(std::max<int64_t>(
      1024, configuration.integer("linkPreview.maxReplyBytes", static_cast<int64_t>(s.maxReplyBytes))));
  // Zero is allowed and means that the first redirect already ends in an error.
  s.maxRedirects = static_cast<int>(
      std::clamp<int64_t>(configuration.integer("linkPreview.maxRedirects", s.maxRedirects), 0, 20));
  if (const auto* hosts = configuration.find("linkPreview.allowedTestHosts"); hosts && hosts->is_array()) {
    for (const auto& h : *hosts) {
      if (h.is_string()) s.allowedTestHosts.push_back(h.get<std::string>());
    }
  }
  return s;
}

RZWebInfoExtractionService& RZWebInfoExtractionService::sharedInstance() {
  // Built on the first call and kept for the life of the process, so configuration changes after
  // that call do not reach this instance.
  static RZWebInfoExtractionService instance(
      Settings::fromConfiguration(*platform::Configuration::current()));
  return instance;
}

RZWebInfoExtractionService::RZWebInfoExtractionService(Settings settings,
                                                       std::shared_ptr<URLConnectionQueue> queue)
    : settings_(std::move(settings)), queue_(std::move(queue)) {
  if (!queue_) queue_ = RZURLConnection::sharedInstance();
}

std::string RZWebInfoExtractionService::requestURLForPage(const std::string& pageURL) const {
  // Decoding before encoding keeps escapes from being doubled: "b=%41%20c" is sent as "b%3DA+c".
  // The page's own "&" becomes "%26", so its parameters stay inside "url".
  const std::string page = decodedPage(pageURL);
  return settings_.baseURL + "/extract?" + platform::formEncode(platform::FormPairs{{"url", page}});
}

void RZWebInfoExtractionService::extractWebInfoForURL(const std::optional<std::string>& url,
                                                      Completion completion) const {
  if (!url) return;
  RZLinkTargetPolicy policy(settings_.allowedTestHosts);
  // The service is handed the decoded address, so that is the one checked too.
  if (!policy.allows(*url) || !policy.allows(decodedPage(*url))) {
    // Answered on a later turn, as every other outcome.
    platform::dispatchMain([completion = std::move(completion)] {
      if (completion) completion(nullptr, extractError(0, "The link's address may not be previewed."));
    });
    return;
  }
  send(requestURLForPage(*url), settings_.maxRedirects, std::move(completion));
}

void RZWebInfoExtractionService::send(std::string requestURL, int redirectsLeft,
                                      Completion completion) const {
  platform::net::URLRequest request(requestURL);
  request.cachePolicy = platform::net::CachePolicy::UseProtocolCachePolicy;
  // Redirects have to come back to the callback below, since that is where their target is checked
  // before another request is made.
  request.followsRedirects = false;
  request.maxResponseBytes = settings_.maxReplyBytes;
  auto settings = settings_;
  // The queue holds the callback until the reply comes, so the callback refers to the queue
  // weakly; a strong pointer would make the queue keep itself alive.
  std::weak_ptr<URLConnectionQueue> weakQueue = queue_;
  queue_->addRequest(
      std::move(request),
      [settings, requestURL, redirectsLeft, weakQueue, completion = std::move(completion)](
          const std::optional<platform::net::HTTPURLResponse>& response, const platform::Bytes& body,
          const std::optional<platform::Error>&) {
        if (!completion) return;
        // No response at all counts as status 0, which is neither a redirect nor 200, so a failed
        // connection is reported as error code 0.
        const int status = response ? response->statusCode : 0;
        if (isRedirect(status)) {
          auto location = response->headers.get("Location");
          // Location may be relative, so it is resolved against the URL of this hop, not of the
          // first request.
          auto target = location ? platform::net::URLParts::resolve(requestURL, *location) : std::nullopt;
          auto queue = weakQueue.lock();
          if (!target || redirectsLeft <= 0 || !queue ||
              !RZLinkTargetPolicy(settings.allowedTestHosts).allows(*target)) {
            completion(nullptr, extractError(status, "The reply redirects where previews do not go."));
            return;
          }
          // The temporary service only has to live through send(), as the new callback has its own
          // copies. Starting from 5, five redirects are followed and a sixth is answered with an
          // error.
          RZWebInfoExtractionService(settings, queue).send(*target, redirectsLeft - 1, completion);
          return;
        }
        if (status != 200) {
          completion(nullptr, extractError(status));
          return;
        }
        // Text that is not JSON gives the reader's own error; JSON that is not an object, this one.
        platform::Error readError =
            platform::Error::described(platform::kCocoaErrorDomain, 3840, "The reply is not a JSON object.");
        auto json = JSONObjectPruningNulls(platform::asStringView(body), &readError);
        if (!json || !json->is_object()) {
          completion(nullptr, readError);
          return;
        }
        completion(std::make_shared<RZWebInfoExtractionItem>(*json), std::nullopt);
      });
}

}  // namespace tolvan
