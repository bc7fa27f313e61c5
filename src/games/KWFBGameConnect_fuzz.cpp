// Arbitrary connect-service lists: a list or an error; a list's filters keep
// only their states.
#include <cstddef>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "games/KWFBGameConnect.h"
#include "webapi/KWJSONAdaptor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tolvan;
  nlohmann::json reply;
  if (KWJSONAdaptor::parse(platform::Bytes(data, data + size), reply)) return 0;
  auto list = KWFBGameConnectList::fromReply(reply);
  if (!list) return 0;
  for (const auto& app : list->canConnectApps())
    if (app.state != 1) __builtin_trap();
  for (const auto& app : list->displayApps())
    if (app.state != 1 && app.state != 3 && app.state != 4) __builtin_trap();
  return 0;
}
