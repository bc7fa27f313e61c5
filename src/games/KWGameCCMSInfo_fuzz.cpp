// Arbitrary content-info files: the mapping gives an info or an error, and an
// info maps again from its own JSON to the same info.
#include <cstddef>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "games/KWGameCCMSInfo.h"
#include "webapi/KWJSONAdaptor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tolvan;
  nlohmann::json doc;
  if (KWJSONAdaptor::parse(platform::Bytes(data, data + size), doc)) return 0;
  auto info = KWGameCCMSInfo::fromJSON(doc);
  if (!info) return 0;
  auto again = KWGameCCMSInfo::fromJSON(info->toJSON());
  if (!again || !(*again == *info)) __builtin_trap();
  for (const auto& game : info->games) (void)info->gameForID(game.gameID);
  return 0;
}
