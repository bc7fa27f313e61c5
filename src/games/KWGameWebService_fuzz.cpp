// Arbitrary app-info and app service replies through the game readers: each
// gives records or an error, never a crash; a catalogue's records map again.
#include <cstddef>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "games/KWGameWebService.h"
#include "webapi/KWJSONAdaptor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tolvan;
  nlohmann::json reply;
  if (KWJSONAdaptor::parse(platform::Bytes(data, data + size), reply)) return 0;
  (void)KWGameWebService::gameLiteObjectsFromReply(reply);
  (void)KWGameWebService::userGameListFromReply(reply);
  (void)KWGameWebService::userGameRanksFromReply(reply);
  auto stored = std::make_shared<KWGameObject>();
  stored->gameID = 7;
  stored->name = "Stored";
  auto lookup = [stored](uint32_t id) { return id == 7 ? stored : nullptr; };
  (void)KWGameWebService::gameObjectFromReply(reply, 7, lookup);
  if (auto list = KWGameWebService::gameListFromReply(reply, lookup)) {
    for (const auto& game : list->second) {
      nlohmann::json again;
      KWJSONAdaptor::JSONDictionaryFromModel(*game, again);
      if (!KWGameObject::gameObjectWithJSONDictionary(again)) __builtin_trap();
    }
  }
  return 0;
}
