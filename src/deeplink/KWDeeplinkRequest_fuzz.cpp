// Arbitrary links and notification paths from outside: a deep-link URL (its
// query and its "params" JSON), the older lucky-draw URL, a notification's
// path and a handed-over line must each give a request, a payload or
// nothing, never crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "deeplink/KWDeeplinkRequest.h"
#include "deeplink/KWLinkPolicy.h"
#include "deeplink/KWPushParams.h"
#include "platform/foundation/BoundedJSON.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  using tolvan::KWDeeplinkRequest;
  if (auto request = KWDeeplinkRequest::requestFromParams(KWDeeplinkRequest::queryDictionary(text)))
    (void)request->description();
  (void)KWDeeplinkRequest::extractParamsFromURL(text);
  (void)KWDeeplinkRequest::requestFromOldNativeUrl(text);
  (void)tolvan::KWLinkPolicy::classify(text);
  if (auto payload = tolvan::KWPushParams::payloadForPath(nlohmann::json(text)))
    (void)tolvan::KWPushParams::fromJSONDictionary(*payload);
  // Outside JSON is read with the nesting cap, as the app reads it.
  if (auto parsed = platform::parseBoundedJSON(text)) {
    (void)KWDeeplinkRequest::requestFromParams(*parsed, "https://fallback.example/");
    (void)tolvan::KWPushParams::fromJSONDictionary(*parsed);
  }
  return 0;
}
