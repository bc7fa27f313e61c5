// Arbitrary portal configurations: the mapping keeps, empties or refuses,
// never crashes; the searches run over whatever was kept, and a kept
// configuration maps again from its own JSON.
#include <cstddef>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "games/KWGameConfig.h"
#include "webapi/KWJSONAdaptor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tolvan;
  nlohmann::json doc;
  if (KWJSONAdaptor::parse(platform::Bytes(data, data + size), doc)) return 0;
  auto mapping = KWGameConfig::fromJSON(doc);
  if (!mapping.config) return 0;
  (void)mapping.config->forumTab();
  (void)mapping.config->forumV2Tab();
  (void)mapping.config->hasTabWithoutLogin();
  if (!KWGameConfig::fromJSON(mapping.config->toJSON()).config) __builtin_trap();
  return 0;
}
