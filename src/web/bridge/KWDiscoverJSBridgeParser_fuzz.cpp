// Arbitrary request texts: reading one gives a request of one of the 54
// types or none, never a crash; a request's type key is the one its object
// named; a page position of any text reads as a rectangle.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "web/bridge/KWDiscoverJSBridgeParser.h"
#include "web/bridge/KWJSBridgeShareRequests.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto request = tolvan::KWDiscoverJSBridgeParser::requestFromString(text);
  if (request && !tolvan::KWDiscoverJSBridgeRequest::isTypeKey(request->typeKey())) std::abort();
  if (auto* share = dynamic_cast<const tolvan::KWDiscoverJSBridgeScreenShotShareRequest*>(request.get())) {
    for (const auto& source : share->imageSources)
      if (source.rfind("data:", 0) != 0 && source.rfind("https:", 0) != 0) std::abort();
  }
  (void)tolvan::bridge_rectFromPosition(text);
  return 0;
}
