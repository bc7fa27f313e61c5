// Arbitrary links and notification paths from outside: a deep-link URL (its
// query and its "params" JSON), an older native URL, a notification's path
// and a handed-over line must each give a request, a payload or nothing,
// never crash. The kinds features register read their fields with the same
// field reader (KWDeeplinkFields).
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "deeplink/KWDeeplinkRequest.h"
#include "deeplink/KWDeeplinkTypes.h"
#include "deeplink/KWPushParams.h"
#include "hub/KWLinkPolicy.h"
#include "platform/foundation/BoundedJSON.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  using tolvan::KWDeeplinkRequest;
  const tolvan::KWDeeplinkTypes types;
  if (auto request = KWDeeplinkRequest::requestFromParams(KWDeeplinkRequest::queryDictionary(text), types))
    (void)request->description();
  (void)KWDeeplinkRequest::extractParamsFromURL(text, types);
  (void)KWDeeplinkRequest::requestFromOldNativeUrl(text, types);
  (void)tolvan::KWLinkPolicy::classify(text);
  if (auto payload = tolvan::KWPushParams::payloadForPath(nlohmann::json(text)))
    (void)tolvan::KWPushParams::fromJSONDictionary(*payload, types);
  // Outside JSON is read with the nesting cap, as the app reads it.
  if (auto parsed = platform::parseBoundedJSON(text)) {
    (void)KWDeeplinkRequest::requestFromParams(*parsed, "https://fallback.example/", types);
    (void)tolvan::KWPushParams::fromJSONDictionary(*parsed, types);
  }
  return 0;
}
