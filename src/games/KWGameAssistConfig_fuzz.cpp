// Arbitrary assistant configuration replies: the mapping gives a configuration
// or an error, and a configuration maps again from its own JSON to itself.
#include <cstddef>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "games/KWGameAssistConfig.h"
#include "webapi/KWJSONAdaptor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tolvan;
  nlohmann::json doc;
  if (KWJSONAdaptor::parse(platform::Bytes(data, data + size), doc)) return 0;
  auto config = KWGameAssistConfig::fromJSON(doc);
  if (!config) return 0;
  auto again = KWGameAssistConfig::fromJSON(config->toJSON());
  if (!again || !(*again == *config)) __builtin_trap();
  (void)KWGameAssistConfig::filesFromSetting(&doc);
  return 0;
}
